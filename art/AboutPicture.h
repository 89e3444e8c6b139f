#pragma once

#include <QPixmap>

namespace skaldra::art {

// The About window's picture, 212 x 215 pixels, to be shown at its own pixel size.
QPixmap AboutPicture();

}  // namespace skaldra::art
