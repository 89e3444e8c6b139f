#pragma once
// The 41 rune pictures, one per picture name, built into the program.

#include <QImage>
#include <QPixmap>
#include <map>
#include <string>
#include <string_view>

namespace skaldra::art {

class RunePictureSet {
public:
    // Decodes the 25 embedded upright tiles and turns the 16 reversible ones; a few milliseconds.
    RunePictureSet();

    // Only the names the rune catalogue gives are asked for; all 41 are present.
    const QPixmap& PictureFor(std::string_view pictureName) const;

private:
    std::map<std::string, QPixmap, std::less<>> pictures_;
};

// A reversed rune is its upright tile turned through 180 degrees, never mirrored: the glyph
// stands on its head with its sides exchanged, and the tile's shadow moves to the top.
QImage TurnedUpsideDown(const QImage& upright);

// The embedded upright tile, e.g. ":/runes/Kano.png".
QImage EmbeddedUprightTile(std::string_view pictureName);

}  // namespace skaldra::art
