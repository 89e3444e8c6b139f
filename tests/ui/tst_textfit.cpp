// Every text a window shows stands inside its own box, at the scale the suite runs at: the boxes the
// program fills show their text from its first character however long it is, and no glyph of a
// fixed caption is cut by its label's border or its button's edge.
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include "bridge/Latin1.h"
#include "core/RuneCatalogue.h"
#include "support/SessionTest.h"
#include "support/TextRecorder.h"
#include "ui/windows/About.h"
#include "ui/windows/Desc.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Report1.h"
#include "ui/windows/Windows.h"

using namespace skaldra;
using test::DrawnText;

namespace {

// Where a box's text may stand: inside its border.
QRect InnerBox(QWidget& box) {
    if (auto* label = qobject_cast<QLabel*>(&box))
        return label->contentsRect();
    const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
    return box.rect().adjusted(frame, frame, -frame, -frame);
}

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 to %3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// A reading with this rune in the slot and two others beside it.
core::Reading ReadingWith(std::size_t slot, core::RuneNumber number, core::Orientation orientation) {
    core::Reading reading{};
    core::RuneNumber filler = 1;
    for (std::size_t i = 0; i < reading.size(); ++i) {
        if (i == slot) {
            reading[i] = {number, orientation};
            continue;
        }
        while (filler == number)
            ++filler;
        reading[i] = {filler++, core::Orientation::Upright};
    }
    return reading;
}

}  // namespace

class TestTextFit : public test::SessionTest {
    Q_OBJECT

    // The box's text begins inside it: its first glyph is drawn within the border, not scrolled
    // off to the left to show the text's end.
    static void checkStartsInside(QLineEdit& box, const QString& text) {
        QCOMPARE(box.text(), text);
        const QList<DrawnText> drawn = test::TextDrawnBy(box);
        QVERIFY2(!drawn.isEmpty(), qPrintable(box.objectName() + QStringLiteral(" drew no text")));
        const DrawnText& first = drawn.first();
        QVERIFY2(text.startsWith(first.text.left(1)),
                 qPrintable(QStringLiteral("%1 began with \"%2\"").arg(box.objectName(), first.text)));
        const QRect inner = InnerBox(box);
        QVERIFY2(inner.contains(first.firstGlyph()),
                 qPrintable(QStringLiteral("%1: the first glyph of \"%2\" at %3, the box's inside %4")
                                .arg(box.objectName(), text, Describe(first.firstGlyph()), Describe(inner))));
    }

    // The whole text stands inside the box: no glyph's ink reaches the border, which would cut it.
    static void checkWhollyInside(QLineEdit& box, const QString& text) {
        const QList<DrawnText> drawn = test::TextDrawnBy(box);
        QVERIFY2(!drawn.isEmpty(), qPrintable(box.objectName() + QStringLiteral(" drew no text")));
        const QRect inner = InnerBox(box);
        for (const DrawnText& run : drawn)
            QVERIFY2(inner.contains(run.ink()),
                     qPrintable(QStringLiteral("%1: \"%2\" in %3 %4pt has its ink at %5, the box's inside %6")
                                    .arg(box.objectName(), text, run.font.family())
                                    .arg(run.font.pointSizeF())
                                    .arg(Describe(run.ink()), Describe(inner))));
    }

    QWidget* window(const QString& name) {
        if (name == QLatin1String("Form1"))
            return form;
        if (name == QLatin1String("About"))
            return session->windows.about();
        if (name == QLatin1String("Desc"))
            return &session->windows.showDesc();
        return &session->windows.showReport1();
    }

private slots:
    // All 41 display names and, with them, all 25 keywords, in each of the three places: each
    // begins inside its box and stands in it whole.
    void filledBoxesStartInside_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("orientation");
        for (int slot = 0; slot < 3; ++slot)
            for (const core::RuneEntry& entry : core::AllRunes())
                for (const core::Orientation orientation : {core::Orientation::Upright, core::Orientation::Reversed}) {
                    if (orientation == core::Orientation::Reversed && !entry.Reversible)
                        continue;
                    const std::string name = core::DisplayNameOf(entry, orientation);
                    QTest::addRow("slot %d, %s", slot + 1, name.c_str())
                        << slot << int{entry.RuneNumber} << static_cast<int>(orientation);
                }
    }

    void filledBoxesStartInside() {
        QFETCH(int, slot);
        QFETCH(int, number);
        QFETCH(int, orientation);
        const auto place = static_cast<std::size_t>(slot);
        const auto rune = static_cast<core::RuneNumber>(number);
        form->ShowReading(ReadingWith(place, rune, static_cast<core::Orientation>(orientation)));
        const core::RuneEntry& entry = core::EntryFor(rune);
        QLineEdit* names[] = {form->Name1, form->Name2, form->Name3};
        QLineEdit* keywords[] = {form->Meaning1, form->Meaning2, form->Meaning3};
        const QString name = Latin1(core::DisplayNameOf(entry, static_cast<core::Orientation>(orientation)));
        const QString keyword = Latin1(entry.Keyword);
        checkStartsInside(*names[place], name);
        checkStartsInside(*keywords[place], keyword);
        checkWhollyInside(*names[place], name);
        checkWhollyInside(*keywords[place], keyword);
    }

    // The report's date box, with the date as the fake clock gives it and as a long locale spells it.
    void dateBoxStartsInside_data() {
        QTest::addColumn<QString>("date");
        QTest::newRow("short") << QStringLiteral("12/22/2026 3:04:05 AM");
        QTest::newRow("long") << QStringLiteral("Wednesday, 22 December 2026 03:04:05 Central European Standard Time");
    }

    void dateBoxStartsInside() {
        QFETCH(QString, date);
        services->dateTime = date;
        form->ShowReading(ReadingWith(0, 4, core::Orientation::Upright));
        checkStartsInside(*session->windows.showReport1().CastDate, date);
    }

    // The date as the program spells it in the languages it is used in, on a day and at an hour of
    // two digits each: the whole of it inside the report's date box.
    void dateFitsWhole_data() {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"C", "en_US", "en_GB", "de_DE", "fr_FR", "es_ES", "nl_NL", "sv_SE", "ja_JP"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }

    void dateFitsWhole() {
        QFETCH(QString, locale);
        const QDateTime widest(QDate(2026, 12, 28), QTime(22, 58, 58));
        const QString date = QLocale(locale).toString(widest, QLocale::ShortFormat);
        services->dateTime = date;
        form->ShowReading(ReadingWith(0, 4, core::Orientation::Upright));
        checkWhollyInside(*session->windows.showReport1().CastDate, date);
    }

    // Every fixed caption of the four windows: the ink of each of its lines within the box.
    void captionsInsideTheirBoxes_data() {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("control");
        const char* const form1[] = {"Command4", "ClearReading", "Command1", "Cast",   "Command3", "Command2", "Label4",
                                     "Label5",   "Label6",       "Label7",   "Label1", "Label2",   "Label3"};
        for (const char* name : form1)
            QTest::addRow("Form1 %s", name) << "Form1" << name;
        QTest::addRow("Desc Command1") << "Desc"
                                       << "Command1";
        QTest::addRow("About Command1") << "About"
                                        << "Command1";
        for (int line = 1; line <= 13; ++line)
            QTest::addRow("About Line%d", line) << "About" << QStringLiteral("Line%1").arg(line);
        for (const char* name : {"Label7", "Label4", "Label5", "Label6", "Label1", "Label2", "Label3"})
            QTest::addRow("Report1 %s", name) << "Report1" << name;
    }

    void captionsInsideTheirBoxes() {
        QFETCH(QString, windowName);
        QFETCH(QString, control);
        QWidget* shown = window(windowName);
        QVERIFY(shown);
        auto* box = shown->findChild<QWidget*>(control);
        QVERIFY(box);
        const QList<DrawnText> drawn = test::TextDrawnBy(*box);
        QVERIFY(!drawn.isEmpty());
        const QRect inner = InnerBox(*box);
        for (const DrawnText& line : drawn)
            QVERIFY2(line.text.trimmed().isEmpty() || inner.contains(line.ink()),
                     qPrintable(QStringLiteral("\"%1\": ink %2, the box's inside %3")
                                    .arg(line.text, Describe(line.ink()), Describe(inner))));
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
