// Tens of thousands of random user actions on every window, with the program's rules checked after
// each one. SKALDRA_MONKEY_SEED (1 unless set) and SKALDRA_MONKEY_STEPS replay a run or try a new one.
#include <QtTest>

#include "Monkey.h"

namespace {

constexpr int kSteps = 20'000;

// The offscreen platform cannot raise windows or pass size hints on, and says so at every show.
QtMessageHandler forward = nullptr;
void DropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    forward(type, context, message);
}

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forward = qInstallMessageHandler(DropPlatformNotes); }

    void staysWithinTheRules_data() {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("steps");
        const QByteArray seed = qgetenv("SKALDRA_MONKEY_SEED");
        const int steps = qEnvironmentVariableIsSet("SKALDRA_MONKEY_STEPS")
                              ? qEnvironmentVariableIntValue("SKALDRA_MONKEY_STEPS")
                              : kSteps;
        QTest::newRow("monkey") << (seed.isEmpty() ? quint64{1} : seed.toULongLong()) << steps;
    }

    void staysWithinTheRules() {
        QFETCH(quint64, seed);
        QFETCH(int, steps);
        skaldra::monkey::Monkey monkey(seed);
        const std::optional<QString> broken = monkey.run(steps);
        if (broken) {
            const QStringList& log = monkey.log();
            qInfo().noquote() << "Actions taken:\n" + log.join(QLatin1Char('\n'));
            QString environment;
            for (const char* name : {"QT_QPA_PLATFORM", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI", "QT_SCALE_FACTOR"})
                if (qEnvironmentVariableIsSet(name))
                    environment += QStringLiteral("%1=%2 ").arg(QLatin1String(name), qEnvironmentVariable(name));
            qInfo().noquote() << QStringLiteral("Replay: %1SKALDRA_MONKEY_SEED=%2 SKALDRA_MONKEY_STEPS=%3 %4")
                                     .arg(environment)
                                     .arg(seed)
                                     .arg(monkey.stepsTaken())
                                     .arg(QCoreApplication::applicationFilePath());
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3")
                                 .arg(seed)
                                 .arg(log.isEmpty() ? QString() : log.last(), *broken)));
        }
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
