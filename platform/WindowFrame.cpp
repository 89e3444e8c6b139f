/*
 * Finds the margins a window manager will put around a window, before the window is shown. On X11
 * it checks that the manager supports the request, sends it, then polls the window's property
 * until an answer or the time limit. On other platforms, or when no answer comes, it falls back to
 * the margins Qt holds for the native window.
 */
#include "platform/WindowFrame.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(SKALDRA_HAVE_XCB) && QT_CONFIG(xcb)
#define SKALDRA_ASKS_X11 1
#include <xcb/xcb.h>
#endif

namespace skaldra::platform {
namespace {

#if defined(SKALDRA_ASKS_X11)

// xcb allocates replies with malloc and leaves them to the caller, so they are released with free.
template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// Only sends the request; AtomOf collects the answer, so several names can share one round trip.
// The 0 lets the server create an atom that does not exist yet.
xcb_intern_atom_cookie_t AskForAtom(xcb_connection_t* connection, const char* name) {
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

// Blocks until the reply arrives. A failed request yields XCB_ATOM_NONE.
xcb_atom_t AtomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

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
bool AskX11WindowManager(QWidget& window, QMargins& frame) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !connection)
        return false;
    // winId creates the native window if there is none, giving the manager something to answer
    // about before the first show.
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Everything asked for before any answer is awaited: one round trip, then one for the manager's list.
    const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(connection, id);
    const xcb_intern_atom_cookie_t supportedCookie = AskForAtom(connection, "_NET_SUPPORTED");
    const xcb_intern_atom_cookie_t requestCookie = AskForAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t extentsCookie = AskForAtom(connection, "_NET_FRAME_EXTENTS");
    const Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, treeCookie, nullptr), &std::free);
    const xcb_atom_t supported = AtomOf(connection, supportedCookie);
    const xcb_atom_t request = AtomOf(connection, requestCookie);
    const xcb_atom_t extents = AtomOf(connection, extentsCookie);
    // Without this check, a manager that does not know the request would cost the full wait for
    // each window.
    if (!tree || !Supports(connection, tree->root, supported, request))
        return false;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    // The message goes to the root window, where the manager listens for substructure events; its
    // window field says which window is meant.
    xcb_send_event(connection, 0, tree->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    const QDeadlineTimer deadline(200);
    // The property is read at least once, then about every millisecond, with the calling thread
    // blocked meanwhile.
    do {
        if (ReadExtents(connection, id, extents, frame))
            return true;
        QThread::msleep(1);
    } while (!deadline.hasExpired());
    return false;
}

#else

// Without X11 support there is nobody to ask, so ExpectedFrame goes straight to its fallback.
bool AskX11WindowManager(QWidget&, QMargins&) { return false; }

#endif

}  // namespace

QMargins ExpectedFrame(QWidget& window) {
    QMargins frame;
    if (AskX11WindowManager(window, frame))
        return frame;
    // A widget that has no native window yet gets zero margins.
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

}  // namespace skaldra::platform
