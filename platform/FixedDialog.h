#pragma once
// The frame of a fixed dialog: a title bar with the caption and nothing else. No control menu, no
// close, minimise or maximise button, no resizing, no task bar entry, and no owner: it is a
// top-level window of its own that is not kept above any other, and it counts among the windows
// that keep the program running.

#include <Qt>

class QWidget;

namespace skaldra::platform {

// A plain window type rather than a dialog or tool window: window managers keep those above their
// group and Qt lets tool windows end the program when only they are left.
inline constexpr Qt::WindowFlags kFixedDialogFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Call on a window built with kFixedDialogFlags once it has its place and size, before it is shown.
// From then on the window comes back at once whenever it is minimised.
void SettleFixedDialog(QWidget& window);

}  // namespace skaldra::platform
