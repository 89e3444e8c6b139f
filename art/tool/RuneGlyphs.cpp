#include "RuneGlyphs.h"

namespace skaldra::artgen {

const std::vector<RuneTileDesign>& RuneTileDesigns() {
    static const std::vector<RuneTileDesign> designs = {
        // Stave; branches leave a third of the way down and rise nearly to its top.
        {"Algiz", 55, 20, 33, {{{0.5, 0}, {0.5, 1}}, {{0.5, 0.34}, {0, 0.06}}, {{0.5, 0.34}, {1, 0.06}}}},
        // Stave; two parallel branches slanting down to the right, from its top and a third down.
        {"Ansuz", 54, 17, 32, {{{0, 0}, {0, 1}}, {{0, 0}, {1, 0.3}}, {{0, 0.34}, {1, 0.64}}}},
        // Stave with two triangles on its right meeting at its middle.
        {"Berkana", 57, 16, 35, {{{0, 0}, {0, 1}}, {{0, 0}, {1, 0.25}, {0, 0.5}, {1, 0.75}, {0, 1}}}},
        // Two staves, tops and feet joined by diagonals crossing midway; about as wide as high.
        {"Dagaz", 56, 23, 30, {{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{0, 0}, {1, 1}}, {{0, 1}, {1, 0}}}},
        // Two staves whose tops meet at a point midway between them, 40 % of the way down.
        {"Ehwaz", 54, 19, 32, {{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{0, 0}, {0.5, 0.4}, {1, 0}}}},
        // Stave; a short branch down to the right from its top, one up to the left from its foot.
        {"Eihwaz", 54, 15, 32, {{{0.5, 0}, {0.5, 1}}, {{0.5, 0}, {1, 0.2}}, {{0.5, 1}, {0, 0.8}}}},
        // Stave; parallel branches rising to the right from a third and 55 % down, the upper to its top.
        {"Fehu", 55, 17, 33, {{{0, 0}, {0, 1}}, {{0, 0.33}, {1, 0}}, {{0, 0.55}, {1, 0.22}}}},
        // Two long diagonals crossing at their middles.
        {"Gebo", 55, 22, 32, {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}}},
        // Two staves and a bar from a third down the left one to two thirds down the right one.
        {"Hagalaz", 56, 17, 34, {{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{0, 0.333}, {1, 0.667}}}},
        // A diamond whose sides run on past its top and bottom corners into small crosses; the tallest.
        {"Inguz", 56, 18, 43, {{{0.22, 0}, {1, 0.5}, {0.22, 1}}, {{0.78, 0}, {0, 0.5}, {0.78, 1}}}},
        // A single stave, in columns 19 to 21.
        {"Isa", 59, 3, 37, {{{0.5, 0}, {0.5, 1}}}, 19},
        // Two angles on a slant: pointing right in the upper right, left in the lower left.
        {"Jera", 52, 20, 30, {{{0.56, 0}, {1, 0.28}, {0.56, 0.56}}, {{0.44, 0.44}, {0, 0.72}, {0.44, 1}}}},
        // One angle opening to the right, as high as a stave.
        {"Kano", 57, 15, 35, {{{1, 0}, {0, 0.5}, {1, 1}}}},
        // Stave with a short branch slanting down to the right from its top.
        {"Laguz", 56, 14, 34, {{{0, 0}, {0, 1}}, {{0, 0}, {1, 0.32}}}},
        // Two staves, each with a diagonal from its top to the other 45 % of the way down.
        {"Mannaz", 56, 19, 34, {{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{0, 0}, {1, 0.45}}, {{1, 0}, {0, 0.45}}}},
        // Stave crossed 30 % of the way down by a short bar slanting down to the right.
        {"Nauthiz", 53, 14, 31, {{{0.5, 0}, {0.5, 1}}, {{0, 0.21}, {1, 0.39}}}},
        // The blank rune: bare wood.
        {"Odin", 58, 0, 0, {}},
        // A diamond over the upper 60 % whose lower sides cross at its foot and spread into legs.
        {"Othila", 56, 21, 34, {{{0.5, 0}, {0.125, 0.3}, {1, 1}}, {{0.5, 0}, {0.875, 0.3}, {0, 1}}}},
        // Stave; from its top a stroke runs down-right and turns up, from its foot up-right and turns down.
        {"Perth", 58, 16, 35, {{{0, 0}, {0, 1}}, {{0, 0}, {0.72, 0.26}, {1, 0.06}}, {{0, 1}, {0.72, 0.74}, {1, 0.94}}}},
        // Stave; a triangular loop on its right from its top to its middle, a leg from there to the foot.
        {"Raido", 56, 17, 34, {{{0, 0}, {0, 1}}, {{0, 0}, {0.85, 0.24}, {0, 0.5}, {1, 1}}}},
        // A zigzag: down on the left to two thirds, up to the right, down on the right to the bottom.
        {"Sowelu", 58, 16, 35, {{{0, 0}, {0, 0.667}, {1, 0.333}, {1, 1}}}},
        // Stave with two branches slanting down from its top over the top third: an upward arrow.
        {"Teiwaz", 54, 19, 32, {{{0.5, 0}, {0.5, 1}}, {{0, 0.333}, {0.5, 0}, {1, 0.333}}}},
        // Stave with a triangular point on its right from a fifth to seven tenths of the way down.
        {"Thurisaz", 57, 15, 35, {{{0, 0}, {0, 1}}, {{0, 0.2}, {1, 0.45}, {0, 0.7}}}},
        // Stave; from its top a stroke down to the right to a shorter second vertical.
        {"Uruz", 60, 18, 36, {{{0, 0}, {0, 1}}, {{0, 0}, {1, 0.3}, {1, 1}}}},
        // Stave with a triangular flag on its right from its top to 60 % of the way down.
        {"Wunjo", 56, 15, 34, {{{0, 0}, {0, 1}}, {{0, 0}, {1, 0.3}, {0, 0.6}}}},
    };
    return designs;
}

}  // namespace skaldra::artgen
