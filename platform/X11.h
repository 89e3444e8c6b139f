#pragma once
// The program's own few words with an X server, in one place: the atoms it names, the frame a window
// manager put around a window, and the screen's dpi before Qt starts. Everywhere else it leaves X
// to Qt.

#include <QtGui/qtguiglobal.h>
#include <QMargins>
#include <QPoint>
#include <initializer_list>
#include <optional>
#include <vector>

// Built with the xcb headers, for a Qt that has its X11 platform.
#if defined(SKALDRA_HAVE_XCB) && QT_CONFIG(xcb)
#define SKALDRA_X11 1
#include <xcb/xcb.h>
#endif

namespace skaldra::platform::x11 {

// The DPI Qt would take from the X server: Xft.dpi in the root window's resources, 96 without one
// or without an X server. It asks before Qt connects, over a connection of its own.
double LogicalDpi();

#if defined(SKALDRA_X11)

// Qt's connection when the program runs on X11; null on any other platform, the offscreen one
// among them, which may answer as X11 without an X connection.
xcb_connection_t* QtConnection();

// The atoms of the names, in their order, asked for together: one round trip for all of them.
std::vector<xcb_atom_t> Atoms(xcb_connection_t* connection, std::initializer_list<const char*> names);

// The frame around a window the manager has mapped, from its frame window's place and size, the
// frame's own X border included; empty when the window has no frame of its manager's.
QMargins MappedFrame(xcb_connection_t* connection, xcb_window_t window);

// Where the window's top-left corner stands on the screen, as the server has it; none when it
// cannot tell.
std::optional<QPoint> PlaceOnScreen(xcb_connection_t* connection, xcb_window_t window);

#endif

}  // namespace skaldra::platform::x11
