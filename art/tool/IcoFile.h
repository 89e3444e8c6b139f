#pragma once
// Writes window icons in the Windows .ico format: every image a 4-bit bitmap in the VGA palette
// with a 1-bit AND mask, so the files read the same in Qt, in a resource compiler and in any shell.

#include <QByteArray>
#include <QString>
#include <vector>

#include "IconImage.h"

namespace skaldra::artgen {

QByteArray EncodeIco(const std::vector<IconImage>& images);

// Returns false when the file cannot be written.
bool WriteIco(const QString& path, const std::vector<IconImage>& images);

}  // namespace skaldra::artgen
