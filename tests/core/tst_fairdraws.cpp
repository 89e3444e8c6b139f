// The real random source, through the real casting, draws every rune and orientation fairly.
#include <QtTest>
#include <array>
#include <optional>
#include <vector>

#include "ChiSquare.h"
#include "core/Casting.h"
#include "platform/ClockSeededRandom.h"

using namespace skaldra::core;
using skaldra::platform::ClockSeededRandom;
using namespace skaldra::test;

namespace {

constexpr int kCasts = 1'000'000;
constexpr double kLevel = 0.001;
constexpr int kRunes = kRuneCount;

using Counts = std::vector<std::int64_t>;

struct Sample {
    std::array<Counts, 3> runeInSlot{Counts(kRunes), Counts(kRunes), Counts(kRunes)};
    Counts firstAndSecond = Counts(kRunes * kRunes);  // index (first - 1) * 25 + second - 1
    std::array<Counts, kRunes> orientationOf{};       // upright, reversed; by rune number - 1
    int outOfRange = 0;
    int runeTwiceInAReading = 0;
    int unreversibleRuneReversed = 0;
};

Sample Cast(int casts) {
    Sample sample;
    for (Counts& counts : sample.orientationOf)
        counts.assign(2, 0);
    ClockSeededRandom random;
    for (int i = 0; i < casts; ++i) {
        const Reading reading = CastReading(random);
        bool inRange = true;
        for (const ReadingSlot& slot : reading)
            inRange = inRange && slot.RuneNumber >= 1 && slot.RuneNumber <= kRunes &&
                      (slot.Orientation == Orientation::Upright || slot.Orientation == Orientation::Reversed);
        if (!inRange) {
            ++sample.outOfRange;
            continue;
        }
        const int a = reading[0].RuneNumber, b = reading[1].RuneNumber, c = reading[2].RuneNumber;
        if (a == b || a == c || b == c)
            ++sample.runeTwiceInAReading;
        for (std::size_t s = 0; s < reading.size(); ++s) {
            const ReadingSlot& slot = reading[s];
            ++sample.runeInSlot[s][slot.RuneNumber - 1];
            ++sample.orientationOf[slot.RuneNumber - 1][slot.Orientation == Orientation::Reversed];
            if (!EntryFor(slot.RuneNumber).Reversible && slot.Orientation == Orientation::Reversed)
                ++sample.unreversibleRuneReversed;
        }
        ++sample.firstAndSecond[(a - 1) * kRunes + b - 1];
    }
    return sample;
}

struct Statistic {
    QByteArray name;
    Counts observed;
    std::vector<double> probability;
};

// What a fair casting promises: each slot holds any rune alike, slots 1 and 2 any ordered pair of
// different runes alike, and a reversible rune falls either way alike wherever it lies.
std::vector<Statistic> StatisticsOf(const Sample& sample) {
    std::vector<Statistic> statistics;
    for (int s = 0; s < 3; ++s)
        statistics.push_back({"rune in slot " + QByteArray::number(s + 1), sample.runeInSlot[s],
                              std::vector<double>(kRunes, 1.0 / kRunes)});
    Statistic pairs{"ordered pair in slots 1 and 2", {}, {}};
    for (int a = 0; a < kRunes; ++a)
        for (int b = 0; b < kRunes; ++b)
            if (a != b) {
                pairs.observed.push_back(sample.firstAndSecond[a * kRunes + b]);
                pairs.probability.push_back(1.0 / (kRunes * (kRunes - 1)));
            }
    statistics.push_back(pairs);
    for (const RuneEntry& entry : AllRunes())
        if (entry.Reversible)
            statistics.push_back({"orientation of " + QByteArray(entry.RuneName.data(), entry.RuneName.size()),
                                  sample.orientationOf[entry.RuneNumber - 1],
                                  {0.5, 0.5}});
    return statistics;
}

QByteArray Describe(const ChiSquareResult& result) {
    return "chi-square " + QByteArray::number(result.statistic, 'f', 2) + " with " +
           QByteArray::number(result.degreesOfFreedom) + " degrees of freedom, critical value " +
           QByteArray::number(ChiSquareCritical(kLevel, result.degreesOfFreedom), 'f', 2) + ", tail " +
           QByteArray::number(result.tail, 'g', 3);
}

// The chance that two casts in a row give the same reading: the sum over all readings of the
// square of its chance. Each ordered triple of runes has chance 1/13800, shared out evenly over
// the 2^r orientations of its r reversible runes.
double ChanceOfTheSameReadingTwice() {
    const double triples = kRunes * (kRunes - 1) * (kRunes - 2);
    double sum = 0.0;
    for (const RuneEntry& a : AllRunes())
        for (const RuneEntry& b : AllRunes())
            for (const RuneEntry& c : AllRunes()) {
                if (a.RuneNumber == b.RuneNumber || a.RuneNumber == c.RuneNumber || b.RuneNumber == c.RuneNumber)
                    continue;
                const int orientations = (1 << a.Reversible) * (1 << b.Reversible) * (1 << c.Reversible);
                sum += 1.0 / (triples * triples * orientations);
            }
    return sum;
}

// The fewest events out of n, each of chance q, that a fair source reaches with chance below alpha.
int FewestUnlikelyEvents(int n, double q, double alpha) {
    double probability = std::pow(1.0 - q, n);  // of exactly k events, from k = 0
    double below = 0.0;
    for (int k = 0;; ++k) {
        below += probability;
        if (1.0 - below < alpha)
            return k + 1;
        probability *= (n - k) / (k + 1.0) * q / (1.0 - q);
    }
}

// How often a cast, one straight after another from one fresh source, repeats the reading before it.
int RepeatsInFastCasts(int casts) {
    ClockSeededRandom random;
    int repeats = 0;
    Reading previous = CastReading(random);
    for (int i = 1; i < casts; ++i) {
        const Reading reading = CastReading(random);
        bool same = true;
        for (std::size_t s = 0; s < reading.size(); ++s)
            same = same && reading[s].RuneNumber == previous[s].RuneNumber &&
                   reading[s].Orientation == previous[s].Orientation;
        repeats += same;
        previous = reading;
    }
    return repeats;
}

}  // namespace

class TestFairDraws : public QObject {
    Q_OBJECT

    Sample first_;
    std::optional<Sample> second_;

private slots:
    void initTestCase() { first_ = Cast(kCasts); }

    // The tail function that the fair-draw verdicts rest on, against printed tables.
    void chiSquareCriticalValuesMatchTables_data() {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<int>("df");
        QTest::addColumn<double>("tabled");
        QTest::newRow("0.1 %, 1 df") << 0.001 << 1 << 10.828;
        QTest::newRow("0.1 %, 2 df") << 0.001 << 2 << 13.816;
        QTest::newRow("0.1 %, 10 df") << 0.001 << 10 << 29.588;
        QTest::newRow("0.1 %, 24 df") << 0.001 << 24 << 51.179;
        QTest::newRow("0.1 %, 100 df") << 0.001 << 100 << 149.449;
        QTest::newRow("5 %, 24 df") << 0.05 << 24 << 36.415;
        QTest::newRow("99.9 %, 10 df") << 0.999 << 10 << 1.479;
        QTest::newRow("99.9 %, 24 df") << 0.999 << 24 << 8.085;
    }

    void chiSquareCriticalValuesMatchTables() {
        QFETCH(double, alpha);
        QFETCH(int, df);
        QFETCH(double, tabled);
        const double computed = ChiSquareCritical(alpha, df);
        QVERIFY2(std::abs(computed - tabled) < 0.0006, QByteArray::number(computed, 'f', 4).constData());
    }

    // Large degrees of freedom, beyond the tables: the Wilson-Hilferty cube-root normal
    // approximation is good to a few parts in ten thousand there.
    void chiSquareCriticalValueAgreesWithWilsonHilferty() {
        constexpr int df = 599;
        constexpr double z = 3.090232306;  // the standard normal's upper 0.1 % point
        const double v = 2.0 / (9.0 * df);
        const double wilsonHilferty = df * std::pow(1.0 - v + z * std::sqrt(v), 3);
        const double computed = ChiSquareCritical(kLevel, df);
        QVERIFY2(std::abs(computed - wilsonHilferty) / computed < 5e-4,
                 qPrintable(QStringLiteral("%1 against %2").arg(computed).arg(wilsonHilferty)));
    }

    void everyReadingHoldsThreeDifferentRunesInRange() {
        QCOMPARE(first_.outOfRange, 0);
        QCOMPARE(first_.runeTwiceInAReading, 0);
        QCOMPARE(first_.unreversibleRuneReversed, 0);
    }

    // A fair source fails one statistic at the 0.1 % level in a thousand samples by chance, so
    // with twenty statistics one run in fifty would fail. A statistic that fails is measured again
    // on a fresh million casts, and it fails the test only when it fails twice: a bias these
    // tests can see at all fails both times.
    void drawsAreFair_data() {
        QTest::addColumn<int>("index");
        const std::vector<Statistic> statistics = StatisticsOf(first_);
        for (std::size_t i = 0; i < statistics.size(); ++i)
            QTest::newRow(statistics[i].name.constData()) << static_cast<int>(i);
    }

    void drawsAreFair() {
        QFETCH(int, index);
        const Statistic first = StatisticsOf(first_)[index];
        const ChiSquareResult once = ChiSquare(first.observed, first.probability);
        if (once.tail >= kLevel)
            return;
        qWarning("%s: %s; measuring again", first.name.constData(), Describe(once).constData());
        if (!second_)
            second_ = Cast(kCasts);
        const Statistic again = StatisticsOf(*second_)[index];
        const ChiSquareResult twice = ChiSquare(again.observed, again.probability);
        QVERIFY2(twice.tail >= kLevel, Describe(twice).constData());
    }

    // Casts as fast as the machine can make them must not share a clock reading's seed. A fair
    // source reaches the limit by chance about once in ten thousand runs, so a source that reaches
    // it is cast again, fresh, and fails only when it reaches it twice, as seeds that repeat would.
    void fastCastsRepeatAReadingNoMoreThanChance() {
        constexpr int kFastCasts = 10'000;
        const int unlikely = FewestUnlikelyEvents(kFastCasts - 1, ChanceOfTheSameReadingTwice(), kLevel);
        int repeats = RepeatsInFastCasts(kFastCasts);
        if (repeats >= unlikely) {
            qWarning("%d repeats in a row; casting again", repeats);
            repeats = RepeatsInFastCasts(kFastCasts);
        }
        QVERIFY2(
            repeats < unlikely,
            qPrintable(QStringLiteral("%1 repeats in a row, chance allows fewer than %2").arg(repeats).arg(unlikely)));
    }
};

QTEST_APPLESS_MAIN(TestFairDraws)
#include "tst_fairdraws.moc"
