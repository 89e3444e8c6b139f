/*
 * Derives new images from rune tiles, leaving the originals unchanged.
 */
#include "art/TileReduction.h"

namespace skaldra::art {

// Flipping both axes makes a half turn: the top left pixel lands at the bottom right.
QImage TurnedUpsideDown(const QImage& upright) { return upright.mirrored(true, true); }

QImage ReducedTile(const QImage& large, QSize size) {
    return large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace skaldra::art
