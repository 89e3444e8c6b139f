// The artwork as the program carries it: icons with both their images, and the About picture
// drawn to its description.
#include <QFile>
#include <QImageReader>
#include <QtTest>

#include "art/Artwork.h"

using namespace skaldra;

namespace {

// The largest difference in a single channel, alpha left out: (0x33, 0x02, 0x31) against (0x38,
// 0x02, 0x2F) gives 5, not the sum 7.
int Distance(QRgb a, QRgb b) {
    return std::max<int>({qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
}

// JPEG keeps colours close, not exact.
constexpr int kJpegTolerance = 10;

// Two of these colours differ by at least 164 in some channel, so a match within the JPEG
// tolerance cannot take one for another.
const QRgb kFrame = qRgb(0x33, 0x02, 0x31);
const QRgb kBand = qRgb(0x4C, 0x54, 0xD6);
const QRgb kField = qRgb(0xE1, 0xF8, 0xFA);

// The frame and band colours pass this test too (kBand has red 0x4C, and blue 0x82 above green),
// so a search for the blot must stay inside the field.
bool IsBlot(QRgb c) { return qRed(c) < 0xA8 && qBlue(c) - qGreen(c) > 0x18; }
// Dark in all three channels. kFrame passes as well, its largest channel being 0x33, so the frame
// must be kept out of the search.
bool IsCaption(QRgb c) { return std::max<int>({qRed(c), qGreen(c), qBlue(c)}) < 0x60; }

// Grows a rectangle by one 1x1 square per matching pixel; it stays empty when nothing matches. The
// area must lie inside the image. QRect's right() and bottom() are the last pixels within, hence
// the <= in both loops.
QRect Bounds(const QImage& image, QRect within, bool (*test)(QRgb)) {
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (test(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

}  // namespace

class TestArtwork : public QObject {
    Q_OBJECT

    QImage picture;

private slots:
    // Qt Test runs this before the other tests, so the picture is there for each that reads it.
    void initTestCase() { picture = art::AboutPicture().toImage(); }

    void iconsHoldBothImages_data() {
        QTest::addColumn<QIcon>("icon");
        QTest::newRow("bolt") << art::BoltIcon();
        QTest::newRow("bulb") << art::BulbIcon();
        QTest::newRow("eye") << art::EyeIcon();
        QTest::newRow("tick") << art::TickIcon();
    }

    void iconsHoldBothImages() {
        QFETCH(QIcon, icon);
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY2(sizes.contains(QSize(32, 32)) && sizes.contains(QSize(16, 16)), qPrintable(QDebug::toString(sizes)));
        // Transparent corners show what lies beneath.
        const QImage large = icon.pixmap(QSize(32, 32), 1.0).toImage();
        // An icon may hand back a smaller pixmap than was asked for, so the size is settled before
        // the corner pixels are read.
        QCOMPARE(large.size(), QSize(32, 32));
        // Two opaque corners sum to 2 * 255 = 510; anything less means that at least one bottom
        // corner lets something through.
        QCOMPARE(qAlpha(large.pixel(0, 31)) + qAlpha(large.pixel(31, 31)) < 510, true);
    }

    // The program shows the committed pictures' own pixels. A window system is handed each image of
    // a window's icon as X11 asks for it (_NET_WM_ICON): every size the icon has, at the program's
    // own device pixel ratio, which is 1 as it lays its windows out in the screen's pixels. Each must
    // be the icon file's image as it is, never a smoothed copy of another.
    void iconsAndPictureAreTheCommittedFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QIcon>("icon");
        QTest::newRow("bolt") << "icons/BoltIcon.ico" << art::BoltIcon();
        QTest::newRow("bulb") << "icons/BulbIcon.ico" << art::BulbIcon();
        QTest::newRow("eye") << "icons/EyeIcon.ico" << art::EyeIcon();
        QTest::newRow("tick") << "icons/TickIcon.ico" << art::TickIcon();
        QTest::newRow("about picture") << "about/AboutPicture.jpg" << QIcon();
    }

    void iconsAndPictureAreTheCommittedFiles() {
        QFETCH(QString, file);
        QFETCH(QIcon, icon);
        QImageReader reader(QStringLiteral(SKALDRA_ART_DIR "/") + file);
        QList<QImage> committed;
        do {
            committed.append(reader.read().convertToFormat(QImage::Format_ARGB32));
            QVERIFY2(!committed.back().isNull(), qPrintable(reader.errorString()));
        } while (reader.jumpToNextImage());
        if (icon.isNull()) {
            QCOMPARE(committed.size(), 1);
            QCOMPARE(art::AboutPicture().toImage().convertToFormat(QImage::Format_ARGB32), committed.front());
            return;
        }
        QList<QImage> handed;
        for (const QSize& size : icon.availableSizes())
            handed.append(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(handed.size(), committed.size());
        for (qsizetype i = 0; i < handed.size(); ++i) {
            QCOMPARE(handed[i].size(), committed[i].size());
            QCOMPARE(handed[i], committed[i]);
        }
    }

    void aboutPictureIsBaselineJpegOfItsSize() {
        QFile file(QStringLiteral(SKALDRA_ART_DIR "/about/AboutPicture.jpg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray jpeg = file.readAll();
        QVERIFY(jpeg.startsWith("\xFF\xD8"));
        // Walk the marker segments up to the first scan: the frame must be baseline (SOF0).
        QList<int> frames;
        // Starts after the two-byte start marker. Each pass needs four bytes: 0xFF, the marker
        // code and a two-byte length.
        for (qsizetype at = 2; at + 4 <= jpeg.size();) {
            QCOMPARE(static_cast<quint8>(jpeg[at]), quint8(0xFF));
            const int marker = static_cast<quint8>(jpeg[at + 1]);
            // Compressed data follows the scan header and carries no segment lengths, so the walk
            // cannot go on past it.
            if (marker == 0xDA)
                break;
            // Codes 0xC0 to 0xCF begin a frame, except 0xC4 (Huffman tables), 0xC8 (reserved) and
            // 0xCC (arithmetic coding conditions).
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
                frames.append(marker);
            // The big-endian length counts its own two bytes but not the marker's two: length
            // bytes 00 10 mean 16, so the walk moves on by 18.
            at += 2 + (static_cast<quint8>(jpeg[at + 2]) << 8 | static_cast<quint8>(jpeg[at + 3]));
        }
        // Exactly one frame header, and a baseline one: a walk that found none fails here too.
        QCOMPARE(frames, QList<int>{0xC0});
        QCOMPARE(picture.size(), QSize(212, 215));
    }

    void frameAndBand_data() {
        QTest::addColumn<QPoint>("outer");  // the last frame pixel
        QTest::addColumn<QPoint>("step");   // inwards
        // Coordinates count from 0, so a last frame pixel at y = 4 means 5 pixels of frame; at the
        // bottom, 209 to 214 makes 6, and at the right, 209 to 211 makes 3.
        QTest::newRow("top") << QPoint(100, 4) << QPoint(0, 1);
        QTest::newRow("left") << QPoint(4, 100) << QPoint(1, 0);
        QTest::newRow("bottom") << QPoint(100, 215 - 6) << QPoint(0, -1);
        QTest::newRow("right") << QPoint(212 - 3, 100) << QPoint(-1, 0);
    }

    // Frame 5, 5, 6 and 3 pixels wide, then six pixels of band, then the field.
    void frameAndBand() {
        QFETCH(QPoint, outer);
        QFETCH(QPoint, step);
        // Steps back outwards to the picture's border. One coordinate stays at 100, so the moving
        // one ends the loop: the right row goes from x = 209 to 211.
        QPoint edge = outer;
        while (edge.x() > 0 && edge.y() > 0 && edge.x() < 211 && edge.y() < 214)
            edge -= step;
        for (QPoint p = edge; p != outer + step; p += step)
            QVERIFY2(Distance(picture.pixel(p), kFrame) <= kJpegTolerance, qPrintable(QDebug::toString(p)));
        for (int i = 1; i <= 6; ++i)
            QVERIFY2(Distance(picture.pixel(outer + step * i), kBand) <= kJpegTolerance,
                     qPrintable(QDebug::toString(outer + step * i)));
        // The seventh step is the first pixel past the band: from y = 4 at the top that is y = 11,
        // where the field begins.
        QVERIFY(Distance(picture.pixel(outer + step * 7), kField) <= kJpegTolerance);
    }

    void blotWithHazeAndSpecks() {
        // x and y both run from 11 to 202, which leaves out the frame and band that IsBlot would
        // also match.
        const QRect field(11, 11, 212 - 11 - 9, 215 - 11 - 12);
        const QRect blot = Bounds(picture, field, IsBlot);
        QCOMPARE(blot, QRect(QPoint(44, 69), QPoint(137, 161)));

        // Violet at its edge, slate blue within.
        const int row = 115;
        // The row is the middle of the blot's height, (69 + 161) / 2. The bounds' left edge may
        // come from another row, so the walk finds where the blot starts on this one.
        int left = blot.left();
        while (!IsBlot(picture.pixel(left, row)))
            ++left;
        QVERIFY(Distance(picture.pixel(left + 1, row), qRgb(0x97, 0x87, 0xB5)) <= 24);
        QVERIFY(Distance(picture.pixel(blot.center()), qRgb(0x71, 0x7A, 0xA5)) <= 24);

        // A grey-green haze outside it, fading into the field.
        const QRgb haze = picture.pixel(left - 2, row);
        // The plain field is greener than red as well (0xF8 against 0xE1), so the distance from
        // kField is what shows there is haze.
        QVERIFY(qGreen(haze) > qRed(haze) && Distance(haze, kField) > 16);
        QVERIFY(Distance(picture.pixel(left - 16, row), kField) <= 6);

        // Counts light pixels that have blot two pixels away on both sides. The blot's own colours
        // have a grey value of about 147 at the edge and 125 within, well under 170.
        int specks = 0;
        for (int y = blot.top(); y <= blot.bottom(); ++y)
            for (int x = blot.left(); x <= blot.right(); ++x)
                specks += IsBlot(picture.pixel(x - 2, y)) && IsBlot(picture.pixel(x + 2, y)) &&
                          qGray(picture.pixel(x, y)) > 170;
        QVERIFY2(specks >= 3, qPrintable(QString::number(specks)));
    }

    void captionInUpperRight() {
        const QRect field(11, 11, 212 - 11 - 9, 215 - 11 - 12);
        const QRect caption = Bounds(picture, field, IsCaption);
        // The bounds leave a few pixels of play around the caption's edges; its bottom has only an
        // upper limit.
        QVERIFY2(caption.left() >= 100 && caption.left() <= 103 && caption.right() >= 195 && caption.right() <= 199 &&
                     caption.top() >= 18 && caption.top() <= 20 && caption.bottom() <= 96,
                 qPrintable(QDebug::toString(caption)));
        // Three lines with the gaps between them empty of ink.
        int lines = 0;
        bool inLine = false;
        for (int y = caption.top(); y <= caption.bottom(); ++y) {
            bool ink = false;
            for (int x = caption.left(); x <= caption.right(); ++x)
                ink = ink || IsCaption(picture.pixel(x, y));
            // A line is counted where ink follows an empty row, so inLine must still hold the
            // previous row's state: ink, ink, empty, ink counts 2.
            lines += ink && !inLine;
            inLine = ink;
        }
        QCOMPARE(lines, 3);
    }
};

// Icons and pixmaps need a GUI application object, which this main creates before the tests run.
QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
