#include "Wood.h"

#include <cmath>

namespace skaldra::artgen {
namespace {

constexpr Rgb kLateWood = Hex(0x74'48'35);
constexpr Rgb kWood = Hex(0x98'6c'54);
constexpr Rgb kEarlyWood = Hex(0xb2'8b'6c);
constexpr Rgb kEdgeWood = Hex(0x5e'47'35);

}  // namespace

WoodGrain GrainFor(std::uint32_t seed, double lightness) {
    return {seed, 3.0 + 1.4 * HashUnit(1, 2, seed), (HashUnit(3, 4, seed) - 0.5) * 0.08, lightness};
}

Rgb FaceWoodAt(const WoodGrain& grain, double x, double y) {
    const std::uint32_t seed = grain.seed;
    // The grain runs across the tile, wandering gently up and down.
    const double grainY = y + grain.tilt * x + 3.0 * (Fractal(x * 0.04, y * 0.07, seed + 11, 3) - 0.5);

    const double ring = grainY / grain.ringPeriod + 0.8 * Fractal(x * 0.03, y * 0.05, seed + 12, 2);
    const double phase = ring - std::floor(ring);
    const double ringStrength = 0.45 + 0.55 * ValueNoise(x * 0.08, ring * 0.7, seed + 13);
    const double lateWood = SmoothStep(0.5, 0.8, phase) * (1.0 - SmoothStep(0.86, 1.0, phase)) * ringStrength;

    const double fibres = ValueNoise(x * 0.16, grainY * 1.7, seed + 14) - 0.5;
    const double fineFibres = ValueNoise(x * 0.45, grainY * 3.3, seed + 15) - 0.5;
    const double cloud = Fractal(x * 0.05, y * 0.035, seed + 16, 2) - 0.5;

    double tone = -1.05 * lateWood + 0.55 * fibres + 0.35 * fineFibres + 0.7 * cloud;
    // Pores: short dark flecks along the grain.
    const double pore = HashUnit(static_cast<int>(std::floor(x * 0.7)), static_cast<int>(std::floor(grainY * 2.2)), seed + 17);
    if (pore > 0.975)
        tone -= 0.6;

    Rgb colour = tone < 0 ? Mix(kWood, kLateWood, Clamp(-tone, 0.0, 1.2)) : Mix(kWood, kEarlyWood, Clamp(tone, 0.0, 1.0));
    return colour * grain.lightness;
}

Rgb EdgeWoodAt(const WoodGrain& grain, double x, double y) {
    const double streak = ValueNoise(x * 0.6, y * 0.9, grain.seed + 21) - 0.5;
    const double cloud = ValueNoise(x * 0.12, y * 0.12, grain.seed + 22) - 0.5;
    return kEdgeWood * (1.0 + 0.16 * streak + 0.12 * cloud) * (0.92 + 0.08 * grain.lightness);
}

}  // namespace skaldra::artgen
