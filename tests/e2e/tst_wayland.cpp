// The program as a Wayland client, on the headless compositor that wayland.py starts for it. Where
// the compositor leaves the title bars to its clients (Weston), the fixed dialogs and the message
// boxes show a bar of the program's own, without close, minimise or maximise button, with a line
// around the window and an icon as large as the screen's type; where the compositor draws them (sway),
// it draws theirs too. A cast, a rune's description and printing the report to a file work there
// as under X.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "platform/QtServices.h"
#include "platform/Twips.h"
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

namespace {

bool OnSway() { return qEnvironmentVariable("SKALDRA_E2E_COMPOSITOR") == QLatin1String("sway"); }

// The border sway gives the window of this title: "normal" when sway draws its title bar, "csd" when
// the client draws its own.
QString SwayBorder(const QString& title) {
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree"), QStringLiteral("-r")});
    if (!swaymsg.waitForFinished(5000))
        return QStringLiteral("no answer from swaymsg");
    QList<QJsonObject> nodes{QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object()};
    while (!nodes.isEmpty()) {
        const QJsonObject node = nodes.takeFirst();
        if (node.value(QStringLiteral("name")).toString() == title)
            return node.value(QStringLiteral("border")).toString();
        for (const char* children : {"nodes", "floating_nodes"})
            for (const QJsonValue child : node.value(QLatin1String(children)).toArray())
                nodes.append(child.toObject());
    }
    return QStringLiteral("no window");
}

// A screenshot of the compositor's whole output into the folder wayland.py keeps: grim on sway,
// Weston's own screenshooter there.
void Shoot(const QString& name) {
    const QString folder = qEnvironmentVariable("SKALDRA_E2E_SHOTS");
    if (folder.isEmpty())
        return;
    // The compositor shows a window's new picture at its next repaint.
    QTest::qWait(300);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (OnSway()) {
        QProcess::execute(QStringLiteral("grim"), {path});
        return;
    }
    QProcess shooter;
    shooter.setWorkingDirectory(folder);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    shooter.waitForFinished(5000);
    const QStringList taken = QDir(folder).entryList({QStringLiteral("wayland-screenshot-*.png")});
    if (!taken.isEmpty())
        QFile::rename(folder + QLatin1Char('/') + taken.first(), path);
}

// The bar's colour where it shows neither icon nor caption: at its right end.
QColor BarColour(QWidget& bar) {
    const QImage image = bar.grab().toImage();
    return image.pixelColor(image.width() - 3, image.height() / 2);
}

}  // namespace

class TestWayland : public QObject {
    Q_OBJECT

    // Where the compositor draws the title bars, the window keeps its frame and shows no bar of its
    // own; elsewhere the checks below.
    static void checkTitleBar(QWidget& window) {
        if (!OnSway()) {
            checkTitleBarWithoutButtons(window);
            return;
        }
        QVERIFY(window.windowHandle());
        QVERIFY2(!(window.windowHandle()->flags() & Qt::FramelessWindowHint), qPrintable(window.windowTitle()));
        QVERIFY(!window.findChild<QWidget*>(QStringLiteral("TitleBar"), Qt::FindDirectChildrenOnly));
        QTRY_COMPARE(SwayBorder(window.windowTitle()), QStringLiteral("normal"));
    }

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
        // Every control shown stands below the bar, but for the line around the window.
        auto* border = window.findChild<QWidget*>(QStringLiteral("TitleBarBorder"), Qt::FindDirectChildrenOnly);
        QVERIFY(border);
        for (QWidget* control : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(control == bar || control == border || control->isHidden() || control->y() >= bar->height(),
                     qPrintable(control->objectName()));
        // The line around the window, in the bar's colours, sets it off from what lies behind it.
        const QImage shown = window.grab().toImage();
        const int middle = shown.height() / 2;
        QVERIFY2(shown.pixelColor(0, middle) != shown.pixelColor(4, middle), "no line at the window's left edge");
        QCOMPARE(shown.pixelColor(0, middle), shown.pixelColor(shown.width() - 1, middle));
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() - 1), shown.pixelColor(0, middle));
        // The icon grows with the caption: as tall as the bar but for its margins, not a small
        // picture beside a large caption.
        const QImage barImage = bar->grab().toImage();
        const QColor background = BarColour(*bar);
        int top = barImage.height(), bottom = -1;
        for (int y = 0; y < barImage.height(); ++y)
            for (int x = 0; x < barImage.height(); ++x)
                if (barImage.pixelColor(x, y) != background && y < barImage.height() - 2) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QVERIFY2(
            bottom - top + 1 >= barImage.height() / 2,
            qPrintable(
                QStringLiteral("an icon %1 pixels high in a bar of %2").arg(bottom - top + 1).arg(barImage.height())));
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }

    // The main window is a normal window and keeps the title bar Qt draws on Weston: the margins the
    // checks above find empty are where Qt's bar would stand. On sway it has sway's, as About has.
    void aboutShowsNoButtons() {
        test::Session session;
        QVERIFY(session.started());
        ui::About* about = session.windows.about();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        if (OnSway()) {
            QCOMPARE(session.form.windowHandle()->frameMargins(), QMargins());
            QTRY_COMPARE(SwayBorder(session.form.windowTitle()), QStringLiteral("normal"));
        } else {
            QVERIFY(session.form.windowHandle()->frameMargins().top() > 0);
        }
        checkTitleBar(*about);
        Shoot(QStringLiteral("about"));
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
        checkTitleBar(*desc);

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
                checkTitleBar(box);
                Shoot(QStringLiteral("message-box"));
            });
        QVERIFY(shown);
    }
};

// As the program starts: a scale factor asked for through QT_SCALE_FACTOR grows the type and the
// layout rather than Qt's pixels.
int main(int argc, char* argv[]) {
    platform::UseScreenPixels();
    QApplication application(argc, argv);
    TestWayland test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_wayland.moc"
