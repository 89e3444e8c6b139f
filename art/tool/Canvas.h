#pragma once
// A picture drawn in floating point and finished like a small photograph before it is stored.

#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

#include "Noise.h"

namespace skaldra::artgen {

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb& at(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    const Rgb& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// Fills each pixel with the mean of scene samples on a supersample × supersample grid inside it;
// the scene is asked for colours at points in pixel units (pixel (x, y) covers [x, x+1) × [y, y+1)).
Canvas RenderScene(int width, int height, int supersample, const std::function<Rgb(double, double)>& scene);

// A camera's slight softness: each pixel takes `amount` of its 3 × 3 neighbourhood's weighted mean.
void Soften(Canvas& canvas, double amount);

// A camera's sensor noise: each pixel brightened or darkened by up to `strength` levels.
void AddSensorNoise(Canvas& canvas, double strength, std::uint32_t seed);

// Rounds to 8 bits per channel; fully opaque.
QImage ToImage(const Canvas& canvas);

}  // namespace skaldra::artgen
