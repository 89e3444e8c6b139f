// The description window and the About window, as their layouts build them.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "art/Artwork.h"
#include "platform/SystemColours.h"
#include "support/Geometry.h"
#include "support/SessionTest.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Shape.h"
#include "ui/windows/About.h"
#include "ui/windows/Desc.h"

using namespace skaldra;
using test::Pixels;

namespace {

// A fixed dialog: a title bar and nothing else, of its own, never resized, keeping the program alive.
void VerifyFixedDialog(QWidget& window) {
    // Each check that fails returns from this helper alone: the test is marked failed, but the
    // caller runs on to its next line.
    const Qt::WindowFlags flags = window.windowFlags();
    // Masking leaves the type bits by themselves, so a window made as Qt::Dialog or Qt::Tool would
    // not match, whatever hints it carries.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags & Qt::WindowTitleHint);
    // With this flag Qt adds no default decorations, so the buttons refused below stay off unless
    // they are named.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint})
        QVERIFY(!(flags & button));
    // Minimum and maximum both equal to the present size leave nothing to resize.
    QCOMPARE(window.minimumSize(), window.size());
    QCOMPARE(window.maximumSize(), window.size());
    QVERIFY(!window.parentWidget());
    // The native window must exist by now, since windowHandle() is null before it does. Qt does
    // not count a window with a transient parent when it looks for the last one open, so a dialog
    // tied to the main window would not keep the program running.
    QVERIFY(!window.windowHandle()->transientParent());
    QVERIFY(window.testAttribute(Qt::WA_QuitOnClose));
}

}  // namespace

// Casts and opens windows through the session, then reads the widgets themselves. The helper above
// the slots section is no slot, so Qt Test does not run it as a case; a slot ending in _data
// supplies the rows for its namesake.
class TestSecondaryWindows : public test::SessionTest {
    Q_OBJECT

    ui::Desc& openDesc() {
        session->castIsaKanoPertho();
        // The click is handled before mouseClick returns, so the window can be fetched without
        // waiting. The reference is good only while the window lives: tests that close it hold a
        // QPointer instead.
        QTest::mouseClick(session->form.Image2, Qt::LeftButton);
        return *session->windows.desc();
    }

private slots:
    // --- the description window ---

    void descWindow() {
        ui::Desc& desc = openDesc();
        QCOMPARE(desc.windowTitle(), QStringLiteral("Skaldra - Rune Description"));
        QCOMPARE(desc.geometry(), Pixels(1140, 1512, 6696, 2448));
        QCOMPARE(desc.palette().color(QPalette::Window), QColor(0x00, 0xc0, 0xc0));
        VerifyFixedDialog(desc);

        QCOMPARE(desc.RuneText->geometry(), Pixels(240, 240, 6135, 1095));
        // QFontInfo names the face really used after font matching; font() alone would only repeat
        // what was asked for.
        QCOMPARE(QFontInfo(desc.RuneText->font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(desc.RuneText->font().pointSizeF(), 12.0);
        QCOMPARE(desc.Command1->text(), QStringLiteral("OK"));
        QCOMPARE(desc.Command1->geometry(), Pixels(2400, 1800, 1695, 495));
        QCOMPARE(QFontInfo(desc.Command1->font()).family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(desc.Command1->font().pointSizeF(), 20.4);
        QVERIFY(desc.Command1->font().bold());
    }

    void descTextIsLockedAndScrolls() {
        ui::Desc& desc = openDesc();
        QPlainTextEdit& text = *desc.RuneText;
        QVERIFY(text.isReadOnly());
        QCOMPARE(text.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The policy is to show the bar even when the text is short enough not to need it.
        QVERIFY(text.verticalScrollBar()->isVisible());

        const QString before = text.toPlainText();
        text.setFocus();
        // A letter key and Backspace try both ways of changing the text, inserting and deleting.
        QTest::keyClicks(&text, QStringLiteral("Fehu"));
        QTest::keyClick(&text, Qt::Key_Backspace);
        QCOMPARE(text.toPlainText(), before);

        // A long text wraps at the box's width: it scrolls down, never sideways.
        text.setPlainText(before.repeated(4));
        // Read-only stops the user's typing, not setPlainText, so four copies now overflow the
        // box. The scroll range may settle only after a further layout, hence the retry.
        QTRY_VERIFY(text.verticalScrollBar()->maximum() > 0);
        QCOMPARE(text.horizontalScrollBar()->maximum(), 0);
        QVERIFY(text.textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    void okClosesTheDescWindowAndDestroysIt() {
        QPointer<ui::Desc> desc = &openDesc();
        QTest::mouseClick(desc->Command1, Qt::LeftButton);
        // The session must have let go of the window by the time the click returns. The object
        // itself may go later, from the event loop; the QPointer turns null when it does.
        QVERIFY(!session->windows.desc());
        QTRY_VERIFY(!desc);
    }

    // Escape closes the window as OK does, from the text or from OK; Return presses OK.
    void keysCloseTheDescWindow_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        // The first column is an object name, looked up with findChild; the key travels as an int
        // and is cast back in the test.
        QTest::newRow("Escape in the text") << "RuneText" << int(Qt::Key_Escape);
        QTest::newRow("Escape on OK") << "Command1" << int(Qt::Key_Escape);
        QTest::newRow("Return on OK") << "Command1" << int(Qt::Key_Return);
    }

    void keysCloseTheDescWindow() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QPointer<ui::Desc> desc = &openDesc();
        desc->activateWindow();
        // Keyboard focus takes effect only in the active window, so activation has to come before
        // setFocus.
        QVERIFY(QTest::qWaitForWindowActive(desc));
        desc->findChild<QWidget*>(focus)->setFocus();
        // Sent to the native window rather than to a widget, the key takes the route of a real one
        // and reaches whatever has the focus.
        QTest::keyClick(desc->windowHandle(), Qt::Key(key));
        QVERIFY(!session->windows.desc());
        QTRY_VERIFY(!desc);
    }

    // --- the About window ---

    void aboutWindow() {
        ui::About& about = *session->windows.about();
        QCOMPARE(about.windowTitle(), QStringLiteral("About Skaldra 1.10"));
        // Only the size is compared here; the place follows from the centring checked next.
        QCOMPARE(about.size(), Pixels(0, 0, 6252, 4308).size());
        // Centres are whole pixels, so an odd difference between the screen's size and the
        // window's may leave them one pixel apart.
        QVERIFY((about.geometry().center() - about.screen()->geometry().center()).manhattanLength() <= 1);
        QCOMPARE(about.palette().color(QPalette::Window), QColor(0x00, 0x80, 0x80));
        QCOMPARE(QFontInfo(about.font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(about.font().pointSizeF(), 9.6);
        VerifyFixedDialog(about);

        QCOMPARE(about.Command1->text(), QStringLiteral("OK"));
        QCOMPARE(about.Command1->geometry(), Pixels(600, 3000, 1815, 615));
        QCOMPARE(about.Command1->font().pointSizeF(), 12.0);
        QVERIFY(about.Command1->font().bold());
        // focusWidget() tells which child has the focus within this window, even while another
        // window is active.
        QCOMPARE(about.focusWidget(), about.Command1);
        QCOMPARE(about.Picture1->geometry(), Pixels(120, 120, 2652, 2652));
    }

    void aboutFrames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("expected");
        // Each frame ends where its last text line does: this one at 120 + 1212 = 1332 twips, as
        // the fourth line does at 1080 + 252. Changing a line's place or height in
        // aboutTextLines_data therefore concerns its frame too.
        QTest::newRow("Shape4") << "Shape4" << Pixels(2880, 120, 3252, 1212);
        QTest::newRow("Shape3") << "Shape3" << Pixels(2880, 1440, 3252, 492);
        QTest::newRow("Shape2") << "Shape2" << Pixels(2880, 2040, 3252, 492);
        QTest::newRow("Shape1") << "Shape1" << Pixels(2880, 2640, 3252, 972);
        QTest::newRow("Shape5") << "Shape5" << Pixels(1680, 3720, 3252, 492);
    }

    void aboutFrames() {
        QFETCH(QString, name);
        QFETCH(QRect, expected);
        auto* shape = session->windows.about()->findChild<ui::Shape*>(name);
        QVERIFY(shape);
        QCOMPARE(shape->geometry(), expected);
        // The outline stays visible above the text lines it encloses.
        const QImage shot = session->windows.about()->grab().toImage();
        // The grab is in device pixels and the geometry in logical ones, so positions are
        // multiplied by the ratio before a pixel is read.
        const qreal ratio = shot.devicePixelRatio();
        const QPoint topLeft = (QPointF(expected.topLeft()) * ratio).toPoint();
        const QPoint middleOfLeftEdge = topLeft + QPoint(0, int(expected.height() * ratio / 2));
        QCOMPARE(shot.pixelColor(topLeft), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(middleOfLeftEdge), QColor(Qt::black));
    }

    void aboutTextLines_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        const int tops[] = {120, 600, 840, 1080, 1440, 1680, 2040, 2640, 2880, 3120, 3360, 3720, 3960};
        const int heights[] = {492, 252, 252, 252, 252, 252, 492, 252, 252, 252, 252, 252, 252};
        const double points[] = {7.8, 9.6, 9.6, 9.6, 9, 9.6, 9.6, 9.6, 9.6, 9.6, 9.6, 8.4, 8.4};
        const bool bold[] = {false, true, true, true, false, false, false, false, false, false, false, true, true};
        for (int i = 0; i < 13; ++i)
            QTest::addRow("line %d", i + 1)
                << i << Pixels(i < 11 ? 2880 : 1680, tops[i], 3252, heights[i]) << points[i] << bold[i];
    }

    void aboutTextLines() {
        QFETCH(int, line);
        QFETCH(QRect, expected);
        QFETCH(double, points);
        QFETCH(bool, bold);
        const QLabel* label = session->windows.about()->Lines.at(std::size_t(line));
        QCOMPARE(label->geometry(), expected);
        // The windows' sans serif faces, Arial and MS Sans Serif, both show as Liberation Sans.
        QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(label->font().pointSizeF(), points);
        QCOMPARE(label->font().bold(), bold);
        // The labels paint their own background, so a frame stacked beneath them would be covered;
        // aboutFrames checks that it is not.
        QVERIFY(label->autoFillBackground());
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        QVERIFY(!label->text().isEmpty());
        // Every word of the line shows: the wrapped text fits the label's height.
        const QRect needed = label->fontMetrics().boundingRect(QRect(QPoint(), label->contentsRect().size()),
                                                               Qt::TextWordWrap | Qt::AlignHCenter, label->text());
        // Wrapping is done at the label's width, but a single word longer than that still sticks
        // out, so the width is checked as well as the height.
        QVERIFY2(needed.height() <= label->contentsRect().height() && needed.width() <= label->contentsRect().width(),
                 qPrintable(label->text()));
    }

    void aboutPictureIsDrawnUnscaledAndClipped() {
        ui::PictureBox& box = *session->windows.about()->Picture1;
        const QImage picture = art::AboutPicture().toImage();
        QCOMPARE(picture.size(), QSize(212, 215));
        const QImage shot = box.grab().toImage();
        // 2652 twips at 12 twips to the device pixel.
        QCOMPARE(shot.size(), QSize(221, 221));
        // All inside the 212 × 215 picture, up to its last pixel at (211, 214); any scaling or
        // shift would bring other pixels here.
        for (QPoint at : {QPoint(0, 0), QPoint(210, 100), QPoint(100, 213), QPoint(211, 214)})
            QCOMPARE(shot.pixelColor(at), picture.pixelColor(at));
        // Outside the picture, desktop colour fills 221 - 212 = 9 columns on the right and 221 -
        // 215 = 6 rows below. (212, 0) and (0, 215) are the first pixels of each strip.
        for (QPoint at : {QPoint(212, 0), QPoint(220, 220), QPoint(0, 215), QPoint(100, 220)})
            QCOMPARE(shot.pixelColor(at), platform::DesktopColour());
    }

    // --- both ---

    // The window manager may minimise them anyway; with no task bar entry they would be lost, and
    // the program would outlive its main window with nothing on the screen.
    void minimisedFixedDialogComesBackAtOnce_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("Desc") << "Desc";
        QTest::newRow("About") << "About";
    }

    void minimisedFixedDialogComesBackAtOnce() {
        QFETCH(QString, window);
        // The cast gives both branches one type. The description window is opened in its own row
        // only; About is already open.
        QWidget* dialog =
            window == QLatin1String("Desc") ? static_cast<QWidget*>(&openDesc()) : session->windows.about();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Taken before minimising, so that the last check proves the dialog returns to the same
        // place and size.
        const QRect place = dialog->geometry();
        dialog->showMinimized();
        QTRY_VERIFY(!dialog->isMinimized());
        QVERIFY(dialog->isVisible());
        // Stricter than not being minimised: it must not come back maximised or full screen
        // either.
        QCOMPARE(dialog->windowState(), Qt::WindowNoState);
        QCOMPARE(dialog->geometry(), place);
    }

    void okClosesTheAboutWindowFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }

    void okClosesTheAboutWindowFromTheKeyboard() {
        QFETCH(int, key);
        QPointer<ui::About> about = session->windows.about();
        // Sent straight to the button, the key needs neither an active window nor the focus.
        QTest::keyClick(about->Command1, Qt::Key(key));
        QVERIFY(!session->windows.about());
        QTRY_VERIFY(!about);
    }
};

// Supplies main(), with the QApplication the widgets need. The class is declared in a .cpp file,
// so its moc output has to be included after it.
QTEST_MAIN(TestSecondaryWindows)
#include "tst_secondarywindows.moc"
