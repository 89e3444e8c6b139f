#pragma once
// The frame a window manager puts around a top-level window: title bar and borders.

#include <QMargins>

class QWidget;

namespace skaldra::platform {

// The frame the window will get when it is shown, asked of the window manager beforehand where it
// answers (on X11, through _NET_REQUEST_FRAME_EXTENTS); otherwise the frame the platform knows of.
// Call it once the window has the decorations it asks for and before it is shown.
QMargins ExpectedFrame(QWidget& window);

}  // namespace skaldra::platform
