/*
 * Feeds scripted random floats to the casting code and compares the exact runes and orientations
 * that come out. A reading reseeds once, draws three different rune numbers while rejecting
 * repeats, and only then draws one orientation for each reversible rune, in slot order. Because
 * the scripts fix that order, a change in how many draws are taken, or when, shows up as a
 * different reading or as draws left over.
 */
#include <QtTest>
#include <cmath>

#include "bridge/Latin1.h"
#include "core/Casting.h"
#include "support/ScriptedRandom.h"

using namespace skaldra::core;
using skaldra::Latin1;
using skaldra::test::ForRune;
using skaldra::test::ScriptedRandom;

namespace {

const float kJustBelowOne = std::nextafter(1.0f, 0.0f);
const float kJustBelowHalf = std::nextafter(0.5f, 0.0f);
// With two outcomes the number drawn is 1 + floor(2u): 0.25 gives 1, upright, and 0.75 gives 2,
// reversed.
constexpr float kUpright = 0.25f;
constexpr float kReversed = 0.75f;

}  // namespace

class TestCasting : public QObject {
    Q_OBJECT
private slots:
    void drawNumber_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<float>("u");
        QTest::addColumn<int>("expected");
        QTest::newRow("rune, u = 0") << 25 << 0.0f << 1;
        QTest::newRow("rune, u just below 1") << 25 << kJustBelowOne << 25;
        QTest::newRow("rune, u = 0.5") << 25 << 0.5f << 13;
        // 0.04 and 0.08 in single precision lie just below 1/25 and 2/25.
        QTest::newRow("rune, u = 0.04f") << 25 << 0.04f << 1;
        // The product must keep more than single precision: 0.08f * 25 is about 1.99999996, which
        // a float would round up to 2, making this rune 3.
        QTest::newRow("rune, u = 0.08f") << 25 << 0.08f << 2;
        QTest::newRow("rune, u just above 0.08f") << 25 << std::nextafter(0.08f, 1.0f) << 3;
        QTest::newRow("orientation, u = 0") << 2 << 0.0f << 1;
        QTest::newRow("orientation, u just below 0.5") << 2 << kJustBelowHalf << 1;
        // The halves are [0, 0.5) and [0.5, 1), so 0.5 itself already counts as reversed.
        QTest::newRow("orientation, u = 0.5") << 2 << 0.5f << 2;
        QTest::newRow("orientation, u just below 1") << 2 << kJustBelowOne << 2;
    }

    void drawNumber() {
        QFETCH(int, k);
        QFETCH(float, u);
        QFETCH(int, expected);
        ScriptedRandom random{u};
        QCOMPARE(int(DrawNumber(k, random)), expected);
        // One number costs exactly one draw; the scripted readings below are laid out on that
        // footing.
        QCOMPARE(random.draws, 1);
    }

    // In the expected lists 1 stands for upright and 2 for reversed; a rune that cannot be
    // reversed reports 1.
    void castUsesEveryDrawInOrder_data() {
        QTest::addColumn<QList<float>>("draws");
        QTest::addColumn<QList<int>>("expected");  // rune, orientation for slots 1..3

        // Fehu, Hagalaz (not reversible), Kano: orientations for slots 1 and 3 only.
        QTest::newRow("no repeats") << QList<float>{ForRune(7), ForRune(9), ForRune(13), kReversed, kUpright}
                                    << QList<int>{7, 2, 9, 1, 13, 1};
        // The first number repeated twice lengthens the second loop; the third rejects both.
        QTest::newRow("repeats") << QList<float>{ForRune(1),  ForRune(1), ForRune(1),    ForRune(25),   ForRune(1),
                                                 ForRune(25), ForRune(4), kJustBelowOne, kJustBelowHalf}
                                 << QList<int>{1, 2, 25, 1, 4, 1};
        // u = 0 draws Algiz and u just below 1 Wunjo; the third rejects both before taking Kano.
        QTest::newRow("edges") << QList<float>{0.0f, kJustBelowOne, kJustBelowOne,  0.0f,
                                               0.5f, 0.5f,          kJustBelowHalf, kJustBelowOne}
                               << QList<int>{1, 2, 25, 1, 13, 2};
        // Isa and Odin are never reversed and take no orientation draw.
        QTest::newRow("none reversible") << QList<float>{ForRune(11), ForRune(17), ForRune(21)}
                                         << QList<int>{11, 1, 17, 1, 21, 1};
    }

    void castUsesEveryDrawInOrder() {
        QFETCH(QList<float>, draws);
        QFETCH(QList<int>, expected);
        ScriptedRandom random;
        // The row's length is known only at run time, so the draws are queued one by one instead
        // of through a braced constructor list.
        for (float u : draws)
            random.script({u});
        const Reading reading = CastReading(random);
        QCOMPARE(random.reseeds, 1);
        // A leftover draw would mean that a repeat was not redrawn or an orientation was skipped.
        QCOMPARE(random.remaining(), std::size_t{0});
        const QList<int> actual{reading[0].RuneNumber,       int(reading[0].Orientation), reading[1].RuneNumber,
                                int(reading[1].Orientation), reading[2].RuneNumber,       int(reading[2].Orientation)};
        QCOMPARE(actual, expected);
    }

    void reseedsBeforeTheFirstDraw() {
        struct Recording final : RandomSource {
            QStringList calls;
            void Reseed() override { calls << QStringLiteral("reseed"); }
            float Next() override {
                calls << QStringLiteral("next");
                // The list grows with each call, so the draws after the reseed ask for runes 2, 3
                // and 4. A constant value would be rejected as a repeat without end.
                return ForRune(static_cast<int>(calls.size()));
            }
        } random;
        CastReading(random);
        QCOMPARE(random.calls.first(), QStringLiteral("reseed"));
        QCOMPARE(random.calls.count(QStringLiteral("reseed")), 1);
    }

    // Runes 1, 2 and 3 each take an orientation, so the third draw reverses slot 3. Rune 4 takes
    // none, so slots 2 and 3 use the two upright draws and the reversed one stays unused.
    void orientationDrawShiftsAfterAnUnreversibleRune() {
        // Same draws after the runes; only slot 1 differs in being reversible.
        ScriptedRandom reversibleFirst{ForRune(1), ForRune(2), ForRune(3), kUpright, kUpright, kReversed};
        const Reading a = CastReading(reversibleFirst);
        QCOMPARE(a[2].Orientation, Orientation::Reversed);

        ScriptedRandom unreversibleFirst{ForRune(4), ForRune(2), ForRune(3), kUpright, kUpright, kReversed};
        const Reading b = CastReading(unreversibleFirst);
        QCOMPARE(b[0].Orientation, Orientation::Upright);
        QCOMPARE(b[2].Orientation, Orientation::Upright);
        QCOMPARE(unreversibleFirst.remaining(), std::size_t{1});
    }

    // The reversed form is marked "(R)" in the display name but "_R" in the picture name, while
    // the keyword carries no mark.
    void slotViewOfAReversedRune() {
        const SlotView view = ViewOf({13, Orientation::Reversed});
        QCOMPARE(QString::fromStdString(view.DisplayName), QStringLiteral("Kano (R)"));
        QCOMPARE(Latin1(view.Keyword), QStringLiteral("Opening"));
        QCOMPARE(Latin1(view.PictureName), QStringLiteral("Kano_R"));
    }
};

QTEST_APPLESS_MAIN(TestCasting)
#include "tst_casting.moc"
