/*
 * Checks the real Qt services: the message box as it appears on screen, the random source that is
 * seeded from a clock, and the date text. The box tests open a real box, copy its properties while
 * it is up and compare them once it has closed. The random tests count distinct values or
 * sequences in a set, so a repeat shows as a smaller size. The date tests inject a fixed clock
 * where the result must be exact and bracket the real one where it cannot be.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <set>

#include "platform/ClockSeededRandom.h"
#include "platform/QtServices.h"
#include "support/MessageBoxAnswerer.h"

using namespace skaldra::platform;

namespace {

// Holds copies rather than a pointer to the box, since the checks run after messageBox has
// returned.
struct SeenBox {
    bool seen = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QStringList buttons;
    bool applicationModal = false;
};

// Reads the box that the real service opens, then presses its OK button.
SeenBox ShowAndClose(QtServices& services, const QString& prompt, MessageStyle style, const QString& title) {
    SeenBox seen;
    // The first function opens the box and the second reads it while it is open. Both capture by
    // reference, which is sound because they are used only within this call.
    seen.seen = skaldra::test::ReadAndAnswer([&] { services.messageBox(prompt, style, title); },
                                             [&seen](QMessageBox& box) {
                                                 seen.icon = box.icon();
                                                 seen.title = box.windowTitle();
                                                 seen.text = box.text();
                                                 seen.applicationModal = box.windowModality() == Qt::ApplicationModal;
                                                 for (QAbstractButton* button : box.buttons())
                                                     seen.buttons << button->text();
                                             });
    return seen;
}

}  // namespace

class TestQtServices : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before messageBox and then runs that test once for each row. Styles and
    // icons travel as plain ints, which need no meta-type registration.
    void messageBox_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("shownTitle");
        // A null title must come out as the program's name, while the other rows expect their
        // title unchanged.
        QTest::newRow("style 0, no title") << 0 << QString() << int(QMessageBox::NoIcon) << QStringLiteral("Skaldra");
        QTest::newRow("style 16") << 16 << QStringLiteral("Runes not yet cast") << int(QMessageBox::Critical)
                                  << QStringLiteral("Runes not yet cast");
        QTest::newRow("style 64") << 64 << QStringLiteral("Action to Take") << int(QMessageBox::Information)
                                  << QStringLiteral("Action to Take");
    }

    void messageBox() {
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QString, shownTitle);
        QtServices services;
        const SeenBox seen = ShowAndClose(services, QStringLiteral("No Runes cast"), MessageStyle(style), title);
        QVERIFY(seen.seen);
        QVERIFY(seen.applicationModal);
        QCOMPARE(int(seen.icon), icon);
        QCOMPARE(seen.title, shownTitle);
        QCOMPARE(seen.text, QStringLiteral("No Runes cast"));
        QCOMPARE(seen.buttons.size(), 1);
    }

    // Ten thousand values of 24 bits share about three by chance, and more than ten about once in
    // seven hundred runs: a source that has that many is drawn from again, fresh, and fails only
    // when it has them twice, as values of fewer bits would every time.
    void randomValuesHaveTwentyFourBits() {
        const auto distinctValues = [] {
            ClockSeededRandom random;
            random.Reseed();
            std::set<float> values;
            for (int i = 0; i < 10000; ++i) {
                const float u = random.Next();
                // Multiplying by 16777216, which is 2 to the 24th, is exact for a float, so a
                // value of at most 24 bits becomes a whole number: 0.5 gives 8388608. The negated
                // range test also catches NaN. Zero can serve as the failure result because a good
                // run holds at least one value.
                if (!(u >= 0.0f && u < 1.0f) || u * 16777216.0f != std::floor(u * 16777216.0f))
                    return std::size_t{0};
                values.insert(u);
            }
            return values.size();
        };
        std::size_t distinct = distinctValues();
        QVERIFY2(distinct > 0, "a value is outside [0, 1) or has more than 24 bits");
        // Ten thousand values make about 50 million pairs; over 16,777,216 possible values that is
        // some 3 repeats, but with only 20 bits it would be about 48, far below this limit on both
        // draws.
        if (distinct <= 9990) {
            qWarning("%zu distinct values of 10000; drawing again", distinct);
            distinct = distinctValues();
        }
        QVERIFY2(distinct > 9990, qPrintable(QStringLiteral("%1 distinct values of 10000").arg(distinct)));
    }

    void reseedingTwiceAtOnceGivesNewNumbers() {
        ClockSeededRandom random;
        std::set<std::vector<float>> sequences;
        for (int i = 0; i < 100; ++i) {
            random.Reseed();
            // A braced list is evaluated from left to right, so the three draws keep their order.
            // Two sequences count as one only when all three values match.
            sequences.insert({random.Next(), random.Next(), random.Next()});
        }
        QCOMPARE(sequences.size(), std::size_t{100});
    }

    // Two casts within one tick of the clock must still differ: the count of re-seeds goes into
    // every seed, and each source has entropy of its own.
    void reseedingOnAStoppedClockGivesNewNumbers() {
        // The clock stands at 42 throughout, so time adds nothing that could tell one seed from
        // the next.
        const auto stopped = [] { return std::uint64_t{42}; };
        ClockSeededRandom first(stopped);
        ClockSeededRandom second(stopped);
        std::set<std::vector<float>> sequences;
        for (int i = 0; i < 1000; ++i) {
            first.Reseed();
            sequences.insert({first.Next(), first.Next(), first.Next()});
            second.Reseed();
            sequences.insert({second.Next(), second.Next(), second.Next()});
        }
        // Both sources fill the same set, 1000 sequences each, so this also fails when one source
        // repeats a sequence of the other.
        QCOMPARE(sequences.size(), std::size_t{2000});
    }

    // The date and the time of the clock together, in the short form of the user's own locale.
    void dateTimeTextIsTheClocksInTheLocalesShortForm_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::newRow("morning") << QDateTime(QDate(2026, 12, 22), QTime(3, 4, 5));
        QTest::newRow("evening") << QDateTime(QDate(2027, 1, 9), QTime(21, 30, 0));
    }

    void dateTimeTextIsTheClocksInTheLocalesShortForm() {
        QFETCH(QDateTime, now);
        QtServices services([now] { return now; });
        const QString text = services.dateTimeText();
        // The expected text comes from the same system locale, so the test does not depend on the
        // machine's language or date order.
        QCOMPARE(text, QLocale::system().toString(now, QLocale::ShortFormat));
        // Both halves, whatever joins them in this locale.
        QVERIFY2(text.contains(QLocale::system().toString(now.date(), QLocale::ShortFormat)), qPrintable(text));
        QVERIFY2(text.contains(QLocale::system().toString(now.time(), QLocale::ShortFormat)), qPrintable(text));
    }

    void dateTimeTextFollowsTheRealClock() {
        QtServices services;
        // The minute may turn between two readings of the clock. Reading it on both sides of the
        // call means the text must match one of them, even when the change falls in between.
        const QDateTime before = QDateTime::currentDateTime();
        const QString text = services.dateTimeText();
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY2(text == QLocale::system().toString(before, QLocale::ShortFormat) ||
                     text == QLocale::system().toString(after, QLocale::ShortFormat),
                 qPrintable(text));
    }
};

// With Qt Widgets in use this main creates a QApplication, which must exist before a QMessageBox
// can be made.
QTEST_MAIN(TestQtServices)
#include "tst_qtservices.moc"
