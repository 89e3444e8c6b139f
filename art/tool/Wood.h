#pragma once
// Wood as a photograph shows it: fine horizontal grain, growth rings and the odd pore.

#include <cstdint>

#include "Noise.h"

namespace skaldra::artgen {

struct WoodGrain {
    std::uint32_t seed;
    double ringPeriod;  // pixels between growth rings
    double tilt;        // how far the grain climbs per pixel to the right
    double lightness;   // 1 for the common tile wood
};

// A piece of wood of its own for each seed.
WoodGrain GrainFor(std::uint32_t seed, double lightness);

// The colour of the wood's face at a point, before the light falls on it.
Rgb FaceWoodAt(const WoodGrain& grain, double x, double y);

// The colour of the tile's sides: the same wood, darker and coarser, seen on edge.
Rgb EdgeWoodAt(const WoodGrain& grain, double x, double y);

}  // namespace skaldra::artgen
