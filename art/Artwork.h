#pragma once
// The window icons and the About window's picture, built into the program as resources.

#include <QIcon>
#include <QPixmap>

namespace skaldra::art {

// Each icon holds its 32 × 32 and 16 × 16 images.
QIcon BoltIcon();  // the main window, and the program itself
QIcon BulbIcon();  // the rune description window
QIcon EyeIcon();   // the report window
QIcon TickIcon();  // the About window

// 212 × 215 pixels, meant to be shown unscaled, one image pixel to one device pixel.
QPixmap AboutPicture();

}  // namespace skaldra::art
