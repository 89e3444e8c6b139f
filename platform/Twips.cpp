/*
 * Turns twips into device pixels through one rounding function, twips(), on which the point, size
 * and rectangle helpers and the window placement build. UseScreenPixels() works through
 * environment variables that Qt reads at start-up, so it changes nothing once the application
 * object exists. The other functions need that object, since they ask the primary screen.
 */
#include "platform/Twips.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/WindowFrame.h"
#include "platform/X11.h"

namespace skaldra::platform {
namespace {

QScreen& screen() { return *QGuiApplication::primaryScreen(); }

}  // namespace

void UseScreenPixels() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    bool given = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (!given || factor <= 0 || factor == 1)
        return;
    bool forced = false;
    double dpi = qEnvironmentVariable("QT_FONT_DPI").toDouble(&forced);
    if (!forced || dpi <= 0)
        dpi = x11::LogicalDpi();
    qunsetenv("QT_SCALE_FACTOR");
    // A factor of 1.5 at 96 dpi gives 144, so an inch of layout takes 144 pixels.
    qputenv("QT_FONT_DPI", QByteArray::number(qRound(dpi * factor)));
}

int twips(int value) { return static_cast<int>(std::lround(value * screen().logicalDotsPerInch() / kTwipsPerInch)); }

QPoint twipsPoint(int left, int top) { return {twips(left), twips(top)}; }

QSize twipsSize(int width, int height) { return {twips(width), twips(height)}; }

// Position and size are rounded separately: at 96 dpi, left 7 and width 7 both give 0, though
// twips(14) is 1.
QRect twipsRect(int left, int top, int width, int height) { return {twipsPoint(left, top), twipsSize(width, height)}; }

void placeClientArea(QWidget& window, int left, int top, int width, int height) {
    window.setGeometry(twipsRect(left, top, width, height).translated(screen().geometry().topLeft()));
}

void keepTitleBarOnScreen(QWidget& window) {
    const int frameTop = window.geometry().top() - ExpectedFrame(window).top();
    const int screenTop = screen().availableGeometry().top();
    if (frameTop < screenTop)
        window.setGeometry(window.geometry().translated(0, screenTop - frameTop));
}

void centreOnScreen(QWidget& window, int width, int height) {
    const QSize client = twipsSize(width, height);
    window.resize(client);
    const QMargins frame = ExpectedFrame(window);
    const QRect screenArea = screen().geometry();
    const QSize outer = client.grownBy(frame);
    const QPoint corner(screenArea.left() + (screenArea.width() - outer.width()) / 2,
                        screenArea.top() + (screenArea.height() - outer.height()) / 2);
    // setGeometry() leaves the frame out, hence the shift: on a screen 1000 wide, a 400 client
    // with 5-pixel borders has its corner at 295 and starts at 300.
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), client));
}

}  // namespace skaldra::platform
