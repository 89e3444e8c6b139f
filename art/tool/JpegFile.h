#pragma once
// Writes a baseline JPEG with full-resolution colour (no chroma subsampling), so thin coloured
// frames keep their edges. Qt's own JPEG writer always halves the colour resolution.

#include <QImage>
#include <QString>

namespace skaldra::artgen {

// Returns false when the file cannot be written.
bool WriteBaselineJpeg(const QString& path, const QImage& image, int quality);

}  // namespace skaldra::artgen
