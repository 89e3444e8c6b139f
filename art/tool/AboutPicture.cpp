#include "AboutPicture.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "JpegFile.h"
#include "bridge/Latin1.h"
#include "core/Identity.h"

namespace skaldra::artgen {
namespace {

// Frame widths: top, left, bottom, right.
constexpr int kFrameTop = 5, kFrameLeft = 5, kFrameBottom = 6, kFrameRight = 3;
constexpr int kBandWidth = 6;

const QColor kFrame(0x33, 0x02, 0x31);
const QColor kBand(0x4C, 0x54, 0xD6);
const QColor kField(0xE1, 0xF8, 0xFA);
const QColor kBlotEdge(0x97, 0x87, 0xB5);
const QColor kBlotInside(0x71, 0x7A, 0xA5);
const QColor kHazeNear(0xA8, 0xC2, 0xC3);
const QColor kHazeFar(0xC4, 0xDE, 0xDF);
const QColor kSpeck(0xDC, 0xE4, 0xEE);
const QColor kCaption(0x0D, 0x16, 0x19);

// The blot's bounding box, in whole pixels.
constexpr double kBlotLeft = 44, kBlotTop = 69, kBlotWidth = 94, kBlotHeight = 93;

struct Rgb {
    double r, g, b;
};

Rgb Of(const QColor& colour) { return {double(colour.red()), double(colour.green()), double(colour.blue())}; }

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A ragged round outline: a few broad lobes and many small notches, fixed by a seeded generator
// so the picture is the same on every run. std::mt19937's raw output is the same everywhere.
class BlotOutline {
public:
    BlotOutline() {
        std::mt19937 random(0x5CA1D);
        auto unit = [&random] { return static_cast<double>(random()) / 4294967296.0; };
        for (int k = 2; k <= 31; ++k) {
            const double amplitude = k <= 5    ? 0.03 + 0.03 * unit()
                                     : k <= 12 ? 0.006 + 0.014 * unit()
                                               : 0.002 + 0.006 * unit();
            waves_.push_back({k, amplitude, 2 * std::numbers::pi * unit()});
        }
        // Fit the outline to its bounding box, one scale per axis.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (int i = 0; i < 3600; ++i) {
            const double angle = 2 * std::numbers::pi * i / 3600;
            const double radius = Radius(angle);
            minX = std::min(minX, radius * std::cos(angle));
            maxX = std::max(maxX, radius * std::cos(angle));
            minY = std::min(minY, radius * std::sin(angle));
            maxY = std::max(maxY, radius * std::sin(angle));
        }
        scaleX_ = kBlotWidth / (maxX - minX);
        scaleY_ = kBlotHeight / (maxY - minY);
        centreX_ = kBlotLeft - minX * scaleX_;
        centreY_ = kBlotTop - minY * scaleY_;
    }

    // How far inside the outline a point lies, in pixels; negative outside.
    double Depth(double x, double y) const {
        const double u = (x - centreX_) / scaleX_, v = (y - centreY_) / scaleY_;
        const double angle = std::atan2(v, u);
        return (Radius(angle) - std::hypot(u, v)) * (scaleX_ + scaleY_) / 2;
    }

private:
    struct Wave {
        int k;
        double amplitude, phase;
    };

    double Radius(double angle) const {
        double radius = 1;
        for (const Wave& wave : waves_)
            radius += wave.amplitude * std::sin(wave.k * angle + wave.phase);
        // Drawn back from the caption above it on the right.
        const double towardCaption = std::max(0.0, std::cos(angle + std::numbers::pi / 4));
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

// Soft mottling for the blot's wash: smoothly interpolated noise on a grid of cells, from an
// integer hash so it is the same on every machine.
double Mottle(double x, double y, double cell) {
    auto lattice = [](int i, int j) {
        std::uint32_t h = static_cast<std::uint32_t>(i) * 73856093u ^ static_cast<std::uint32_t>(j) * 19349663u;
        h ^= h >> 13;
        h *= 0x5BD1E995u;
        h ^= h >> 15;
        return static_cast<double>(h & 0xFFFF) / 65535.0 - 0.5;
    };
    const double u = x / cell, v = y / cell;
    const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
    const double fu = Smooth(u - i), fv = Smooth(v - j);
    const double top = lattice(i, j) + (lattice(i + 1, j) - lattice(i, j)) * fu;
    const double bottom = lattice(i, j + 1) + (lattice(i + 1, j + 1) - lattice(i, j + 1)) * fu;
    return top + (bottom - top) * fv;
}

// The blot with its haze, at one point of the field.
Rgb BlotColour(const BlotOutline& blot, double x, double y) {
    const double depth = blot.Depth(x, y);
    if (depth <= 0) {
        const double out = -depth;
        if (out < 2.5)
            return Mix(Of(kHazeNear), Of(kHazeFar), out / 2.5);
        return Mix(Of(kHazeFar), Of(kField), Smooth((out - 2.5) / 11));
    }
    Rgb colour = Mix(Of(kBlotEdge), Of(kBlotInside), Smooth((depth - 1) / 9));
    const double wash = 10 * Mottle(x, y, 9) + 5 * Mottle(x + 31, y + 17, 4);
    colour = {colour.r + wash, colour.g + wash, colour.b + wash * 0.8};
    for (const Speck& speck : kSpecks)
        if (std::hypot(x - speck.x, y - speck.y) < speck.radius)
            colour = Of(kSpeck);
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
