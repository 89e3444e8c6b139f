#include "AboutPicture.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "JpegFile.h"
#include "Noise.h"
#include "bridge/Latin1.h"
#include "core/Identity.h"

namespace skaldra::artgen {
namespace {

// Frame widths: top, left, bottom, right.
constexpr int kFrameTop = 5, kFrameLeft = 5, kFrameBottom = 6, kFrameRight = 3;
constexpr int kBandWidth = 6;

const QColor kFrame(0x33, 0x02, 0x31);
const QColor kBand(0x4C, 0x54, 0xD6);
const QColor kCaption(0x0D, 0x16, 0x19);
constexpr Rgb kField = Hex(0xE1'F8'FA);
constexpr Rgb kBlotEdge = Hex(0x97'87'B5);
constexpr Rgb kBlotInside = Hex(0x71'7A'A5);
constexpr Rgb kHazeNear = Hex(0xA8'C2'C3);
constexpr Rgb kHazeFar = Hex(0xC4'DE'DF);
constexpr Rgb kSpeck = Hex(0xDC'E4'EE);

// The blot's bounding box, in whole pixels.
constexpr double kBlotLeft = 44, kBlotTop = 69, kBlotWidth = 94, kBlotHeight = 93;

// A direction as the cosine and sine of its angle.
struct Direction {
    double c, s;
};

Direction operator*(Direction a, Direction b) { return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s}; }

Direction Towards(double x, double y) {
    const double length = std::sqrt(x * x + y * y);
    return length > 0 ? Direction{x / length, y / length} : Direction{1, 0};
}

// A ragged round outline: a few broad lobes and many small notches, fixed by a seeded generator
// so the picture is the same on every run. std::mt19937's raw output is the same everywhere, and
// the waves are summed with products of directions instead of sines, which libraries round each
// their own way.
class BlotOutline {
public:
    BlotOutline() {
        std::mt19937 random(0x5CA1D);
        auto unit = [&random] { return static_cast<double>(random()) / 4294967296.0; };
        for (int k = 2; k <= 31; ++k) {
            const double amplitude = k <= 5    ? 0.03 + 0.03 * unit()
                                     : k <= 12 ? 0.006 + 0.014 * unit()
                                               : 0.002 + 0.006 * unit();
            // A phase anywhere on the circle: a point on a half circle, on one side or the other.
            const double t = 2 * unit() - 1;
            const double side = unit() < 0.5 ? 1.0 : -1.0;
            waves_.push_back({k, amplitude, {side * (1 - t * t) / (1 + t * t), side * 2 * t / (1 + t * t)}});
        }
        // Fit the outline to its bounding box, one scale per axis, looking along directions all
        // round: to the points of a square's sides.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        constexpr int kSteps = 900;
        for (int i = 0; i < kSteps; ++i) {
            const double t = -1 + 2.0 * i / kSteps;
            for (const Direction d : {Towards(1, t), Towards(-t, 1), Towards(-1, -t), Towards(t, -1)}) {
                const double radius = Radius(d);
                minX = std::min(minX, radius * d.c);
                maxX = std::max(maxX, radius * d.c);
                minY = std::min(minY, radius * d.s);
                maxY = std::max(maxY, radius * d.s);
            }
        }
        scaleX_ = kBlotWidth / (maxX - minX);
        scaleY_ = kBlotHeight / (maxY - minY);
        centreX_ = kBlotLeft - minX * scaleX_;
        centreY_ = kBlotTop - minY * scaleY_;
    }

    // How far inside the outline a point lies, in pixels; negative outside.
    double Depth(double x, double y) const {
        const double u = (x - centreX_) / scaleX_, v = (y - centreY_) / scaleY_;
        return (Radius(Towards(u, v)) - std::sqrt(u * u + v * v)) * (scaleX_ + scaleY_) / 2;
    }

private:
    struct Wave {
        int k;
        double amplitude;
        Direction phase;
    };

    // The outline's distance from its centre in a direction: one plus each wave's sine of k times
    // the direction's angle plus its phase.
    double Radius(Direction d) const {
        double radius = 1;
        Direction power{1, 0};
        int k = 0;
        for (const Wave& wave : waves_) {
            while (k < wave.k) {
                power = power * d;
                ++k;
            }
            radius += wave.amplitude * (power * wave.phase).s;
        }
        // Drawn back from the caption above it on the right: the cosine of the angle to the
        // direction 45 degrees up to the right.
        constexpr double kHalfRoot2 = 0.70710678118654752;
        const double towardCaption = std::max(0.0, (d.c - d.s) * kHalfRoot2);
        return radius * (1 - 0.24 * towardCaption * towardCaption);
    }

    std::vector<Wave> waves_;
    double scaleX_ = 1, scaleY_ = 1, centreX_ = 0, centreY_ = 0;
};

struct Speck {
    double x, y, radius;
};

constexpr std::array<Speck, 6> kSpecks = {{
    {63.5, 98.5, 1.1},
    {101.5, 88.5, 0.8},
    {78.5, 131.5, 1.3},
    {112.5, 120.5, 0.9},
    {92.5, 108.5, 0.7},
    {70.5, 148.5, 0.8},
}};

// Soft mottling for the blot's wash, in cells of the given size; between -0.5 and 0.5.
double Mottle(double x, double y, double cell, std::uint32_t seed) {
    return ValueNoise(x / cell, y / cell, seed) - 0.5;
}

constexpr std::uint32_t kWashSeed = 0x5CA1D;

// The blot with its haze, at one point of the field.
Rgb BlotColour(const BlotOutline& blot, double x, double y) {
    const double depth = blot.Depth(x, y);
    if (depth <= 0) {
        const double out = -depth;
        if (out < 2.5)
            return Mix(kHazeNear, kHazeFar, out / 2.5);
        return Mix(kHazeFar, kField, SmoothStep(2.5, 13.5, out));
    }
    Rgb colour = Mix(kBlotEdge, kBlotInside, SmoothStep(1, 10, depth));
    const double wash = 10 * Mottle(x, y, 9, kWashSeed) + 5 * Mottle(x + 31, y + 17, 4, kWashSeed + 1);
    colour = {colour.r + wash, colour.g + wash, colour.b + wash * 0.8};
    for (const Speck& speck : kSpecks)
        if ((x - speck.x) * (x - speck.x) + (y - speck.y) * (y - speck.y) < speck.radius * speck.radius)
            colour = kSpeck;
    return colour;
}

void PaintBlot(QImage& image, QRect field) {
    const BlotOutline blot;
    constexpr int kSamples = 4;  // per axis, for soft edges
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x) {
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgb c = BlotColour(blot, x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            constexpr double n = kSamples * kSamples;
            image.setPixel(x, y,
                           qRgb(int(std::lround(sum.r / n)), int(std::lround(sum.g / n)), int(std::lround(sum.b / n))));
        }
}

// "The", then each word of the maker's name, on lines of their own centred on one axis; a
// registered sign, raised and smaller, follows the last word. The glyphs are taken from the font as
// outlines at the font's own design size, so no hinting or rasteriser of the font engine touches them.
bool PaintCaption(QPainter& painter, const QString& fontFile) {
    QRawFont font(fontFile, 2048);
    if (!font.isValid())
        return false;
    const double designUnits = font.unitsPerEm();
    constexpr double kEm = 24.4;  // capitals 16 px high
    constexpr double kAxis = 144;
    constexpr double kFirstBaseline = 36, kLineStep = 28;

    auto outline = [&](const QString& text, double em) {
        QPainterPath path;
        const QList<quint32> glyphs = font.glyphIndexesForString(text);
        const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
        double pen = 0;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            path.addPath(font.pathForGlyph(glyphs[i]).translated(pen, 0));
            pen += advances[i].x();
        }
        return std::pair{QTransform::fromScale(em / designUnits, em / designUnits).map(path), pen * em / designUnits};
    };

    const QString maker = Latin1(core::kMakerName);
    const QStringList words = (QStringLiteral("The ") + maker).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCaption);
    for (qsizetype line = 0; line < words.size(); ++line) {
        const auto [path, width] = outline(words[line], kEm);
        const double left = kAxis - width / 2, baseline = kFirstBaseline + kLineStep * double(line);
        painter.drawPath(path.translated(left, baseline));
        if (line == words.size() - 1) {
            const QPainterPath sign = outline(QStringLiteral("\u00AE"), kEm * 0.68).first;
            painter.drawPath(sign.translated(left + width + 0.5, baseline - 7));
        }
    }
    return true;
}

}  // namespace

QString CaptionFontFile() { return QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"); }

QImage DrawAboutPicture(const QString& fontFile) {
    QImage image(kAboutPictureWidth, kAboutPictureHeight, QImage::Format_RGB32);
    image.fill(kFrame);
    const QRect band = image.rect().adjusted(kFrameLeft, kFrameTop, -kFrameRight, -kFrameBottom);
    const QRect field = band.adjusted(kBandWidth, kBandWidth, -kBandWidth, -kBandWidth);
    {
        QPainter painter(&image);
        painter.fillRect(band, kBand);
    }
    PaintBlot(image, field);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(field);
    if (!PaintCaption(painter, fontFile))
        return {};
    return image;
}

bool WriteAboutPicture(const QString& folder) {
    const QImage picture = DrawAboutPicture(CaptionFontFile());
    const QDir about(folder);
    if (picture.isNull() || !about.mkpath(QStringLiteral(".")))
        return false;
    return WriteBaselineJpeg(about.filePath(QStringLiteral("AboutPicture.jpg")), picture, kAboutPictureQuality);
}

}  // namespace skaldra::artgen
