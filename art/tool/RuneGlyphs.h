#pragma once
// How each of the 25 upright rune tiles is drawn: the picture's height and the glyph's strokes.

#include <string_view>
#include <vector>

namespace skaldra::artgen {

// A point of a stroke's centre line, in the glyph's own unit square: u from left to right,
// v from top to bottom. The painted glyph reaches one stroke radius beyond the square.
struct GlyphPoint {
    double u;
    double v;
};

using GlyphStroke = std::vector<GlyphPoint>;  // a polyline painted with one brush stroke

struct RuneTileDesign {
    std::string_view pictureName;
    int height;      // the picture is 37 pixels wide and this high
    int glyphWidth;  // painted extent in pixels; 0 for the blank tile
    int glyphHeight;
    std::vector<GlyphStroke> strokes;
    int glyphLeft = -1;  // first painted column; -1 places the glyph a little left of centre
};

inline constexpr int kRuneTileWidth = 37;

// The 25 upright tiles, by rune number.
const std::vector<RuneTileDesign>& RuneTileDesigns();

}  // namespace skaldra::artgen
