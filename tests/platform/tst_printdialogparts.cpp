// Qt's printer dialog still has the parts the program reaches into by Qt's private names. When an
// upgrade of Qt renames or drops one, this fails and says which, instead of the program quietly
// leaving its OK button as Qt's "Print" and the printing tests finding nothing to choose with.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>

#include "platform/printing/PrintDialogParts.h"

using namespace skaldra::platform;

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
        const PrintDialogParts parts = PartsOf(dialog);
        QVERIFY2(parts.buttons, "Qt's printer dialog has no QDialogButtonBox any more");
        QVERIFY2(parts.buttons->button(QDialogButtonBox::Ok), "Qt's printer dialog has no OK button any more");
        QVERIFY2(parts.printers, "Qt's printer dialog has no QComboBox named \"printers\" any more");
        QVERIFY2(parts.printers->findText(QStringLiteral("Print to File (PDF)")) >= 0,
                 "Qt's printer dialog no longer offers \"Print to File (PDF)\"");
        QVERIFY2(parts.fileName, "Qt's printer dialog has no QLineEdit named \"filename\" any more");
    }
};

QTEST_MAIN(TestPrintDialogParts)
#include "tst_printdialogparts.moc"
