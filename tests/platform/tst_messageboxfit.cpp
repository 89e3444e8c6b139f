// On a small screen every message box fits the screen's available area with its frame: a long
// prompt makes the box wider, or scrolls, and OK stays within reach. Run on a 640 × 480 screen.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "platform/QtServices.h"
#include "support/MessageBoxAnswerer.h"
#include "ui/windows/Messages.h"

using namespace skaldra;

namespace {

struct SeenBox {
    bool seen = false;
    QRect frame;
    QRect ok;
    QString text;
    bool wholeTextShown = false;
    bool scrollsToTheEnd = false;
    int width = 0;
    QString title;
    QFont font;
};

// The label that shows the prompt, Qt's own or one in a scrolled area: the one that holds its text.
QLabel* PromptLabel(QMessageBox& box, const QString& prompt) {
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->text() == prompt && label->isVisible())
            return label;
    return nullptr;
}

SeenBox ShowAndClose(platform::QtServices& services, const ui::Message& message) {
    SeenBox seen;
    const auto open = [&] { services.messageBox(message.prompt, message.style, message.title); };
    seen.seen = test::ReadAndAnswer(open, [&seen, &message](QMessageBox& opened) {
        QMessageBox* box = &opened;
        seen.frame = box->frameGeometry();
        seen.width = box->width();
        seen.title = box->windowTitle();
        seen.font = box->font();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen.ok = QRect(ok->mapToGlobal(QPoint()), ok->size());
        const QLabel* label = PromptLabel(*box, message.prompt);
        if (!label)
            return;
        seen.text = label->text();
        const QRect onBox(label->mapTo(box, QPoint()), label->size());
        // A prompt on one line needs its whole width; one that wraps, the height of all its lines.
        const bool across = label->wordWrap() || label->width() >= label->sizeHint().width();
        const bool down =
            label->height() >= (label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height());
        seen.wholeTextShown = across && down && box->rect().contains(onBox);
        if (auto* scroll = qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget())) {
            QScrollBar* bar = scroll->verticalScrollBar();
            bar->setValue(bar->maximum());
            const QRect shown = scroll->viewport()->rect();
            const QRect lastLine(0, label->height() - label->fontMetrics().lineSpacing(), label->width(),
                                 label->fontMetrics().lineSpacing());
            seen.scrollsToTheEnd =
                shown.contains(QRect(label->mapTo(scroll->viewport(), lastLine.topLeft()), lastLine.size()));
        }
    });
    return seen;
}

}  // namespace

class TestMessageBoxFit : public QObject {
    Q_OBJECT

    QWidget window;

private slots:
    // A window of the program is open, as when a box comes up: it shows what a frame adds.
    void initTestCase() {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(640, 480));
        window.setGeometry(50, 50, 200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void boxFitsTheScreen_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        const ui::Message messages[] = {ui::messages::Instructions(), ui::messages::PlaceHelp(0),
                                        ui::messages::PlaceHelp(1),   ui::messages::PlaceHelp(2),
                                        ui::messages::NoRunesCast(),  ui::messages::FormCannotBePrinted()};
        for (const ui::Message& message : messages)
            QTest::addRow("%s", qPrintable(message.prompt.left(30)))
                << message.prompt << int(message.style) << message.title;
    }

    void boxFitsTheScreen() {
        QFETCH(QString, prompt);
        QFETCH(int, style);
        QFETCH(QString, title);
        platform::QtServices services;
        const SeenBox seen = ShowAndClose(services, {prompt, platform::MessageStyle(style), title});
        QVERIFY(seen.seen);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(available.contains(seen.frame), qPrintable(QDebug::toString(seen.frame)));
        QVERIFY2(available.contains(seen.ok), qPrintable(QDebug::toString(seen.ok)));
        QCOMPARE(seen.text, prompt);
        QVERIFY2(seen.wholeTextShown || seen.scrollsToTheEnd, "part of the prompt cannot be read");
    }

    // A box is as wide as its title needs in the title bar's bold type, beside the window's icon and
    // its three buttons, or the window manager shortens the title ("Run... ast").
    void boxIsAsWideAsItsTitle_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        const ui::Message messages[] = {ui::messages::NoRunesCast(), ui::messages::CastBeforePrinting(),
                                        ui::messages::PlaceHelp(1), ui::messages::FormCannotBePrinted(),
                                        ui::messages::EntryTooLong(32767)};
        for (const ui::Message& message : messages)
            QTest::addRow("%s", qPrintable(message.prompt.left(30))) << message.prompt << message.title;
    }

    void boxIsAsWideAsItsTitle() {
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        platform::QtServices services;
        const SeenBox seen = ShowAndClose(services, {prompt, platform::MessageStyle::Critical, title});
        QVERIFY(seen.seen);
        QFont bold = seen.font;
        bold.setBold(true);
        const QFontMetrics titleBar(bold);
        QVERIFY2(seen.width >= titleBar.horizontalAdvance(seen.title) + 4 * titleBar.height(),
                 qPrintable(QStringLiteral("%1 pixels for \"%2\"").arg(seen.width).arg(seen.title)));
        // Made wider for its title, the box still shows the whole prompt.
        QVERIFY2(seen.wholeTextShown, "part of the prompt cannot be read");
    }
};

QTEST_MAIN(TestMessageBoxFit)
#include "tst_messageboxfit.moc"
