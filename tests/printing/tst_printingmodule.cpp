// The program maps Qt Print Support only once it prints: it starts, shows its windows and casts
// without it, and opens the printing module at the first Printer SetUp or Print. Without the module
// both commands fail with the one message that a failed print shows.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/QtServices.h"
#include "platform/printing/PrintDialogParts.h"
#include "support/ExpectedTexts.h"
#include "support/MessageBoxAnswerer.h"
#include "support/PrinterDialogAnswerer.h"
#include "ui/Application.h"
#include "ui/windows/About.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Report1.h"
#include "ui/windows/Windows.h"

using namespace skaldra;

namespace {

bool PrintSupportMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6PrintSupport");
}

// The program's windows on the real services, with every message box read and answered with OK.
class Program {
public:
    explicit Program(platform::PrintingFactory printing) : services(std::move(printing)), windows(services) {}

    // Both windows shown as at start-up, a cast made and the report open on it.
    bool open() {
        form = &windows.showForm1();
        if (!QTest::qWaitForWindowExposed(form) || !QTest::qWaitFor([this] { return windows.about() != nullptr; }))
            return false;
        if (!QTest::qWaitForWindowExposed(windows.about()))
            return false;
        QTest::mouseClick(form->Cast, Qt::LeftButton);
        report = &windows.showReport1();
        return QTest::qWaitForWindowExposed(report);
    }

    platform::QtServices services;
    ui::Windows windows;
    ui::Form1* form = nullptr;
    ui::Report1* report = nullptr;
    test::MessageBoxAnswerer answerer;
};

}  // namespace

class TestPrintingModule : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ui::ConfigureApplication(*qApp);
        QVERIFY2(!PrintSupportMapped(), "the test itself links Qt Print Support");
    }

    void withoutTheModuleBothCommandsFail_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Print") << QStringLiteral("Print");
        QTest::newRow("Printer SetUp") << QStringLiteral("Printer SetUp");
    }

    void withoutTheModuleBothCommandsFail() {
        QFETCH(QString, command);
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        int opened = 0;
        Program program([&] {
            ++opened;
            return platform::OpenPrintingModule({empty.path()});
        });
        QVERIFY(program.open());
        for (int attempt = 1; attempt <= 2; ++attempt) {
            if (command == QLatin1String("Print"))
                program.report->Print->trigger();
            else
                program.report->PrintSetUp->trigger();
            QTRY_COMPARE(program.answerer.seen.size(), attempt);
            QCOMPARE(program.answerer.seen.last().text, test::expected::FormCannotBePrinted());
            // Each attempt looks for the module again, in case it has been installed meanwhile.
            QCOMPARE(opened, attempt);
        }
        QVERIFY(program.report->isVisible());
        // Nothing of Qt Print Support was opened by the attempts.
        QVERIFY(!PrintSupportMapped());
    }

    void printSupportComesWithTheFirstPrint() {
        QTemporaryDir files;
        QVERIFY(files.isValid());
        const QString pdf = files.filePath(QStringLiteral("report.pdf"));
        Program program(
            [] { return platform::OpenPrintingModule({QStringLiteral(SKALDRA_PRINTING_MODULE_BUILD_DIR)}); });
        QVERIFY(program.open());
        QVERIFY2(!PrintSupportMapped(), "Qt Print Support is mapped before anything prints");

        // Printer SetUp opens the module; the dialog chooses a print to file.
        bool answered = false;
        test::AnswerPrinterDialog([&](QDialog& dialog, const platform::PrintDialogParts& parts) {
            const int toFile = parts.printers->findText(QStringLiteral("Print to File (PDF)"));
            QVERIFY(toFile >= 0);
            parts.printers->setCurrentIndex(toFile);
            parts.fileName->setText(pdf);
            dialog.accept();
            answered = true;
        });
        program.report->PrintSetUp->trigger();
        QVERIFY(answered);
        program.report->Print->trigger();
        QVERIFY(program.answerer.seen.isEmpty());
        QVERIFY2(QFileInfo(pdf).size() > 0, "no page was printed to the file");
        QVERIFY2(PrintSupportMapped(), "the page printed without Qt Print Support mapped");
    }
};

QTEST_MAIN(TestPrintingModule)

#include "tst_printingmodule.moc"
