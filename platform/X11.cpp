/*
 * Asks the X server for settings, atoms and window positions through xcb, with a fallback value
 * wherever a reply fails to come. LogicalDpi opens and closes its own connection; Atoms,
 * MappedFrame and PlaceOnScreen use the one they are given without testing it, so a null from
 * QtConnection must be caught first. A request returns its cookie at once and only the reply call
 * waits, which is why requests are sent in groups.
 */
#include "platform/X11.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace skaldra::platform::x11 {

#if defined(SKALDRA_X11)

namespace {

// xcb allocates replies with malloc, so they go back through free, not delete.
template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
Owned<Reply> Take(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

}  // namespace

double LogicalDpi() {
    double dpi = 96;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const auto reply = Take(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1u << 20),
            nullptr));
        if (reply) {
            const QByteArray resources(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                       xcb_get_property_value_length(reply.get()));
            // The prefix is eight characters long, so "Xft.dpi: 120" gives 120. A value that is no
            // positive number is passed over, and of several good ones the last counts.
            for (const QByteArray& line : resources.split('\n'))
                if (line.startsWith("Xft.dpi:") && line.mid(8).trimmed().toDouble() > 0)
                    dpi = line.mid(8).trimmed().toDouble();
        }
    }
    // Needed after a failed connect too: xcb_connect returns an object even then.
    xcb_disconnect(connection);
    return dpi;
}

xcb_connection_t* QtConnection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::vector<xcb_atom_t> Atoms(xcb_connection_t* connection, std::initializer_list<const char*> names) {
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char* name : names)
        cookies.push_back(xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    std::vector<xcb_atom_t> atoms;
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        const auto reply = Take(xcb_intern_atom_reply(connection, cookie, nullptr));
        // A failed reply still fills its place, so callers can match atoms to names by position.
        atoms.push_back(reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE));
    }
    return atoms;
}

QMargins MappedFrame(xcb_connection_t* connection, xcb_window_t window) {
    // The frame is the window's ancestor that is a child of the root.
    xcb_window_t frame = window;
    // Climbs one parent per round trip. A window directly under the root stops at once, with frame
    // still equal to window.
    for (;;) {
        const auto tree = Take(xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        if (!tree)
            return {};
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    if (frame == window)
        return {};
    // All three asked for before any answer is awaited: one round trip.
    const xcb_get_geometry_cookie_t clientCookie = xcb_get_geometry(connection, window);
    const xcb_get_geometry_cookie_t outerCookie = xcb_get_geometry(connection, frame);
    const xcb_translate_coordinates_cookie_t offsetCookie = xcb_translate_coordinates(connection, window, frame, 0, 0);
    const auto client = Take(xcb_get_geometry_reply(connection, clientCookie, nullptr));
    const auto outer = Take(xcb_get_geometry_reply(connection, outerCookie, nullptr));
    const auto offset = Take(xcb_translate_coordinates_reply(connection, offsetCookie, nullptr));
    if (!client || !outer || !offset)
        return {};
    // The server's widths and offsets leave the frame's border out. With border 1, offset 5, frame
    // width 810 and client width 800, left is 6 and right is 810 + 2 - 800 - 6 = 6.
    const int border = outer->border_width;
    const int left = offset->dst_x + border;
    const int top = offset->dst_y + border;
    return {left, top, outer->width + 2 * border - client->width - left,
            outer->height + 2 * border - client->height - top};
}

std::optional<QPoint> PlaceOnScreen(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Translating the window's own point 0, 0 to the root gives its place however many ancestors
    // lie between.
    const auto place = Take(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!place)
        return std::nullopt;
    return QPoint(place->dst_x, place->dst_y);
}

#else

double LogicalDpi() { return 96; }

#endif

}  // namespace skaldra::platform::x11
