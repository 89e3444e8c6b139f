#include "Icons.h"

#include <QDir>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>

#include "IcoFile.h"

namespace skaldra::artgen {
namespace {

// Shapes are designed on the 32-pixel grid and scaled to the size drawn; a pixel belongs to a
// shape when its centre does.
using Mask = std::vector<bool>;

class Grid {
public:
    explicit Grid(int size) : size_(size), scale_(size / 32.0) {}

    int size() const { return size_; }

    Mask Fill(const QPainterPath& design) const {
        const QPainterPath path = QTransform::fromScale(scale_, scale_).map(design);
        return Where([&](int x, int y) { return path.contains(QPointF(x + 0.5, y + 0.5)); });
    }

    Mask Where(const std::function<bool(int, int)>& test) const {
        Mask mask(static_cast<std::size_t>(size_ * size_), false);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x)
                mask[At(x, y)] = test(x, y);
        return mask;
    }

    bool In(const Mask& mask, int x, int y) const {
        return x >= 0 && y >= 0 && x < size_ && y < size_ && mask[At(x, y)];
    }

    // The pixels of the shape that touch its outside, side by side.
    Mask Edge(const Mask& shape) const { return Edge(shape, 1); }

    // The pixels of the shape whose centres lie within `width` pixels of a centre outside it: one
    // pixel's width is the pixels that touch the outside side by side. Whole numbers only, so the
    // same pixels on every machine.
    Mask Edge(const Mask& shape, int width) const {
        return Where([&](int x, int y) {
            if (!In(shape, x, y))
                return false;
            for (int dy = -width; dy <= width; ++dy)
                for (int dx = -width; dx <= width; ++dx)
                    if (dx * dx + dy * dy <= width * width && !In(shape, x + dx, y + dy))
                        return true;
            return false;
        });
    }

    Mask Minus(const Mask& a, const Mask& b) const {
        return Where([&](int x, int y) { return In(a, x, y) && !In(b, x, y); });
    }

    void Paint(IconImage& image, const Mask& mask, Vga colour) const {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x)
                if (mask[At(x, y)])
                    image.set(x, y, colour);
    }

    // Design coordinates of a pixel's centre.
    QPointF Centre(int x, int y) const { return {(x + 0.5) / scale_, (y + 0.5) / scale_}; }

private:
    std::size_t At(int x, int y) const { return static_cast<std::size_t>(y * size_ + x); }

    int size_;
    double scale_;
};

// Length of a vector with a correctly rounded square root, the same on every machine.
double Distance(QPointF d) { return std::sqrt(d.x() * d.x() + d.y() * d.y()); }

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath Disc(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A straight stroke of whole pixels between two design points.
void Line(IconImage& image, const Grid& grid, QPointF from, QPointF to, Vga colour) {
    const double scale = grid.size() / 32.0;
    const int x0 = static_cast<int>(std::floor(from.x() * scale)), y0 = static_cast<int>(std::floor(from.y() * scale));
    const int x1 = static_cast<int>(std::floor(to.x() * scale)), y1 = static_cast<int>(std::floor(to.y() * scale));
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
        image.set(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)),
                  colour);
    }
}

// A picture drawn by hand, one string per row: '.' transparent, K black, N navy, O olive, G grey,
// S silver, B blue, Y yellow, W white.
IconImage FromRows(std::initializer_list<const char*> rows) {
    IconImage image(static_cast<int>(rows.size()));
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; row[x] != '\0'; ++x) {
            switch (row[x]) {
            case 'K': image.set(x, y, Vga::Black); break;
            case 'N': image.set(x, y, Vga::Navy); break;
            case 'O': image.set(x, y, Vga::Olive); break;
            case 'G': image.set(x, y, Vga::Grey); break;
            case 'S': image.set(x, y, Vga::Silver); break;
            case 'B': image.set(x, y, Vga::Blue); break;
            case 'Y': image.set(x, y, Vga::Yellow); break;
            case 'W': image.set(x, y, Vga::White); break;
            default: break;
            }
        }
        ++y;
    }
    return image;
}

}  // namespace

IconImage BoltIcon(int size) {
    const Grid grid(size);
    // Broad at the top right, one zigzag step a little below the middle, a point at the lower left.
    const Mask body = grid.Fill(Polygon({{14, 0}, {30, 0}, {19.5, 16}, {26.5, 16}, {2, 31}, {13, 19}, {6.5, 19}}));
    // The outline and the shading are a pixel wide at 32 pixels, and as wide in proportion at
    // every larger size.
    const int width = std::max(1, size / 32);
    const Mask outline = grid.Edge(body, width);
    const Mask inside = grid.Minus(body, outline);
    const Mask shading = grid.Where([&](int x, int y) {
        if (!grid.In(inside, x, y))
            return false;
        for (int step = 1; step <= width; ++step)
            if (grid.In(outline, x + step, y))
                return true;
        return false;
    });

    IconImage icon(size);
    grid.Paint(icon, inside, Vga::Yellow);
    grid.Paint(icon, shading, Vga::Olive);
    grid.Paint(icon, outline, Vga::Black);
    return icon;
}

IconImage BulbIcon(int size) {
    // At 16 pixels the glass, its filament and the rays need placing by hand.
    if (size == 16)
        return FromRows({
            "K....KKKKKK....K",
            ".K..KWYYYYYK..K.",
            "...KWYYYYYYYK...",
            "...KWYYYYYYYK...",
            "...KWYYGGYYYK...",
            "KK.KWYGYYGYYK.KK",
            "...KWYGYYGYYK...",
            "....KYGYYGYK....",
            ".....KGYYGK.....",
            "..K..KGYYGK..K..",
            ".K...KSSSSK...K.",
            ".....KGGGGK.....",
            ".....KSSSSK.....",
            ".....KGGGGK.....",
            "......KGGK......",
            ".......KK.......",
        });
    const Grid grid(size);
    const QPointF centre(16, 11.5);
    const double radius = 8.5;
    const QPainterPath glassShape = Disc(centre, radius).united(Polygon({{10.5, 16}, {21.5, 16}, {20, 22}, {12, 22}}));
    const Mask glassAll = grid.Fill(glassShape);
    const Mask baseAll = grid.Fill(Polygon({{12, 22}, {20, 22}, {20, 28}, {18.5, 29.5}, {13.5, 29.5}, {12, 28}}));
    const Mask bulb = grid.Where([&](int x, int y) { return grid.In(glassAll, x, y) || grid.In(baseAll, x, y); });
    const Mask outline = grid.Edge(bulb);

    IconImage icon(size);
    grid.Paint(icon, grid.Minus(glassAll, outline), Vga::Yellow);
    grid.Paint(icon, grid.Minus(baseAll, outline), Vga::Silver);
    // Screw threads across the base.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QPointF p = grid.Centre(x, y);
            if (grid.In(baseAll, x, y) && !grid.In(outline, x, y) && (static_cast<int>(p.y()) - 22) % 2 == 1)
                icon.set(x, y, Vga::Grey);
        }
    // A highlight down the left of the glass, from 40 degrees below its left-hand point to 20 above.
    constexpr double kTan40 = 0.83909963117728, kTan20 = 0.36397023426620;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QPointF d = grid.Centre(x, y) - centre;
            const double distance = Distance(d);
            const bool leftSide = d.x() < 0 && d.y() < -kTan40 * d.x() && -d.y() < -kTan20 * d.x();
            if (grid.In(glassAll, x, y) && !grid.In(outline, x, y) && distance > radius - 3.2 &&
                distance < radius - 1 && leftSide)
                icon.set(x, y, Vga::White);
        }
    // The filament: two posts and a zigzag between them.
    Line(icon, grid, {14, 21}, {14, 15}, Vga::Grey);
    Line(icon, grid, {18, 21}, {18, 15}, Vga::Grey);
    Line(icon, grid, {14, 14}, {15, 12}, Vga::Grey);
    Line(icon, grid, {16, 13}, {16, 13}, Vga::Grey);
    Line(icon, grid, {17, 12}, {18, 14}, Vga::Grey);
    grid.Paint(icon, outline, Vga::Black);

    // Six short rays.
    Line(icon, grid, {3, 2}, {6, 5}, Vga::Black);
    Line(icon, grid, {28, 2}, {25, 5}, Vga::Black);
    Line(icon, grid, {0, 11}, {4, 11}, Vga::Black);
    Line(icon, grid, {27, 11}, {31, 11}, Vga::Black);
    Line(icon, grid, {3, 21}, {6, 18}, Vga::Black);
    Line(icon, grid, {28, 21}, {25, 18}, Vga::Black);
    return icon;
}

IconImage EyeIcon(int size) {
    if (size == 16)
        return FromRows({
            "................",
            ".....KKKKKK.....",
            "...KK......KK...",
            "................",
            "...K..K..K..K...",
            "....KKKKKKKK....",
            "..KKWWNNNNWWKK..",
            ".KWWWNNNNWNWWWK.",
            "KWWWWNNNNNNWWWWK",
            "KSWWWBNNNNNWWWSK",
            ".KSWWBBNNNNWWSK.",
            "..KSSWBBNNWSSK..",
            "...KGSSSSSSGK...",
            "....KKGGGGKK....",
            "......KKKK......",
            "................",
        });
    const Grid grid(size);
    // The lids are two arcs meeting at the corners of the eye.
    const QPointF upperLid(16, 26.01);
    const double upperRadius = 17.01;
    const Mask eye = grid.Fill(Disc(upperLid, upperRadius).intersected(Disc({16, 7.98}, 19.02)));
    const Mask outline = grid.Edge(eye);
    const Mask ball = grid.Minus(eye, outline);
    const QPointF irisCentre(16, 18);
    const double irisRadius = 6.5;
    const Mask iris = grid.Fill(Disc(irisCentre, irisRadius));

    IconImage icon(size);
    grid.Paint(icon, ball, Vga::White);
    // Shading just above the lower lid.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!grid.In(ball, x, y))
                continue;
            const QPointF d = grid.Centre(x, y) - QPointF(16, 7.98);
            const double fromLid = 19.02 - Distance(d);
            if (fromLid < 1.2)
                icon.set(x, y, Vga::Grey);
            else if (fromLid < 2.6)
                icon.set(x, y, Vga::Silver);
        }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!grid.In(iris, x, y) || !grid.In(ball, x, y))
                continue;
            const QPointF d = grid.Centre(x, y) - irisCentre;
            const bool lowerLeftRim = Distance(d) > irisRadius - 1.6 && d.y() - d.x() > irisRadius * 0.9;
            icon.set(x, y, lowerLeftRim ? Vga::Blue : Vga::Navy);
        }
    // The glint at the iris's upper right.
    grid.Paint(icon, grid.Fill(Polygon({{17.2, 14}, {20, 14}, {20, 16.8}, {17.2, 16.8}})), Vga::White);
    grid.Paint(icon, outline, Vga::Black);

    // The brow arc, and short lashes standing out from the upper lid.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QPointF p = grid.Centre(x, y);
            const double distance = Distance(p - QPointF(16, 30));
            if (distance > 27.4 && distance < 29.2 && p.x() > 6.5 && p.x() < 25.5)
                icon.set(x, y, Vga::Black);
        }
    for (const double x : {5.5, 10.5, 16.0, 21.5, 26.5}) {
        const QPointF lid(x, upperLid.y() - std::sqrt(upperRadius * upperRadius - (x - 16) * (x - 16)));
        const QPointF outward = (lid - upperLid) / upperRadius;
        Line(icon, grid, lid + outward * 0.8, lid + outward * 3.2, Vga::Black);
    }
    return icon;
}

IconImage TickIcon(int size) {
    const Grid grid(size);
    // Thin at its top end, about four pixels thick at its lower corner.
    const Mask tick = grid.Fill(Polygon({{4, 15.5}, {11.5, 23.5}, {29, 2.5}, {30.5, 3.5}, {12, 28}, {2, 18.5}}));
    IconImage icon(size);
    grid.Paint(icon, tick, Vga::Black);
    // At 16 pixels one grey pixel softens the notch where the strokes meet.
    if (size == 16)
        icon.set(6, 10, Vga::Grey);
    return icon;
}

IconImage DesktopBoltIcon(int size) { return BoltIcon(size); }

bool WriteIcons(const QString& folder) {
    const QDir icons(folder);
    if (!icons.mkpath(QStringLiteral(".")))
        return false;
    const std::pair<const char*, IconImage (*)(int)> windowIcons[] = {
        {"BoltIcon", BoltIcon}, {"BulbIcon", BulbIcon}, {"EyeIcon", EyeIcon}, {"TickIcon", TickIcon}};
    for (const auto& [name, draw] : windowIcons)
        if (!WriteIco(icons.filePath(QString::fromLatin1(name) + QStringLiteral(".ico")), {draw(32), draw(16)}))
            return false;

    for (const int size : kDesktopIconSizes) {
        const QString folderName = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        if (!icons.mkpath(folderName) ||
            !DesktopBoltIcon(size).toImage().save(icons.filePath(folderName + QStringLiteral("/skaldra.png")), "PNG"))
            return false;
    }
    return true;
}

}  // namespace skaldra::artgen
