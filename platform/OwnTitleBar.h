#pragma once
// A title bar the program draws itself, for the fixed dialogs and message boxes on Wayland. There
// Qt draws the title bars, and its own always carry close, minimise and maximise buttons, whatever
// the window's flags ask; the one window flag it honours is to draw none. So such a window goes
// frameless and shows this bar across its top instead: its icon and caption and nothing else, and
// a press on it moves the window as a title bar does.

class QWidget;

namespace skaldra::platform {

// Whether the windows' title bars are Qt's own rather than a window manager's.
bool TitleBarsAreQts();

// Call before the window is shown, once it has its controls; it grows by the bar's height, its
// controls move down by as much. A window with a layout keeps it, with room made above.
void ShowOwnTitleBar(QWidget& window);

}  // namespace skaldra::platform
