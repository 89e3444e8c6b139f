#include "platform/FixedDialog.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>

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

// Where the window's client area stands on the screen, as the X server has it.
std::optional<QPoint> PlacedAt(QWidget& window) {
    xcb_connection_t* connection = x11::QtConnection();
    if (!connection)
        return std::nullopt;
    return x11::PlaceOnScreen(connection, static_cast<xcb_window_t>(window.winId()));
}

#else

void TellX11WindowManager(QWidget&) {}
std::optional<QPoint> PlacedAt(QWidget&) { return std::nullopt; }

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

// icewm 3.3, as it first frames a window with a title bar and a border alone, tells the window it
// stands lower than it does by the title bar less the border (19 pixels at 120 dpi), and Qt 6.4
// takes the place as told: screen readers heard of the dialog and every control in it that much too
// low. So each time the window has moved, its place is asked of the X server, and where Qt thinks
// otherwise the window is moved where it stands, which the manager then tells rightly. The same
// correction is not made twice running, so a manager that kept telling wrongly is not answered with
// moves for ever.
class KeepsItsPlaceTrue final : public QObject {
public:
    explicit KeepsItsPlaceTrue(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() != QEvent::Move || !window->isVisible())
            return false;
        const QPoint believed = window->geometry().topLeft();
        const std::optional<QPoint> placed = PlacedAt(*window);
        if (!placed || *placed == believed || std::pair(*placed, believed) == corrected_)
            return false;
        corrected_ = {*placed, believed};
        QTimer::singleShot(0, window, [window, shift = *placed - believed] { window->move(window->pos() + shift); });
        return false;
    }

private:
    std::pair<QPoint, QPoint> corrected_;
};

}  // namespace

void SettleFixedDialog(QWidget& window) {
    if (TitleBarsAreQts())
        ShowOwnTitleBar(window);
    window.setFixedSize(window.size());
    new RefusesToMinimise(window);
    new KeepsItsPlaceTrue(window);
    TellX11WindowManager(window);
}

}  // namespace skaldra::platform
