/*
 * Turns layout measures in twips into device pixels at the primary screen's logical DPI and places
 * top-level windows by them. UseScreenPixels settles that DPI through environment variables, so it
 * has to run before the application object exists; the conversions and placements read the screen
 * and need that object. Placements that must account for the title bar and borders get the margins
 * from ExpectedFrame, because setGeometry positions the client area alone.
 */
#include "platform/Twips.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/WindowFrame.h"

#if defined(SKALDRA_HAVE_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace skaldra::platform {
namespace {

QScreen& screen() { return *QGuiApplication::primaryScreen(); }

// The DPI Qt would take from the X server: Xft.dpi in the root window's resources, 96 without one.
double X11LogicalDpi() {
    double dpi = 96;
#if defined(SKALDRA_HAVE_XCB)
    // No application object exists yet, so this opens a short-lived connection of its own.
    // xcb_connect returns an object even on failure, which is why the disconnect below runs in
    // both cases.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, 0, root->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1u << 20);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        if (reply) {
            const QByteArray resources(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                       xcb_get_property_value_length(reply.get()));
            // The last usable line wins. "Xft.dpi: 120" gives 120 from the text after its
            // eight-character key; text that is no number converts to 0 and is passed over.
            for (const QByteArray& line : resources.split('\n'))
                if (line.startsWith("Xft.dpi:") && line.mid(8).trimmed().toDouble() > 0)
                    dpi = line.mid(8).trimmed().toDouble();
        }
    }
    xcb_disconnect(connection);
#endif
    return dpi;
}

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
        dpi = X11LogicalDpi();
    // Left set, the factor would be applied by Qt on top of the DPI. With 96 dpi and a factor of
    // 1.5, the font DPI becomes 144, or 10 twips to a pixel.
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("QT_FONT_DPI", QByteArray::number(qRound(dpi * factor)));
}

// At 96 dpi 15 twips make a pixel, so 100 twips give 6.67, rounded to 7.
int twips(int value) { return static_cast<int>(std::lround(value * screen().logicalDotsPerInch() / kTwipsPerInch)); }

QPoint twipsPoint(int left, int top) { return {twips(left), twips(top)}; }

QSize twipsSize(int width, int height) { return {twips(width), twips(height)}; }

// Size is rounded apart from position, so equal twip sizes give equal pixel sizes wherever they
// lie.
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
    // On a screen 1920 wide, an 800 client with borders of 5 has its frame at 555 and its client
    // area at 560.
    const QPoint corner(screenArea.left() + (screenArea.width() - outer.width()) / 2,
                        screenArea.top() + (screenArea.height() - outer.height()) / 2);
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), client));
}

}  // namespace skaldra::platform
