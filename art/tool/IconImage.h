#pragma once
// A small picture in the 16 colours of the VGA display, with a transparency mask: the form a
// window icon takes before it is written out.

#include <QImage>
#include <cstdint>
#include <vector>

namespace skaldra::artgen {

// The VGA palette in its usual order; the values are the palette indices.
// clang-format off
enum class Vga : std::uint8_t {
    Black, Maroon, Green, Olive, Navy, Purple, Teal, Grey,
    Silver, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White,
};
// clang-format on

QRgb VgaRgb(Vga colour);

class IconImage {
public:
    explicit IconImage(int size);

    int size() const { return size_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_; }

    // Transparent pixels read as black, which is what the icon file stores under the mask.
    Vga colourAt(int x, int y) const { return colours_[index(x, y)]; }
    bool opaqueAt(int x, int y) const { return opaque_[index(x, y)]; }

    void set(int x, int y, Vga colour);

    QImage toImage() const;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * size_ + x); }

    int size_;
    std::vector<Vga> colours_;
    std::vector<bool> opaque_;
};

}  // namespace skaldra::artgen
