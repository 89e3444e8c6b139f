#include "platform/WindowFrame.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/X11.h"

namespace skaldra::platform {
namespace {

#if defined(SKALDRA_X11)

// xcb allocates replies with malloc and leaves them to the caller, so they are released with free.
template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// Reads at most 1024 atoms from the root window's list. A missing property comes back with format
// 0 and counts as unsupported.
bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supported, xcb_atom_t wanted) {
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 1024),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == wanted)
            return true;
    return false;
}

// Leaves frame untouched unless the property holds exactly four 32-bit values, 16 bytes, so the
// caller can poll it until the manager has written them.
bool ReadExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents, QMargins& frame) {
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return false;
    // Left, right, top, bottom.
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, so the middle values swap: 5, 6, 30, 7 becomes left
    // 5, top 30, right 6, bottom 7.
    frame = QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                     static_cast<int>(values[3]));
    return true;
}

// The window manager writes _NET_FRAME_EXTENTS on the window in answer to the request; it answers at
// once, so the wait is short, and a manager that never answers costs a fifth of a second.
bool AskWindowManager(xcb_connection_t* connection, xcb_window_t window, QMargins& frame) {
    // Everything asked for before any answer is awaited: one round trip, then one for the manager's list.
    const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(connection, window);
    const std::vector<xcb_atom_t> atoms =
        x11::Atoms(connection, {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"});
    const Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, treeCookie, nullptr), &std::free);
    const xcb_atom_t supported = atoms[0], request = atoms[1], extents = atoms[2];
    if (!tree || !Supports(connection, tree->root, supported, request))
        return false;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, tree->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    const QDeadlineTimer deadline(200);
    do {
        if (ReadExtents(connection, window, extents, frame))
            return true;
        QThread::msleep(1);
    } while (!deadline.hasExpired());
    return false;
}

// The frame the manager put around another of the program's windows that it shows.
QMargins FrameOfAnotherWindow(xcb_connection_t* connection, const QWidget& window) {
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible() && !other->windowFlags().testFlag(Qt::FramelessWindowHint))
            if (const QMargins frame = x11::MappedFrame(connection, static_cast<xcb_window_t>(other->winId()));
                !frame.isNull())
                return frame;
    return {};
}

// twm answers no request for the frame, and fluxbox answers one for a window it has not yet mapped
// with no frame at all; both then frame it as they frame the program's other windows.
bool AskX11(QWidget& window, QMargins& frame) {
    xcb_connection_t* connection = x11::QtConnection();
    if (!connection)
        return false;
    if (AskWindowManager(connection, static_cast<xcb_window_t>(window.winId()), frame) && !frame.isNull())
        return true;
    frame = FrameOfAnotherWindow(connection, window);
    return !frame.isNull();
}

#else

bool AskX11(QWidget&, QMargins&) { return false; }

#endif

}  // namespace

QMargins ExpectedFrame(QWidget& window) {
    QMargins frame;
    if (AskX11(window, frame))
        return frame;
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

}  // namespace skaldra::platform
