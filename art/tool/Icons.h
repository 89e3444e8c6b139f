#pragma once
// The four window icons, drawn pixel by pixel in the VGA palette, and the bolt's desktop icons.

#include <QString>

#include "IconImage.h"

namespace skaldra::art::tool {

// Each icon in the two sizes its .ico file holds, 32 and 16 pixels.
IconImage BoltIcon(int size);
IconImage BulbIcon(int size);
IconImage EyeIcon(int size);
IconImage TickIcon(int size);

// Writes BoltIcon.ico, BulbIcon.ico, EyeIcon.ico and TickIcon.ico into <folder>/icons, and the
// bolt as hicolor PNG icons into <folder>/icons/hicolor. Returns false when a file cannot be written.
bool WriteIcons(const QString& folder);

}  // namespace skaldra::art::tool
