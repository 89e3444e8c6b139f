#pragma once
// Noise and colour arithmetic for the artwork. Everything here is integer hashing and plain
// IEEE arithmetic (no sin, exp or pow), so the artwork comes out the same on every machine.

#include <cstdint>
#include <string_view>

namespace skaldra::artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

// 0xRRGGBB to a colour with channels 0..255.
constexpr Rgb Hex(std::uint32_t rgb) {
    return {double((rgb >> 16) & 0xff), double((rgb >> 8) & 0xff), double(rgb & 0xff)};
}

double Clamp(double value, double low, double high);
double Mix(double a, double b, double t);
Rgb Mix(Rgb a, Rgb b, double t);
double SmoothStep(double edge0, double edge1, double x);

// A stable seed for a name (FNV-1a), so each picture has its own grain.
std::uint32_t SeedOf(std::string_view name);

// White noise: a value in [0, 1) for an integer lattice point.
double HashUnit(int x, int y, std::uint32_t seed);

// Smooth value noise in [0, 1], one lattice cell per unit.
double ValueNoise(double x, double y, std::uint32_t seed);

// Value noise summed over octaves, each twice as fine and half as strong; in [0, 1].
double Fractal(double x, double y, std::uint32_t seed, int octaves);

}  // namespace skaldra::artgen
