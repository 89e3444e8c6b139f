#include "platform/FixedDialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/OwnTitleBar.h"

#if defined(SKALDRA_HAVE_XCB) && QT_CONFIG(xcb)
#define SKALDRA_TELLS_X11 1
#include <xcb/xcb.h>
#endif

namespace skaldra::platform {
namespace {

#if defined(SKALDRA_TELLS_X11)

xcb_intern_atom_cookie_t AskForAtom(xcb_connection_t* connection, const char* name) {
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

xcb_atom_t AtomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// Qt asks for the window manager's default functions, close among them, whenever a window wants
// none of the close, minimise and maximise buttons; so the hints are written here instead. Qt keeps
// the extra _NET_WM_STATE entry when it adds its own at show time.
void TellX11WindowManager(QWidget& window) {
    // Other platforms, the offscreen one among them, may answer as X11 without an X connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());

    enum : std::uint32_t { HintsFunctions = 1u << 0, HintsDecorations = 1u << 1 };
    enum : std::uint32_t { FunctionMove = 1u << 2 };
    // No window menu among the decorations, as the dialog has no control menu: icewm, which shows a
    // window's icon only on that menu's button, then shows none, and its own raise-and-lower button.
    enum : std::uint32_t { DecorationBorder = 1u << 1, DecorationTitle = 1u << 3 };
    const std::uint32_t motifHints[5] = {HintsFunctions | HintsDecorations, FunctionMove,
                                         DecorationBorder | DecorationTitle, 0, 0};
    // All three asked for before any answer is awaited: one round trip to the server, not three.
    const xcb_intern_atom_cookie_t motifCookie = AskForAtom(connection, "_MOTIF_WM_HINTS");
    const xcb_intern_atom_cookie_t skipTaskbarCookie = AskForAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_intern_atom_cookie_t stateCookie = AskForAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t motif = AtomOf(connection, motifCookie);
    const xcb_atom_t skipTaskbar = AtomOf(connection, skipTaskbarCookie);
    const xcb_atom_t state = AtomOf(connection, stateCookie);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, 5, motifHints);
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
    xcb_flush(connection);
}

#else

void TellX11WindowManager(QWidget&) {}

#endif

// A window manager may offer a minimise button all the same (Openbox does); the dialog has no task
// bar entry to come back from, so it comes back at once. Restored once the state change is over.
class RefusesToMinimise final : public QObject {
public:
    explicit RefusesToMinimise(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange && window->isMinimized())
            QTimer::singleShot(0, window, [window] {
                if (window->isMinimized())
                    window->showNormal();
            });
        return false;
    }
};

}  // namespace

void SettleFixedDialog(QWidget& window) {
    if (TitleBarsAreQts())
        ShowOwnTitleBar(window);
    window.setFixedSize(window.size());
    new RefusesToMinimise(window);
    TellX11WindowManager(window);
}

}  // namespace skaldra::platform
