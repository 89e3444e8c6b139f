#pragma once
// The four window icons, drawn pixel by pixel in the VGA palette, and the bolt's desktop icons.

#include <QString>

#include "IconImage.h"

namespace skaldra::artgen {

// Each icon in the two sizes its .ico file holds, 32 and 16 pixels.
IconImage BoltIcon(int size);
IconImage BulbIcon(int size);
IconImage EyeIcon(int size);
IconImage TickIcon(int size);

// The bolt for the desktop's menus, square at each size hicolor/<size>x<size>/apps/skaldra.png holds,
// each drawn at its own size.
inline constexpr int kDesktopIconSizes[] = {16, 32, 48, 64, 128, 256};
IconImage DesktopBoltIcon(int size);

// Writes BoltIcon.ico, BulbIcon.ico, EyeIcon.ico and TickIcon.ico into the folder, and the bolt as
// hicolor PNG icons into <folder>/hicolor. Returns false when a file cannot be written.
bool WriteIcons(const QString& folder);

}  // namespace skaldra::artgen
