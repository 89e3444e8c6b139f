/*
 * Holds the fixed palette and the pixel store behind an icon, and turns that store into a QImage
 * with transparency.
 */
#include "IconImage.h"

#include <array>

namespace skaldra::artgen {

QRgb VgaRgb(Vga colour) {
    static constexpr std::array<QRgb, 16> kPalette = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
        0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    // The table holds colour only, so full opacity is added here.
    return 0xFF000000u | kPalette[static_cast<std::size_t>(colour)];
}

IconImage::IconImage(int size)
    : size_(size),
      colours_(static_cast<std::size_t>(size * size), Vga::Black),
      opaque_(static_cast<std::size_t>(size * size), false) {}

// Points outside the image are dropped, so shapes may run over the edge. Setting a colour also
// makes the pixel opaque, even when it is black.
void IconImage::set(int x, int y, Vga colour) {
    if (!inside(x, y))
        return;
    colours_[index(x, y)] = colour;
    opaque_[index(x, y)] = true;
}

QImage IconImage::toImage() const {
    QImage image(size_, size_, QImage::Format_ARGB32);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x)
            image.setPixel(x, y, opaqueAt(x, y) ? VgaRgb(colourAt(x, y)) : 0u);
    return image;
}

}  // namespace skaldra::artgen
