#include "platform/FixedDialog.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "platform/OwnTitleBar.h"
#include "platform/X11.h"

namespace skaldra::platform {
namespace {

#if defined(SKALDRA_X11)

// Qt asks for the window manager's default functions, close among them, whenever a window wants
// none of the close, minimise and maximise buttons; so the hints are written here instead. Qt keeps
// the extra _NET_WM_STATE entry when it adds its own at show time.
void TellX11WindowManager(QWidget& window) {
    xcb_connection_t* connection = x11::QtConnection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());

    enum : std::uint32_t { HintsFunctions = 1u << 0, HintsDecorations = 1u << 1 };
    enum : std::uint32_t { FunctionMove = 1u << 2 };
    // No window menu among the decorations, as the dialog has no control menu: icewm, which shows a
    // window's icon only on that menu's button, then shows none, and its own raise-and-lower button.
    enum : std::uint32_t { DecorationBorder = 1u << 1, DecorationTitle = 1u << 3 };
    const std::uint32_t motifHints[5] = {HintsFunctions | HintsDecorations, FunctionMove,
                                         DecorationBorder | DecorationTitle, 0, 0};
    const std::vector<xcb_atom_t> atoms =
        x11::Atoms(connection, {"_MOTIF_WM_HINTS", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE"});
    const xcb_atom_t motif = atoms[0], skipTaskbar = atoms[1], state = atoms[2];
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
