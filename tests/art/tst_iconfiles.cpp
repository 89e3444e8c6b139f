// Reads the committed .ico files byte by byte, independently of the writer that made them, and
// checks what every shell and resource compiler relies on, then the pictures' subjects.
#include <QFile>
#include <QSet>
#include <QtTest>
#include <array>
#include <optional>

namespace {

// The VGA palette indices.
enum : int { Black = 0, Olive = 3, Navy = 4, Grey = 7, Silver = 8, Yellow = 11, Blue = 12, White = 15 };

// Written as 0xRRGGBB, the form ParseImage builds from the stored bytes. Order matters as much as
// the values: format() compares the lists entry by entry, and the indices above count into this
// table.
constexpr std::array<quint32, 16> kVgaPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Each byte goes through quint8 because char may be signed: a plain 0x80 would widen to a negative
// int and set every higher bit. The bytes 0x80 0x02 give 0x0280, which is 640. Both at and at + 1
// must lie inside the array.
int Le16(const QByteArray& bytes, qsizetype at) {
    return static_cast<quint8>(bytes[at]) | static_cast<quint8>(bytes[at + 1]) << 8;
}

quint32 Le32(const QByteArray& bytes, qsizetype at) {
    // The upper half is made unsigned before the shift, since a half of 0x8000 or more shifted by
    // 16 would not fit an int.
    return static_cast<quint32>(Le16(bytes, at)) | static_cast<quint32>(Le16(bytes, at + 2)) << 16;
}

// One icon image as stored: palette index and transparency per pixel, top row first.
struct StoredImage {
    int size = 0;
    QList<quint32> palette;
    QList<int> index;
    QList<bool> transparent;

    int at(int x, int y) const { return index[y * size + x]; }
    // The range test comes before the lookup, so a position outside the image counts as
    // transparent. The searches below rely on this when they step over an edge.
    bool opaque(int x, int y) const { return x >= 0 && y >= 0 && x < size && y < size && !transparent[y * size + x]; }
    // Transparent pixels are left out because they carry an index too, normally Black; Black is in
    // the result only if some visible pixel is black.
    QSet<int> coloursUsed() const {
        QSet<int> used;
        for (int i = 0; i < index.size(); ++i)
            if (!transparent[i])
                used.insert(index[i]);
        return used;
    }
    // Opaque pixels in connected groups, neighbours counted on all eight sides.
    int pieces() const {
        // A flood fill from each opaque pixel not yet reached; the number of fills started is the
        // number of groups. Pixels are marked when stacked, not when taken off, so none is stacked
        // twice.
        QList<bool> seen(index.size(), false);
        int count = 0;
        for (int start = 0; start < index.size(); ++start) {
            if (transparent[start] || seen[start])
                continue;
            ++count;
            QList<int> stack{start};
            seen[start] = true;
            while (!stack.isEmpty()) {
                const int p = stack.takeLast();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // A flat position splits into column and row: at size 32, 70 is column 6
                        // of row 2. The step is added to these and not to p, or a pixel at the
                        // right edge would count as touching the start of the next row.
                        const int x = p % size + dx, y = p / size + dy;
                        if (opaque(x, y) && !seen[y * size + x]) {
                            seen[y * size + x] = true;
                            stack.append(y * size + x);
                        }
                    }
            }
        }
        return count;
    }
    // An empty row gives nullopt, so a caller may use the value directly only for a row known to
    // hold an opaque pixel.
    std::optional<int> leftmost(int y) const {
        for (int x = 0; x < size; ++x)
            if (opaque(x, y))
                return x;
        return std::nullopt;
    }
    std::optional<int> rightmost(int y) const {
        for (int x = size - 1; x >= 0; --x)
            if (opaque(x, y))
                return x;
        return std::nullopt;
    }
};

// White pixels walled in by the iris on every side: the glint, kept apart from the eyeball.
QList<QPoint> EnclosedWhite(const StoredImage& eye) {
    // Fills each white patch through its four direct neighbours and keeps it only if nothing but
    // iris borders it. The eyeball's white fails, as it meets other colours or the outside of the
    // picture.
    auto isIris = [&](int x, int y) { return eye.opaque(x, y) && (eye.at(x, y) == Navy || eye.at(x, y) == Blue); };
    auto isWhite = [&](int x, int y) { return eye.opaque(x, y) && eye.at(x, y) == White; };
    QList<QPoint> enclosed;
    QSet<int> seen;
    for (int start = 0; start < eye.size * eye.size; ++start) {
        if (seen.contains(start) || !isWhite(start % eye.size, start / eye.size))
            continue;
        QList<QPoint> piece, stack{{start % eye.size, start / eye.size}};
        seen.insert(start);
        bool walled = true;
        while (!stack.isEmpty()) {
            const QPoint p = stack.takeLast();
            piece.append(p);
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + step;
                if (isWhite(q.x(), q.y())) {
                    if (!seen.contains(q.y() * eye.size + q.x())) {
                        seen.insert(q.y() * eye.size + q.x());
                        stack.append(q);
                    }
                } else if (!isIris(q.x(), q.y())) {
                    // The fill goes on after the patch has failed, so that all of it is marked as
                    // seen. Stopping here would let a leftover part start a patch of its own and
                    // perhaps pass as walled in.
                    walled = false;
                }
            }
        }
        if (walled)
            enclosed += piece;
    }
    return enclosed;
}

QString ArtPath(const QString& name) {
    return QStringLiteral(SKALDRA_SOURCE_DIR "/art/icons/") + name + QStringLiteral(".ico");
}

// Parses one directory entry's image, failing the test on anything non-standard.
void ParseImage(const QByteArray& file, int entry, int expectedSize, StoredImage& image) {
    // The directory is a 6-byte header followed by 16-byte records, so entry 0 starts at 6 and
    // entry 1 at 22. A failed check below returns at once and leaves the image partly filled;
    // callers have to ask whether the test has failed.
    const qsizetype record = 6 + 16 * entry;
    QCOMPARE(static_cast<quint8>(file[record]), quint8(expectedSize));
    QCOMPARE(static_cast<quint8>(file[record + 1]), quint8(expectedSize));
    QCOMPARE(static_cast<quint8>(file[record + 2]), quint8(16));  // colours
    QCOMPARE(static_cast<quint8>(file[record + 3]), quint8(0));
    QCOMPARE(Le16(file, record + 4), 1);  // planes
    QCOMPARE(Le16(file, record + 6), 4);  // bits per pixel
    const quint32 bytes = Le32(file, record + 8), offset = Le32(file, record + 12);

    // Rows are padded to whole groups of four bytes. At 32 pixels a colour row takes 16 bytes and
    // a mask row 4; at 16 pixels they take 8 and 4, where two of the mask's four are padding.
    const int colourRow = (expectedSize * 4 + 31) / 32 * 4, maskRow = (expectedSize + 31) / 32 * 4;
    // Header, sixteen palette entries, then both sets of rows: 40 + 64 + 20 * 32 = 744 bytes for
    // the large image and 40 + 64 + 12 * 16 = 296 for the small one.
    QCOMPARE(bytes, quint32(40 + 64 + (colourRow + maskRow) * expectedSize));
    QVERIFY(offset + bytes <= quint32(file.size()));

    const qsizetype header = offset;
    QCOMPARE(Le32(file, header), quint32(40));
    QCOMPARE(Le32(file, header + 4), quint32(expectedSize));
    QCOMPARE(Le32(file, header + 8), quint32(expectedSize * 2));  // colour image and mask
    QCOMPARE(Le16(file, header + 12), 1);
    QCOMPARE(Le16(file, header + 14), 4);
    QCOMPARE(Le32(file, header + 16), quint32(0));  // uncompressed

    image.size = expectedSize;
    for (int i = 0; i < 16; ++i) {
        const qsizetype at = header + 40 + 4 * i;
        // Palette entries are stored blue first, so the third byte becomes the top one: 00 80 80
        // 00 reads as 0x808000, Olive.
        image.palette.append(static_cast<quint32>(static_cast<quint8>(file[at + 2])) << 16 |
                             static_cast<quint32>(static_cast<quint8>(file[at + 1])) << 8 |
                             static_cast<quint8>(file[at]));
        QCOMPARE(static_cast<quint8>(file[at + 3]), quint8(0));
    }
    const qsizetype colours = header + 40 + 64, mask = colours + colourRow * expectedSize;
    image.index.resize(expectedSize * expectedSize);
    image.transparent.resize(expectedSize * expectedSize);
    for (int y = 0; y < expectedSize; ++y) {
        const int storedRow = expectedSize - 1 - y;  // bottom row first
        for (int x = 0; x < expectedSize; ++x) {
            const auto colourByte = static_cast<quint8>(file[colours + storedRow * colourRow + x / 2]);
            const auto maskByte = static_cast<quint8>(file[mask + storedRow * maskRow + x / 8]);
            // Two pixels share a byte, the left one in the upper four bits: 0x3B is Olive followed
            // by Yellow.
            image.index[y * expectedSize + x] = x % 2 == 0 ? colourByte >> 4 : colourByte & 0x0F;
            // The mask's highest bit is the leftmost pixel of its eight. Column 10 is in byte 1
            // under 0x80 >> 2, which is 0x20.
            image.transparent[y * expectedSize + x] = (maskByte & (0x80 >> (x % 8))) != 0;
        }
    }
}

// Both images of a committed icon, 32 × 32 first.
std::array<StoredImage, 2> Load(const QString& name) {
    std::array<StoredImage, 2> images;
    QFile file(ArtPath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // QFAIL would put a bare return into a function that has to return the images, so the
        // failure is recorded by hand.
        QTest::qFail(qPrintable(QStringLiteral("cannot open ") + file.fileName()), __FILE__, __LINE__);
        return images;
    }
    const QByteArray bytes = file.readAll();
    // The checking macros leave by a bare return, which here ends only the lambda; Load still
    // returns whatever was read.
    [&] {
        // The header and two directory records take 38 bytes, so the reads of them below stay
        // inside the file.
        QVERIFY(bytes.size() > 6 + 32);
        QCOMPARE(Le16(bytes, 0), 0);
        QCOMPARE(Le16(bytes, 2), 1);  // an icon
        QCOMPARE(Le16(bytes, 4), 2);  // two images
        ParseImage(bytes, 0, 32, images[0]);
        ParseImage(bytes, 1, 16, images[1]);
    }();
    return images;
}

}  // namespace

// Every test loads its icon afresh and stops if Load has failed, because the images may then be
// empty. images[0] is the 32-pixel picture and images[1] the 16-pixel one.
class TestIconFiles : public QObject {
    Q_OBJECT

private slots:
    void format_data() {
        // The sets are compared for equality, so a colour that disappears from an icon fails the
        // test just as a new one does.
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QSet<int>>("colours32");
        QTest::addColumn<QSet<int>>("colours16");
        QTest::newRow("bolt") << "BoltIcon" << QSet<int>{Black, Olive, Yellow} << QSet<int>{Black, Olive, Yellow};
        QTest::newRow("bulb") << "BulbIcon" << QSet<int>{Black, Grey, Silver, Yellow, White}
                              << QSet<int>{Black, Grey, Silver, Yellow, White};
        QTest::newRow("eye") << "EyeIcon" << QSet<int>{Black, Navy, Blue, Grey, Silver, White}
                             << QSet<int>{Black, Navy, Blue, Grey, Silver, White};
        QTest::newRow("tick") << "TickIcon" << QSet<int>{Black} << QSet<int>{Black, Grey};
    }

    // Standard palette, masks that only ever hide black, and the colours the icons are drawn in.
    void format() {
        QFETCH(QString, icon);
        QFETCH(QSet<int>, colours32);
        QFETCH(QSet<int>, colours16);
        const auto images = Load(icon);
        if (QTest::currentTestFailed())
            return;
        for (const StoredImage& image : images) {
            QCOMPARE(image.palette, QList<quint32>(kVgaPalette.begin(), kVgaPalette.end()));
            int transparent = 0;
            for (int i = 0; i < image.index.size(); ++i)
                if (image.transparent[i]) {
                    ++transparent;
                    QCOMPARE(image.index[i], int(Black));  // a set mask over colour would invert the screen
                }
            QVERIFY(transparent > 0);
            QVERIFY(transparent < image.index.size());
        }
        QCOMPARE(images[0].coloursUsed(), colours32);
        QCOMPARE(images[1].coloursUsed(), colours16);
    }

    void boltRunsFromBroadTopToLowerLeftPoint() {
        const auto images = Load(QStringLiteral("BoltIcon"));
        if (QTest::currentTestFailed())
            return;
        const StoredImage& bolt = images[0];
        QCOMPARE(bolt.leftmost(0), std::optional(14));
        QCOMPARE(bolt.rightmost(0), std::optional(29));
        for (int x = 14; x <= 29; ++x)
            QVERIFY(bolt.opaque(x, 0));
        QVERIFY(bolt.opaque(2, 30));
        QCOMPARE(bolt.leftmost(30), std::optional(2));
        QCOMPARE(bolt.leftmost(31), std::nullopt);
        for (int y = 0; y < 30; ++y)
            QVERIFY(*bolt.leftmost(y) > 2);

        // The zigzag: the right edge juts out to the right at the top of the lower stroke, and three
        // rows lower the upper stroke's corner juts out to the left of the lower one.
        int rightJut = -1, leftJut = -1;
        // Each row is compared with the one above; row 31 is left out because it is empty. The
        // last jump of three or more columns to the right is kept for each edge, and -1, when
        // there is none, fails the range check.
        for (int y = 1; y < 31; ++y) {
            if (*bolt.rightmost(y) - *bolt.rightmost(y - 1) >= 3)
                rightJut = y;
            if (*bolt.leftmost(y) - *bolt.leftmost(y - 1) >= 3)
                leftJut = y;
        }
        QVERIFY2(rightJut >= 15 && rightJut <= 20, qPrintable(QString::number(rightJut)));
        // With the right edge jutting out at row 17, say, the left one must do so at row 20.
        QCOMPARE(leftJut, rightJut + 3);
        QCOMPARE(bolt.pieces(), 1);
        QCOMPARE(images[1].pieces(), 1);
    }

    void bulbHasSixRays() {
        const auto images = Load(QStringLiteral("BulbIcon"));
        if (QTest::currentTestFailed())
            return;
        for (const StoredImage& bulb : images) {
            // Since diagonal neighbours connect, a ray touching the glass by a corner alone would
            // already lower the count.
            QCOMPARE(bulb.pieces(), 7);  // the bulb and its six rays
            // The white highlight runs down the left side of the glass.
            int whiteLeft = 0, whiteRight = 0;
            for (int y = 0; y < bulb.size; ++y)
                for (int x = 0; x < bulb.size; ++x)
                    if (bulb.opaque(x, y) && bulb.at(x, y) == White)
                        (x < bulb.size / 2 ? whiteLeft : whiteRight)++;
            // At least 8 white pixels in the large picture and 4 in the small one.
            QVERIFY(whiteLeft >= bulb.size / 4);
            QCOMPARE(whiteRight, 0);
        }
    }

    void eyeIrisHasBlueRimAndGlint() {
        const auto images = Load(QStringLiteral("EyeIcon"));
        if (QTest::currentTestFailed())
            return;
        for (const StoredImage& eye : images) {
            // Starts as a null rectangle, which uniting ignores, and grows pixel by pixel into the
            // bounds of both iris colours.
            QRect iris;
            for (int y = 0; y < eye.size; ++y)
                for (int x = 0; x < eye.size; ++x)
                    if (eye.opaque(x, y) && (eye.at(x, y) == Navy || eye.at(x, y) == Blue))
                        iris |= QRect(x, y, 1, 1);
            QVERIFY(qAbs(iris.center().x() - eye.size / 2) <= 1);
            const QPoint middle = iris.center();
            // Opacity need not be asked here, as format() holds every hidden pixel to Black. Rows
            // count downwards, so a larger y is lower.
            for (int y = iris.top(); y <= iris.bottom(); ++y)
                for (int x = iris.left(); x <= iris.right(); ++x)
                    if (eye.at(x, y) == Blue)
                        QVERIFY2(x <= middle.x() && y >= middle.y(), "blue lies along the lower left");
            const QList<QPoint> glint = EnclosedWhite(eye);
            QVERIFY(!glint.isEmpty());
            for (const QPoint& p : glint)
                QVERIFY2(p.x() > middle.x() && p.y() < middle.y(), "the glint sits at the iris's upper right");
        }
    }

    void tickThinAtTopThickAtCorner() {
        const auto images = Load(QStringLiteral("TickIcon"));
        if (QTest::currentTestFailed())
            return;
        const StoredImage& tick = images[0];
        // Finds the first and last rows with anything drawn in them; the scans end only if the
        // picture has an opaque pixel.
        int top = 0, bottom = tick.size - 1;
        while (!tick.leftmost(top))
            ++top;
        while (!tick.leftmost(bottom))
            --bottom;
        // The tip is one or two pixels wide and starts right of column 24, while the lowest row
        // starts left of column 16.
        QVERIFY(*tick.rightmost(top) - *tick.leftmost(top) <= 1);
        QVERIFY(*tick.leftmost(top) > tick.size * 3 / 4);
        QVERIFY(*tick.leftmost(bottom) < tick.size / 2);
        // Thickness at the lower corner, down the column of the lowest pixel.
        const int corner = *tick.leftmost(bottom);
        // Counts upwards from the lowest row and stops at the first gap, so only the stroke at the
        // corner is measured.
        int thickness = 0;
        for (int y = bottom; y >= 0 && tick.opaque(corner, y); --y)
            ++thickness;
        QVERIFY2(thickness >= 4 && thickness <= 6, qPrintable(QString::number(thickness)));
        QCOMPARE(tick.pieces(), 1);
        int grey = 0;
        for (int i = 0; i < images[1].index.size(); ++i)
            grey += !images[1].transparent[i] && images[1].index[i] == Grey;
        // format() shows only that the small tick contains grey; this holds it to a single pixel.
        QCOMPARE(grey, 1);
    }
};

// The files are read as plain bytes without QImage, so the test runs without a GUI application or
// a display.
QTEST_GUILESS_MAIN(TestIconFiles)
#include "tst_iconfiles.moc"
