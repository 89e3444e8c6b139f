// Tens of thousands of random user actions on every window, with the program's rules checked after
// each one. SKALDRA_MONKEY_SEED and SKALDRA_MONKEY_STEPS replay one run, or try a new seed.
#include <QtTest>

#include "Monkey.h"

namespace {

constexpr int kSteps = 20'000;

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT
private slots:
    void staysWithinTheRules_data() {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("steps");
        const QByteArray seed = qgetenv("SKALDRA_MONKEY_SEED");
        const int steps = qEnvironmentVariableIsSet("SKALDRA_MONKEY_STEPS") ? qEnvironmentVariableIntValue("SKALDRA_MONKEY_STEPS") : kSteps;
        if (!seed.isEmpty()) {
            QTest::newRow("seed from SKALDRA_MONKEY_SEED") << seed.toULongLong() << steps;
            return;
        }
        QTest::newRow("seed 1") << quint64{1} << steps;
        QTest::newRow("seed 20261222") << quint64{20261222} << steps;
    }

    void staysWithinTheRules() {
        QFETCH(quint64, seed);
        QFETCH(int, steps);
        skaldra::monkey::Monkey monkey(seed);
        const std::optional<QString> broken = monkey.run(steps);
        if (broken) {
            const QStringList& log = monkey.log();
            qInfo().noquote() << "Actions taken:\n" + log.join(QLatin1Char('\n'));
            qInfo().noquote() << QStringLiteral("Replay: SKALDRA_MONKEY_SEED=%1 SKALDRA_MONKEY_STEPS=%2 %3")
                                     .arg(seed)
                                     .arg(log.size())
                                     .arg(QCoreApplication::applicationFilePath());
            QFAIL(qPrintable(QStringLiteral("seed %1, after action %2: %3").arg(seed).arg(log.isEmpty() ? QString() : log.last(), *broken)));
        }
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
