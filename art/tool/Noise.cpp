/*
 * Supplies repeatable noise and blending. Names become seeds, lattice points and seeds are hashed
 * to numbers, and those are blended smoothly into value noise, which is then layered into fractal
 * noise. No state is kept, so equal arguments give equal results.
 */
#include "Noise.h"

#include <cmath>

namespace skaldra::artgen {
namespace {

std::uint32_t Mix32(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without a visible crease.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

double Clamp(double value, double low, double high) { return value < low ? low : (value > high ? high : value); }

double Mix(double a, double b, double t) { return a + (b - a) * t; }

Rgb Mix(Rgb a, Rgb b, double t) { return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)}; }

// The two edges must differ, or the division is by zero.
double SmoothStep(double edge0, double edge1, double x) {
    const double t = Clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

std::uint32_t SeedOf(std::string_view name) {
    std::uint32_t hash = 2166136261U;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619U;
    }
    return Mix32(hash);
}

double HashUnit(int x, int y, std::uint32_t seed) {
    const std::uint32_t h =
        Mix32(static_cast<std::uint32_t>(x) * 0x9e3779b1U ^ Mix32(static_cast<std::uint32_t>(y) + seed));
    // Keeps the top 24 bits, so the largest result is 16777215 / 16777216, just below 1.
    return (h >> 8) * (1.0 / 16777216.0);
}

double ValueNoise(double x, double y, std::uint32_t seed) {
    // Floor rather than a plain cast keeps negative positions right: -0.25 lies in cell -1 at
    // fraction 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = Fade(x - fx);
    const double ty = Fade(y - fy);
    const double top = Mix(HashUnit(ix, iy, seed), HashUnit(ix + 1, iy, seed), tx);
    const double bottom = Mix(HashUnit(ix, iy + 1, seed), HashUnit(ix + 1, iy + 1, seed), tx);
    return Mix(top, bottom, ty);
}

double Fractal(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += ValueNoise(x, y, seed + 0x51ed27U * static_cast<std::uint32_t>(octave)) * weight;
        total += weight;
        x *= 2.03;
        y *= 2.03;
        weight *= 0.5;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps the result within 0 to 1. At
    // least one octave is needed, or this is 0 / 0.
    return sum / total;
}

}  // namespace skaldra::artgen
