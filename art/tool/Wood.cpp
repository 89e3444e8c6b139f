/*
 * Computes the colour of wood at a point from a grain and coordinates alone, keeping nothing
 * between calls, so points can be asked in any order and density. GrainFor settles one piece's
 * ring spacing, slope and lightness from its seed. Both colour functions then add a different
 * offset to that seed for each noise layer, so that the layers vary independently.
 */
#include "Wood.h"

#include <cmath>

namespace skaldra::artgen {
namespace {

constexpr Rgb kLateWood = Hex(0x78'49'32);
constexpr Rgb kWood = Hex(0x98'6c'54);
constexpr Rgb kEarlyWood = Hex(0xb2'8b'6c);
constexpr Rgb kEdgeWood = Hex(0x5e'47'35);

}  // namespace

WoodGrain GrainFor(std::uint32_t seed, double lightness) {
    // A hash of 0.5 gives a ring period of 3.7 pixels and no tilt.
    return {seed, 3.0 + 1.4 * HashUnit(1, 2, seed), (HashUnit(3, 4, seed) - 0.5) * 0.08, lightness};
}

Rgb FaceWoodAt(const WoodGrain& grain, double x, double y) {
    const std::uint32_t seed = grain.seed;
    // The grain runs across the tile, wandering gently up and down, in broad and in small waves.
    const double grainY = y + grain.tilt * x + 5.0 * (Fractal(x * 0.025, y * 0.04, seed + 11, 2) - 0.5) +
                          1.2 * (ValueNoise(x * 0.12, y * 0.15, seed + 18) - 0.5);

    // Growth rings, closer together in some places than in others; some strong, some faint.
    const double ring = grainY / grain.ringPeriod + 1.6 * Fractal(x * 0.02, grainY * 0.05, seed + 12, 2);
    const double ringIndex = std::floor(ring);
    const double phase = ring - ringIndex;
    const double ringStrength = 0.2 + 0.95 * ValueNoise(x * 0.07, ringIndex * 0.61, seed + 13);
    // Darkens gradually, then drops to zero by phase 1, which hides the jump in ringStrength when
    // ringIndex steps.
    const double lateWood = SmoothStep(0.45, 0.9, phase) * (1.0 - SmoothStep(0.9, 1.0, phase)) * ringStrength;

    const double fibres = ValueNoise(x * 0.12, grainY * 2.1, seed + 14) - 0.5;
    const double fineFibres = ValueNoise(x * 0.35, grainY * 4.4, seed + 15) - 0.5;
    const double cloud = Fractal(x * 0.05, y * 0.03, seed + 16, 2) - 0.5;

    double tone = -1.1 * lateWood + 0.6 * fibres + 0.35 * fineFibres + 0.8 * cloud + 0.22;
    // Pores: short dark flecks along the grain.
    const double pore =
        HashUnit(static_cast<int>(std::floor(x * 0.6)), static_cast<int>(std::floor(grainY * 2.2)), seed + 17);
    if (pore > 0.982)
        tone -= 0.5;

    // The sign picks the partner colour: a pore takes a tone of 0.22 to -0.28, from the pale mix
    // to the dark one.
    Rgb colour =
        tone < 0 ? Mix(kWood, kLateWood, Clamp(-tone, 0.0, 1.2)) : Mix(kWood, kEarlyWood, Clamp(tone, 0.0, 1.0));
    return colour * grain.lightness;
}

Rgb EdgeWoodAt(const WoodGrain& grain, double x, double y) {
    const double streak = ValueNoise(x * 0.6, y * 0.9, grain.seed + 21) - 0.5;
    const double cloud = ValueNoise(x * 0.12, y * 0.12, grain.seed + 22) - 0.5;
    // Lightness barely reaches the edge: 1.18 gives a factor of 1.0144.
    return kEdgeWood * (1.0 + 0.16 * streak + 0.12 * cloud) * (0.92 + 0.08 * grain.lightness);
}

}  // namespace skaldra::artgen
