#pragma once
// A title bar the program draws itself, for the fixed dialogs and message boxes on a Wayland desktop
// that leaves the title bars to its clients (Weston, GNOME). There Qt draws them, and its own always
// carry close, minimise and maximise buttons, whatever the window's flags ask; the one window flag it
// honours is to draw none. So such a window goes frameless and shows this bar across its top
// instead: its icon and caption and nothing else, marked while the window is active, with a line
// around the window; a press on it moves the window as a title bar does. A compositor that draws
// the title bars itself (sway, KWin) draws them for these windows too.

class QWidget;

namespace skaldra::platform {

// Whether the windows' title bars are Qt's own rather than the window manager's or the compositor's.
bool TitleBarsAreQts();

// Call before the window is shown, once it has its controls; it grows by the bar's height, its
// controls move down by as much. A window with a layout keeps it, with room made above.
void ShowOwnTitleBar(QWidget& window);

}  // namespace skaldra::platform
