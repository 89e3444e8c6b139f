#pragma once
// The 25 upright rune tiles: wooden tiles with the glyph painted on in dark red.

#include <QImage>
#include <QString>

#include "RuneGlyphs.h"

namespace skaldra::artgen {

// The same picture for the same design on every machine.
QImage DrawRuneTile(const RuneTileDesign& design);

// Writes each upright tile as <folder>/<PictureName>.png; false when one cannot be written.
bool WriteRuneTiles(const QString& folder);

}  // namespace skaldra::artgen
