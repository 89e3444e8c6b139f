#pragma once
// The 25 upright rune tiles: wooden tiles with the glyph painted on in dark red.

#include <QImage>
#include <QString>

#include "RuneGlyphs.h"

namespace skaldra::artgen {

// The same picture for the same design on every machine.
QImage DrawRuneTile(const RuneTileDesign& design);

// The same tile eight times as wide and high, for screens and paper with more pixels than the
// picture: the same drawing, not an enlargement of the small picture.
inline constexpr int kLargeTileScale = 8;
QImage DrawLargeRuneTile(const RuneTileDesign& design);

// The large tiles' folder beside the standard ones.
inline constexpr char kLargeTileFolder[] = "large";

// The large tiles are stored as baseline JPEGs of this quality, with full colour resolution: a box
// on the screen reads one reduced as it is decoded, and paper shows no difference from the lossless
// tile (docs/artwork.md).
inline constexpr int kLargeTileQuality = 92;

// Writes each upright tile as <folder>/<PictureName>.png and its large tile as
// <folder>/large/<PictureName>.jpg; false when one cannot be written.
bool WriteRuneTiles(const QString& folder);

}  // namespace skaldra::artgen
