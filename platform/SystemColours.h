#pragma once

#include <QColor>

namespace skaldra::platform {

// X11 desktops publish no desktop colour of their own, so the program keeps the classic slate blue.
inline QColor DesktopColour() { return QColor(0x3a, 0x6e, 0xa5); }

}  // namespace skaldra::platform
