/*
 * Samples a colour function into a grid of floating-point pixels, alters that grid in place, and
 * converts it to a QImage. Noise can carry a channel below 0 or above 255, and it stays that way
 * until ToImage clamps it, so rounding happens once, at the end.
 */
#include "Canvas.h"

#include <cmath>

namespace skaldra::artgen {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

Canvas RenderScene(int width, int height, int supersample, const std::function<Rgb(double, double)>& scene) {
    Canvas canvas(width, height);
    // With supersample 4 the step is 0.25, so samples fall at 0.125, 0.375, 0.625 and 0.875 along
    // each axis, and each counts for 1/16. The value must be at least 1.
    const double step = 1.0 / supersample;
    const double share = 1.0 / (supersample * supersample);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb sum;
            for (int sy = 0; sy < supersample; ++sy)
                for (int sx = 0; sx < supersample; ++sx)
                    sum = sum + scene(x + (sx + 0.5) * step, y + (sy + 0.5) * step);
            canvas.at(x, y) = sum * share;
        }
    }
    return canvas;
}

void Soften(Canvas& canvas, double amount) {
    // Neighbours are read from this copy; reading the canvas itself would mix in pixels already
    // softened.
    const Canvas original = canvas;
    const int weights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            Rgb sum;
            double total = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    // Neighbours off the canvas are left out, and dividing by the weights actually
                    // used keeps the borders from darkening: a corner totals 4 + 2 + 2 + 1 = 9, an
                    // inner pixel 16.
                    if (nx < 0 || ny < 0 || nx >= canvas.width() || ny >= canvas.height())
                        continue;
                    const int weight = weights[dy + 1][dx + 1];
                    sum = sum + original.at(nx, ny) * weight;
                    total += weight;
                }
            }
            canvas.at(x, y) = Mix(original.at(x, y), sum * (1.0 / total), amount);
        }
    }
}

void AddSensorNoise(Canvas& canvas, double strength, std::uint32_t seed) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // Grain moves all three channels together, while tint is added to red and taken from
            // blue. The draws use seed, seed + 1 and seed + 2, so a second pass needs a seed at
            // least 3 away to share none of them.
            const double grain = (HashUnit(x, y, seed) + HashUnit(x, y, seed + 1) - 1.0) * strength;
            const double tint = (HashUnit(x, y, seed + 2) - 0.5) * strength * 0.4;
            Rgb& pixel = canvas.at(x, y);
            pixel = {pixel.r + grain + tint, pixel.g + grain, pixel.b + grain - tint};
        }
    }
}

QImage ToImage(const Canvas& canvas) {
    QImage image(canvas.width(), canvas.height(), QImage::Format_RGB32);
    // Halves round up, so 127.5 becomes 128; clamping first keeps 255 at 255, since floor(255.5)
    // is 255.
    auto level = [](double value) { return static_cast<int>(std::floor(Clamp(value, 0.0, 255.0) + 0.5)); };
    for (int y = 0; y < canvas.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgb& pixel = canvas.at(x, y);
            line[x] = qRgb(level(pixel.r), level(pixel.g), level(pixel.b));
        }
    }
    return image;
}

}  // namespace skaldra::artgen
