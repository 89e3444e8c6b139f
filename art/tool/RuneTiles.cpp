#include "RuneTiles.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <utility>

#include "Canvas.h"
#include "JpegFile.h"
#include "Wood.h"
#include "bridge/Latin1.h"

namespace skaldra::artgen {
namespace {

constexpr int kSupersample = 4;
constexpr int kLargeSupersample = 2;     // per large pixel: 256 points to each standard pixel's 16
constexpr double kOdinLightness = 1.18;  // the blank rune is cut from a paler piece

constexpr Rgb kCommonWood = Hex(0x98'6c'54);
constexpr Rgb kPaint = Hex(0x78'14'11);
constexpr Rgb kPaintCore = Hex(0x4c'11'0b);
constexpr Rgb kTopEdge = Hex(0xc6'a8'8e);
constexpr Rgb kBackgroundTop = Hex(0xd2'cc'c9);
constexpr Rgb kBackgroundHigh = Hex(0xa3'a0'a0);
constexpr Rgb kBackgroundLow = Hex(0x74'70'6f);
constexpr Rgb kBackgroundFloor = Hex(0x98'97'9f);

struct RoundedBox {
    double left, top, right, bottom, radius;
};

// Signed distance to the box's outline: negative inside.
double DistanceTo(const RoundedBox& box, double x, double y) {
    const double halfWidth = (box.right - box.left) / 2;
    const double halfHeight = (box.bottom - box.top) / 2;
    const double qx = std::abs(x - (box.left + halfWidth)) - (halfWidth - box.radius);
    const double qy = std::abs(y - (box.top + halfHeight)) - (halfHeight - box.radius);
    const double ox = std::max(qx, 0.0);
    const double oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - box.radius;
}

struct Segment {
    double ax, ay, bx, by;
};

double DistanceTo(const Segment& s, double x, double y) {
    const double dx = s.bx - s.ax;
    const double dy = s.by - s.ay;
    const double lengthSquared = dx * dx + dy * dy;
    const double t = lengthSquared > 0 ? Clamp(((x - s.ax) * dx + (y - s.ay) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
    const double ex = x - (s.ax + t * dx);
    const double ey = y - (s.ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

double Luminance(Rgb c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

class TileScene {
public:
    explicit TileScene(const RuneTileDesign& design)
        : seed_(SeedOf(design.pictureName)),
          height_(design.height),
          // No two pieces of wood are quite alike.
          grain_(GrainFor(seed_,
                          (design.strokes.empty() ? kOdinLightness : 1.0) * (0.975 + 0.05 * HashUnit(5, 5, seed_)))) {
        auto jitter = [this](int k) { return HashUnit(k, 99, seed_); };
        tile_ = {1.0 + 0.15 * jitter(1), 1.0 + 0.1 * jitter(2), 34.2 + 0.5 * jitter(3), height_ - 1.4 - 0.5 * jitter(4),
                 4.2};
        face_ = {tile_.left + 1.4, tile_.top + 1.3, tile_.right - 1.7, tile_.bottom - 2.7, 3.2};
        shadow_ = {tile_.left + 0.7, tile_.top + 1.2, tile_.right + 0.7, tile_.bottom + 1.2, tile_.radius};
        PlaceGlyph(design);
    }

    Rgb operator()(double x, double y) const {
        if (DistanceTo(tile_, x, y) > 0)
            return Background(x, y);
        if (DistanceTo(face_, x, y) > 0)
            return Edge(x, y);
        return Paint(x, y, Face(x, y));
    }

    std::uint32_t seed() const { return seed_; }

private:
    void PlaceGlyph(const RuneTileDesign& design) {
        if (design.strokes.empty())
            return;
        // Where the brush met the pixel grid differs from tile to tile, as in any photograph.
        const double left = design.glyphLeft >= 0
                                ? design.glyphLeft
                                : std::floor(17.0 - design.glyphWidth / 2.0 + 0.5) + 0.25 * HashUnit(7, 7, seed_);
        const double top = std::floor((design.height - design.glyphHeight) * 0.42) + 0.25 * HashUnit(8, 8, seed_);
        // Centre lines keep the brush's widest radius inside the painted extent.
        constexpr double kInset = 1.2;
        const double width = design.glyphWidth - 2 * kInset;
        const double height = design.glyphHeight - 2 * kInset;
        auto at = [&](GlyphPoint p) { return std::pair{left + kInset + p.u * width, top + kInset + p.v * height}; };
        for (const GlyphStroke& stroke : design.strokes) {
            for (std::size_t i = 1; i < stroke.size(); ++i) {
                const auto [ax, ay] = at(stroke[i - 1]);
                const auto [bx, by] = at(stroke[i]);
                segments_.push_back({ax, ay, bx, by});
            }
        }
    }

    Rgb Background(double x, double y) const {
        Rgb colour = Mix(kBackgroundHigh, kBackgroundLow, SmoothStep(2.0, height_, y));
        colour = Mix(kBackgroundTop, colour, SmoothStep(0.3, 1.7, y));
        colour = Mix(colour, kBackgroundFloor, SmoothStep(height_ - 2.0, height_ - 0.6, y));
        colour = colour * (0.97 + 0.06 * ValueNoise(x * 0.3, y * 0.3, seed_ + 51));
        const double shade = 1.0 - SmoothStep(-0.8, 2.4, DistanceTo(shadow_, x, y));
        return colour * (1.0 - 0.42 * shade);
    }

    Rgb Edge(double x, double y) const {
        // Seen from a little above: a light top edge, dark sides and a dark lower edge.
        const double darkening = 1.1 - 0.26 * SmoothStep(face_.bottom, tile_.bottom, y);
        const Rgb side = EdgeWoodAt(grain_, x, y) * darkening;
        const Rgb top = Mix(FaceWoodAt(grain_, x, y), kTopEdge, 0.7);
        return Mix(top, side, SmoothStep(tile_.top + 0.9, tile_.top + 3.6, y));
    }

    Rgb Face(double x, double y) const {
        const double down = (y - face_.top) / (face_.bottom - face_.top);
        const double across = (x - face_.left) / (face_.right - face_.left);
        double light = 1.05 - 0.11 * down - 0.04 * across + 0.06 * (Fractal(x * 0.05, y * 0.05, seed_ + 41, 2) - 0.5);
        const double inside = -DistanceTo(face_, x, y);
        light *= 1.0 - 0.16 * (1.0 - SmoothStep(0.0, 2.2, inside));   // the rounded rim turns from the light
        light += 0.07 * (1.0 - SmoothStep(0.0, 1.8, y - face_.top));  // the upper rim catches it
        return FaceWoodAt(grain_, x, y) * light;
    }

    Rgb Paint(double x, double y, Rgb wood) const {
        if (segments_.empty())
            return wood;
        // A hand-held brush: the line wavers a little and its width swells and thins.
        const double px = x + 0.35 * (ValueNoise(y * 0.25, x * 0.1, seed_ + 31) - 0.5);
        const double py = y + 0.35 * (ValueNoise(x * 0.25, y * 0.1, seed_ + 32) - 0.5);
        double distance = 1e9;
        for (const Segment& segment : segments_)
            distance = std::min(distance, DistanceTo(segment, px, py));
        const double radius = 1.08 + 0.36 * (ValueNoise(x * 0.55, y * 0.55, seed_ + 33) - 0.5);
        const double inside = radius - distance;
        if (inside < -0.9)
            return wood;

        // Uneven paint: darker where it lies thick along the groove, thinner in patches.
        Rgb paint = kPaint * (0.74 + 0.46 * Fractal(x * 0.22, y * 0.22, seed_ + 34, 3));
        double coreDistance = 1e9;  // the groove's upper wall shades the paint below it
        for (const Segment& segment : segments_)
            coreDistance = std::min(coreDistance, DistanceTo(segment, px + 0.15, py + 0.3));
        const double core = 1.0 - SmoothStep(0.0, 0.9 * radius, coreDistance);
        paint = Mix(paint, kPaintCore, core * (0.45 + 0.5 * ValueNoise(x * 0.35, y * 0.35, seed_ + 36)));
        double lowerWallDistance = 1e9;  // while the lower wall catches the light
        for (const Segment& segment : segments_)
            lowerWallDistance = std::min(lowerWallDistance, DistanceTo(segment, px, py - 0.7));
        paint =
            paint * (1.0 + 0.22 * (1.0 - SmoothStep(0.0, 0.8, lowerWallDistance)) * SmoothStep(0.2, 0.9, coreDistance));
        paint = paint * (0.8 + 0.2 * Luminance(wood) / Luminance(kCommonWood));  // the grain shows through
        const double opacity = 0.84 + 0.16 * SmoothStep(0.2, 0.6, Fractal(x * 0.4, y * 0.4, seed_ + 35, 2));
        const double covered = SmoothStep(-0.15, 0.15, inside);
        const double soaked = 0.25 * (1.0 - SmoothStep(0.0, 0.9, -inside));  // paint drawn into the fibres
        return Mix(wood, paint, covered * opacity + (1.0 - covered) * soaked);
    }

    std::uint32_t seed_;
    int height_;
    WoodGrain grain_;
    RoundedBox tile_{};
    RoundedBox face_{};
    RoundedBox shadow_{};
    std::vector<Segment> segments_;
};

// A committed picture whose pixels are already these is left alone: PNG encoders of other releases
// write other bytes for the same pixels.
bool SaveUnlessSame(const QImage& image, const QString& path) {
    const QImage stored(path);
    return (!stored.isNull() && stored.convertToFormat(image.format()) == image) || image.save(path, "PNG");
}

}  // namespace

QImage DrawRuneTile(const RuneTileDesign& design) {
    const TileScene scene(design);
    Canvas canvas =
        RenderScene(kRuneTileWidth, design.height, kSupersample, [&scene](double x, double y) { return scene(x, y); });
    Soften(canvas, 0.2);
    AddSensorNoise(canvas, 2.0, scene.seed() + 61);
    return ToImage(canvas);
}

QImage DrawLargeRuneTile(const RuneTileDesign& design) {
    // The same scene, asked at eight times as many points; the camera's softness and sensor noise
    // are those of a camera with that many pixels.
    const TileScene scene(design);
    constexpr double kStep = 1.0 / kLargeTileScale;  // a power of two: the points are exact
    Canvas canvas = RenderScene(kRuneTileWidth * kLargeTileScale, design.height * kLargeTileScale, kLargeSupersample,
                                [&scene](double x, double y) { return scene(x * kStep, y * kStep); });
    Soften(canvas, 0.2);
    AddSensorNoise(canvas, 2.0, scene.seed() + 62);
    return ToImage(canvas);
}

bool WriteRuneTiles(const QString& folder) {
    const QDir runes(folder);
    const QDir large(runes.filePath(QString::fromLatin1(kLargeTileFolder)));
    if (!large.mkpath(QStringLiteral(".")))
        return false;
    for (const RuneTileDesign& design : RuneTileDesigns()) {
        const QString name = Latin1(design.pictureName);
        if (!SaveUnlessSame(DrawRuneTile(design), runes.filePath(name + QStringLiteral(".png"))) ||
            !WriteBaselineJpeg(large.filePath(name + QStringLiteral(".jpg")), DrawLargeRuneTile(design),
                               kLargeTileQuality))
            return false;
    }
    return true;
}

}  // namespace skaldra::artgen
