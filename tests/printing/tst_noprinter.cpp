#include <QApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "Printout.h"
#include "support/ExpectedTexts.h"
#include "ui/Application.h"
#include "ui/windows/Report1.h"

using namespace skaldra;

// With no scheduler to reach there is no printer: Qt's fallback, a PDF printer with no file,
// counts as none.
class TestNoPrinter : public QObject {
    Q_OBJECT

private slots:
    void printSaysOnceItCannotAndLeavesTheReport() {
        test::PrintableReport setup;
        QVERIFY(setup.open());
        setup.type(QStringLiteral("Ingrid"), QStringLiteral("Sven"), QStringLiteral("Rain?"));
        setup.report->CastDate->setText(QStringLiteral("Midsummer"));
        const QString before = setup.state();
        QLoggingCategory::setFilterRules(QStringLiteral("skaldra.print.info=true"));
        for (int attempt = 1; attempt <= 2; ++attempt) {
            // Why, for whoever asks.
            QTest::ignoreMessage(QtInfoMsg,
                                 QRegularExpression(QStringLiteral("^the scheduler at .* took no connection")));
            setup.report->Print->trigger();
            QCOMPARE(setup.services.messages.size(), attempt);
            const test::ShownMessage& message = setup.services.messages.last();
            QCOMPARE(message.prompt, test::expected::FormCannotBePrinted());
            QCOMPARE(message.style, platform::MessageStyle::Plain);
            QVERIFY(message.title.isEmpty());
            QCOMPARE(setup.state(), before);
        }
        // Still on the default queue, to be asked for again.
        QVERIFY(setup.printer.current().file.isEmpty() && setup.printer.current().queue.isEmpty());
    }
};

int main(int argc, char* argv[]) {
    // Set before anything asks CUPS, which reads it once.
    QTemporaryDir dead;
    // A name inside a fresh, empty folder, so no socket can be there.
    qputenv("CUPS_SERVER", dead.filePath(QStringLiteral("no-scheduler.sock")).toLocal8Bit());
    // Both variables can name a default printer.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    QApplication application(argc, argv);
    ui::ConfigureApplication(application);
    TestNoPrinter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_noprinter.moc"
