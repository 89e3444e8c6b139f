#include <QtTest>
#include <map>
#include <set>

#include "RedPaint.h"
#include "art/RunePictureSet.h"
#include "core/RuneCatalogue.h"

using namespace skaldra;
using test::IsPaint;
using test::PaintBounds;

namespace {

struct Expected {
    const char* name;
    int height;
    const char* uprightName;  // for a reversed picture, the picture it is turned from
};

// The 41 pictures with their heights, in rune order; each is 37 pixels wide.
const Expected kPictures[] = {
    {"Algiz", 55, nullptr},         {"Algiz_R", 55, "Algiz"},   {"Ansuz", 54, nullptr},
    {"Ansuz_R", 54, "Ansuz"},       {"Berkana", 57, nullptr},   {"Berkana_R", 57, "Berkana"},
    {"Dagaz", 56, nullptr},         {"Ehwaz", 54, nullptr},     {"Ehwaz_R", 54, "Ehwaz"},
    {"Eihwaz", 54, nullptr},        {"Fehu", 55, nullptr},      {"Fehu_R", 55, "Fehu"},
    {"Gebo", 55, nullptr},          {"Hagalaz", 56, nullptr},   {"Inguz", 56, nullptr},
    {"Isa", 59, nullptr},           {"Jera", 52, nullptr},      {"Kano", 57, nullptr},
    {"Kano_R", 57, "Kano"},         {"Laguz", 56, nullptr},     {"Laguz_R", 56, "Laguz"},
    {"Mannaz", 56, nullptr},        {"Mannaz_R", 56, "Mannaz"}, {"Nauthiz", 53, nullptr},
    {"Nauthiz_R", 53, "Nauthiz"},   {"Odin", 58, nullptr},      {"Othila", 56, nullptr},
    {"Othila_R", 56, "Othila"},     {"Perth", 58, nullptr},     {"Perth_R", 58, "Perth"},
    {"Raido", 56, nullptr},         {"Raido_R", 56, "Raido"},   {"Sowelu", 58, nullptr},
    {"Teiwaz", 54, nullptr},        {"Teiwaz_R", 54, "Teiwaz"}, {"Thurisaz", 57, nullptr},
    {"Thurisaz_R", 57, "Thurisaz"}, {"Uruz", 60, nullptr},      {"Uruz_R", 60, "Uruz"},
    {"Wunjo", 56, nullptr},         {"Wunjo_R", 56, "Wunjo"},
};

struct Range {
    int low, high;
    bool contains(int value) const { return value >= low && value <= high; }
};

// Mean colour of the middle of the face, a region that lies on the wood whichever way up.
QColor FaceAverage(const QImage& image) {
    long long red = 0, green = 0, blue = 0, count = 0;
    for (int y = 6; y < image.height() - 6; ++y) {
        for (int x = 6; x < 31; ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            ++count;
        }
    }
    return QColor(int(red / count), int(green / count), int(blue / count));
}

bool Within(const QColor& colour, QRgb low, QRgb high) {
    return colour.red() >= qRed(low) && colour.red() <= qRed(high) && colour.green() >= qGreen(low) &&
           colour.green() <= qGreen(high) && colour.blue() >= qBlue(low) && colour.blue() <= qBlue(high);
}

// Each block of factor × factor pixels of a large tile averaged into one pixel.
QImage Reduced(const QImage& large, int factor) {
    QImage small(large.width() / factor, large.height() / factor, QImage::Format_RGB32);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            int red = 0, green = 0, blue = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb pixel = large.pixel(x * factor + dx, y * factor + dy);
                    red += qRed(pixel);
                    green += qGreen(pixel);
                    blue += qBlue(pixel);
                }
            const int n = factor * factor;
            small.setPixel(x, y, qRgb((red + n / 2) / n, (green + n / 2) / n, (blue + n / 2) / n));
        }
    return small;
}

struct Difference {
    double mean = 0;  // over every channel of every pixel
    int worst = 0;    // the largest of one channel
};

Difference Compare(const QImage& a, const QImage& b) {
    Difference difference;
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (const int d : {qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))}) {
                sum += d;
                difference.worst = std::max(difference.worst, d);
            }
        }
    difference.mean = double(sum) / (3.0 * a.width() * a.height());
    return difference;
}

}  // namespace

class TestRunePictures : public QObject {
    Q_OBJECT

    std::unique_ptr<art::RunePictureSet> set;

    QImage picture(const char* name) const {
        return set->PictureFor(name).standard().toImage().convertToFormat(QImage::Format_ARGB32);
    }

private slots:
    void initTestCase() { set = std::make_unique<art::RunePictureSet>(); }

    void namesAreTheCataloguesPictureNames() {
        std::set<std::string> catalogue;
        for (const core::RuneEntry& entry : core::AllRunes()) {
            catalogue.emplace(entry.UprightPicture);
            if (entry.Reversible)
                catalogue.emplace(entry.ReversedPicture);
        }
        std::set<std::string> table;
        for (const Expected& expected : kPictures)
            table.emplace(expected.name);
        QCOMPARE(table.size(), std::size_t(41));
        QVERIFY(table == catalogue);
    }

    void eachPicture_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("uprightName");
        for (const Expected& expected : kPictures)
            QTest::newRow(expected.name) << expected.height << QString::fromLatin1(expected.uprightName);
    }

    void eachPicture() {
        QFETCH(int, height);
        QFETCH(QString, uprightName);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        const QImage image = picture(QTest::currentDataTag());
        const bool reversed = !uprightName.isEmpty();
        const bool blank = name == QStringLiteral("Odin");

        QCOMPARE(image.size(), QSize(37, height));
        QVERIFY(!set->PictureFor(QTest::currentDataTag()).standard().hasAlphaChannel());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(qAlpha(image.pixel(x, y)), 255);

        const QColor face = FaceAverage(image);
        if (blank)
            QVERIFY2(Within(face, 0xa6'7b'5b, 0xba'8f'6f), qPrintable(face.name()));  // lighter wood
        else
            QVERIFY2(Within(face, 0x84'4e'3b, 0x9a'69'4f), qPrintable(face.name()));

        const QRect glyph = PaintBounds(image);
        if (blank) {
            QVERIFY2(glyph.isEmpty(), "the blank rune carries no paint");
        } else {
            QVERIFY(!glyph.isEmpty());
            // Margins to the picture's edges; a reversed picture has them turned round.
            int left = glyph.left(), right = image.width() - 1 - glyph.right();
            int top = glyph.top(), bottom = image.height() - 1 - glyph.bottom();
            if (reversed) {
                std::swap(left, right);
                std::swap(top, bottom);
            }
            const QString where = QStringLiteral("glyph at %1,%2 %3x%4")
                                      .arg(glyph.x())
                                      .arg(glyph.y())
                                      .arg(glyph.width())
                                      .arg(glyph.height());
            const bool isa = name == QStringLiteral("Isa");  // its own columns: see isaStandsInColumns19To21
            const bool inguz = name == QStringLiteral("Inguz");
            if (!isa) {
                QVERIFY2((Range{4, 10}.contains(left)), qPrintable(where));
                QVERIFY2((Range{7, 14}.contains(right)), qPrintable(where));
            }
            QVERIFY2((Range{5, 14}.contains(top)), qPrintable(where));
            QVERIFY2((Range{7, 16}.contains(bottom)), qPrintable(where));
            QVERIFY2((isa ? Range{3, 3} : Range{14, 24}).contains(glyph.width()), qPrintable(where));
            QVERIFY2((inguz ? Range{41, 43} : Range{27, 37}).contains(glyph.height()), qPrintable(where));
        }

        if (reversed) {
            // Turned through 180 degrees as a whole: tile, shadow and glyph together.
            const QImage upright = picture(qPrintable(uprightName));
            QCOMPARE(upright.size(), image.size());
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    QCOMPARE(image.pixel(x, y), upright.pixel(image.width() - 1 - x, image.height() - 1 - y));
        }
    }

    // The tile is lit from above: its light top edge and dark lower edge swap places when turned.
    void largeTileReducedIsThePicture_data() { eachPicture_data(); }

    // The large tile is the same drawing as the picture, so that a box shows the same tile whatever
    // its size: reduced to the picture's size it gives the picture again, but for the finer sampling
    // of its brush edges and grain and its own sensor noise. A reversed tile must be turned as its
    // picture is.
    void largeTileReducedIsThePicture() {
        QFETCH(int, height);
        const QImage large = set->PictureFor(QTest::currentDataTag()).large();
        QCOMPARE(large.size(), QSize(37 * 8, height * 8));
        const Difference difference = Compare(Reduced(large, 8), picture(QTest::currentDataTag()));
        // Today at most a mean of 1.4 levels and 14 levels at worst; a tile drawn apart or turned
        // otherwise is tens of levels out along its edges.
        QVERIFY2(difference.mean <= 2.0 && difference.worst <= 20,
                 qPrintable(QStringLiteral("mean %1, worst %2").arg(difference.mean).arg(difference.worst)));
    }

    // A box with more pixels than the picture shows the large tile reduced to its own pixels, as
    // the JPEG decoder reduces it: the same tile as smoothing the whole large tile down gives, and the
    // same tile, the same way up, as the picture stretched. The sizes are the main
    // window's boxes inside their line at 96, 120, 144 and 192 dpi and the report's at 96 and 120.
    void largeTileReducedToABox_data() { eachPicture_data(); }
    void largeTileReducedToABox() {
        const art::RunePicture& picture = set->PictureFor(QTest::currentDataTag());
        const QImage large = picture.large();
        const QImage standard = picture.standard().toImage();
        for (const QSize size :
             {QSize(47, 71), QSize(59, 89), QSize(71, 107), QSize(96, 144), QSize(65, 81), QSize(81, 101)}) {
            const QImage reduced = picture.largeReducedTo(size);
            QCOMPARE(reduced.size(), size);
            const auto stretched = [size](const QImage& image) {
                return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB32);
            };
            const Difference fromLarge = Compare(reduced, stretched(large));
            const Difference fromStandard = Compare(reduced, stretched(standard));
            const QString seen = QStringLiteral("%1x%2: a mean of %3 levels from the large tile, %4 from the picture")
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(fromLarge.mean)
                                     .arg(fromStandard.mean);
            // Today at most 1.4 and 5.1 levels; turned the wrong way, a tile is more than 20 levels
            // from the picture.
            QVERIFY2(fromLarge.mean <= 2.0 && fromStandard.mean <= 8.0, qPrintable(seen));
        }
    }

    void lowerEdgeIsDarkAndLiesAtTheTopWhenReversed_data() {
        QTest::addColumn<bool>("reversed");
        QTest::newRow("Raido") << false;
        QTest::newRow("Raido_R") << true;
    }

    void lowerEdgeIsDarkAndLiesAtTheTopWhenReversed() {
        QFETCH(bool, reversed);
        const QImage image = picture(QTest::currentDataTag());
        auto rowLightness = [&image](int y) {
            int sum = 0;
            for (int x = 8; x < 29; ++x)
                sum += qGray(image.pixel(x, y));
            return sum / 21;
        };
        const int firstTileRow = reversed ? image.height() - 2 : 1;
        const int bandRow = reversed ? 2 : image.height() - 3;
        QVERIFY(rowLightness(firstTileRow) > rowLightness(image.height() / 2));
        QVERIFY(rowLightness(bandRow) < rowLightness(image.height() / 2) - 25);
    }

    // Kano is an angle: where its rows of paint lie furthest out shows which way it points.
    void kanoPoints_data() {
        QTest::addColumn<bool>("pointsRight");
        QTest::newRow("Kano") << false;
        QTest::newRow("Kano_R") << true;
    }

    void kanoPoints() {
        QFETCH(bool, pointsRight);
        const QImage image = picture(QTest::currentDataTag());
        const QRect glyph = PaintBounds(image);
        auto meanPaintX = [&image](int y) {
            int sum = 0, count = 0;
            for (int x = 0; x < image.width(); ++x)
                if (IsPaint(image.pixel(x, y)))
                    sum += x, ++count;
            return count ? double(sum) / count : -1.0;
        };
        const double middle = meanPaintX(glyph.center().y());
        const double nearTop = meanPaintX(glyph.top() + 2);
        const double nearBottom = meanPaintX(glyph.bottom() - 2);
        QVERIFY(middle >= 0 && nearTop >= 0 && nearBottom >= 0);
        if (pointsRight) {
            QVERIFY(middle > nearTop + 8 && middle > nearBottom + 8);
        } else {
            QVERIFY(middle < nearTop - 8 && middle < nearBottom - 8);
        }
    }

    // The bar of Nauthiz slants down to the right both ways up; turning moves where it crosses.
    void nauthizBar_data() {
        QTest::addColumn<double>("crossingDown");
        QTest::newRow("Nauthiz") << 0.30;
        QTest::newRow("Nauthiz_R") << 0.70;
    }

    void nauthizBar() {
        QFETCH(double, crossingDown);
        const QImage image = picture(QTest::currentDataTag());
        const QRect glyph = PaintBounds(image);

        std::map<int, int> paintInColumn;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (IsPaint(image.pixel(x, y)))
                    ++paintInColumn[x];
        const int stave = std::max_element(paintInColumn.begin(), paintInColumn.end(), [](auto a, auto b) {
                              return a.second < b.second;
                          })->first;
        QVERIFY(paintInColumn[stave] >= glyph.height() - 4);  // the stave runs the glyph's height

        auto meanBarY = [&](int fromX, int toX) {
            int sum = 0, count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = fromX; x <= toX; ++x)
                    if (IsPaint(image.pixel(x, y)))
                        sum += y, ++count;
            return count ? double(sum) / count : -1.0;
        };
        const double leftArm = meanBarY(glyph.left(), stave - 3);
        const double rightArm = meanBarY(stave + 3, glyph.right());
        QVERIFY(leftArm >= 0 && rightArm >= 0);
        QVERIFY2(rightArm > leftArm + 1.5, "the bar slants down to the right");
        const double crossing = ((leftArm + rightArm) / 2 + 0.5 - glyph.top()) / glyph.height();
        QVERIFY2(qAbs(crossing - crossingDown) < 0.06, qPrintable(QString::number(crossing)));
    }

    void isaStandsInColumns19To21() {
        const QRect glyph = PaintBounds(picture("Isa"));
        QCOMPARE(glyph.left(), 19);
        QCOMPARE(glyph.right(), 21);
    }

    void inguzIsTheTallestGlyph() {
        const int inguz = PaintBounds(picture("Inguz")).height();
        for (const Expected& expected : kPictures) {
            if (QByteArray(expected.name) != "Inguz")
                QVERIFY2(PaintBounds(picture(expected.name)).height() < inguz, expected.name);
        }
    }
};

QTEST_MAIN(TestRunePictures)
#include "tst_runepictures.moc"
