// The program as a Wayland client, on the headless compositor that wayland.py starts for it: the
// fixed dialogs and the message boxes show no close, minimise or maximise button, and a cast, a
// rune's description and printing the report to a file work there as under X.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/QtServices.h"
#include "printing/Printout.h"
#include "support/ExpectedTexts.h"
#include "support/MessageBoxAnswerer.h"
#include "support/Session.h"
#include "support/TextRecorder.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/About.h"
#include "ui/windows/Desc.h"
#include "ui/windows/Report1.h"

using namespace skaldra;

class TestWayland : public QObject {
    Q_OBJECT

    // Qt draws no title bar of its own around the window, which is where its buttons would be, and
    // the window's own bar across its top shows the caption and holds no control.
    static void checkTitleBarWithoutButtons(QWidget& window) {
        QWindow* handle = window.windowHandle();
        QVERIFY(handle);
        QVERIFY2(handle->flags() & Qt::FramelessWindowHint, qPrintable(window.windowTitle()));
        QCOMPARE(handle->frameMargins(), QMargins());
        auto* bar = window.findChild<QWidget*>(QStringLiteral("TitleBar"), Qt::FindDirectChildrenOnly);
        QVERIFY2(bar && bar->isVisible(), qPrintable(window.windowTitle() + QStringLiteral(" has no title bar")));
        QCOMPARE(bar->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(bar->width(), window.width());
        QVERIFY(bar->findChildren<QWidget*>().isEmpty());
        QStringList drawn;
        for (const test::DrawnText& text : test::TextDrawnBy(*bar))
            drawn << text.text;
        QCOMPARE(drawn.join(QString()), window.windowTitle());
        // Every control shown stands below the bar.
        for (QWidget* control : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(control == bar || control->isHidden() || control->y() >= bar->height(),
                     qPrintable(control->objectName()));
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }

    // The main window is a normal window and keeps Qt's title bar: the margins the checks above
    // find empty are where Qt's bar would stand.
    void aboutShowsNoButtons() {
        test::Session session;
        QVERIFY(session.started());
        ui::About* about = session.windows.about();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QVERIFY(session.form.windowHandle()->frameMargins().top() > 0);
        checkTitleBarWithoutButtons(*about);
    }

    void castDescriptionAndPrintToFile() {
        QTemporaryDir files;
        QVERIFY(files.isValid());
        test::PrintableReport setup;
        QVERIFY(QTest::qWaitForWindowExposed(setup.form));
        setup.services.scripted().script(test::casts::IsaKanoReversedPertho);
        QTest::mouseClick(setup.form->Cast, Qt::LeftButton);
        QCOMPARE(setup.form->Name1->text(), QStringLiteral("Isa"));
        QCOMPARE(setup.form->Meaning2->text(), QStringLiteral("Opening"));

        QTest::mouseClick(setup.form->Image1, Qt::LeftButton);
        ui::Desc* desc = setup.windows->desc();
        QVERIFY(desc);
        QVERIFY(QTest::qWaitForWindowExposed(desc));
        QVERIFY2(desc->RuneText->toPlainText().startsWith(QStringLiteral("Isa")),
                 qPrintable(desc->RuneText->toPlainText().left(40)));
        checkTitleBarWithoutButtons(*desc);

        QTest::mouseClick(setup.form->Command3, Qt::LeftButton);
        setup.report = setup.windows->report1();
        QVERIFY(setup.report);
        QVERIFY(QTest::qWaitForWindowExposed(setup.report));
        setup.type(QStringLiteral("Ingrid"), QStringLiteral("Sven"), QStringLiteral("Will the ferry sail?"));
        const QString pdf = files.filePath(QStringLiteral("report.pdf"));
        setup.printer.current().file = pdf;
        setup.report->Print->trigger();
        QVERIFY(setup.services.messages.isEmpty());
        QCOMPARE(test::PdfPageCount(pdf), 1);
        const QString text = test::PdfText(pdf).simplified();
        for (const char* shown : {"Skaldra 1.0", "Ingrid", "Will the ferry sail?", "Isa - Standstill"})
            QVERIFY2(text.contains(QLatin1String(shown)), qPrintable(QLatin1String(shown) + " not in " + text));
    }

    void messageBoxesShowNoButtons() {
        platform::QtServices services;
        const bool shown = test::ReadAndAnswer(
            [&] { services.messageBox(test::expected::FormCannotBePrinted(), platform::MessageStyle::Plain); },
            [](QMessageBox& box) {
                QVERIFY(QTest::qWaitForWindowExposed(&box));
                checkTitleBarWithoutButtons(box);
            });
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
