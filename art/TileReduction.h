#pragma once
// How a large rune tile becomes the picture a box shows: the one home of it for the program, which
// reduces a tile when a box of a new size first shows it, and for the build, which carries the
// main window's boxes' pictures ready made (art/CMakeLists.txt).

#include <QImage>
#include <QSize>

namespace skaldra::art {

// A reversed rune is its upright tile turned through 180 degrees, never mirrored: the glyph stands
// on its head with its sides exchanged, and the tile's shadow moves to the top.
QImage TurnedUpsideDown(const QImage& upright);

// The tile reduced smoothly to exactly that size.
QImage ReducedTile(const QImage& large, QSize size);

}  // namespace skaldra::art
