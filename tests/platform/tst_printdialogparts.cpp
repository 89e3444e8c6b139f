// Qt's printer dialog still has the fields the printing tests work it with, beside the labels a
// user reads. When an upgrade of Qt renames a label or drops a field, this fails and says which,
// instead of the printing tests finding nothing to choose with.

#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>

#include "support/PrinterDialogAnswerer.h"

using namespace skaldra;

class TestPrintDialogParts : public QObject {
    Q_OBJECT
private slots:
    void qtsPrinterDialogHasEveryPart() {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        // The dialog fills in its printers as it opens.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const test::PrintDialogParts parts = test::PartsOf(dialog);
        QVERIFY2(parts.buttons, "Qt's printer dialog has no QDialogButtonBox any more");
        QVERIFY2(parts.buttons->button(QDialogButtonBox::Ok), "Qt's printer dialog has no OK button any more");
        QVERIFY2(parts.printers, "Qt's printer dialog has no printer list beside \"&Name:\" any more");
        QVERIFY2(parts.printers->findText(QStringLiteral("Print to File (PDF)")) >= 0,
                 "Qt's printer dialog no longer offers \"Print to File (PDF)\"");
        QVERIFY2(parts.fileName, "Qt's printer dialog has no file field beside \"Output &file:\" any more");
    }
};

QTEST_MAIN(TestPrintDialogParts)
#include "tst_printdialogparts.moc"
