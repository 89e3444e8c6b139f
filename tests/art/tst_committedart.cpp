/*
 * Checks the rune tiles stored on disk against the rune catalogue and the tile generator. One test
 * compares names: catalogue, generator designs, and the files in the tile folder and its
 * large-tile subfolder. The other redraws each design at both sizes and compares pixels, exactly
 * for PNG and within a small tolerance for JPEG.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "JpegFile.h"
#include "RuneGlyphs.h"
#include "RuneTiles.h"
#include "bridge/Latin1.h"
#include "core/RuneCatalogue.h"

using namespace skaldra;

namespace {

// Largest gap in red, green or blue at one position; alpha is ignored. (10,20,30) against
// (12,20,25) gives 5. The loops follow a's size, so b must be at least as large, and an empty a
// gives 0.
int WorstChannelDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst =
                std::max<int>({worst, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

}  // namespace

// The pictures in art/runes are what the generator draws; after changing the generator, run
// `cmake --build <build dir> --target art` and commit the new pictures.
class TestCommittedArt : public QObject {
    Q_OBJECT

    const QDir runes{QStringLiteral(SKALDRA_RUNE_TILE_DIR)};

private slots:
    void oneCommittedTilePerUprightRune() {
        QStringList expected;
        for (const core::RuneEntry& entry : core::AllRunes())
            expected << Latin1(entry.UprightPicture) + QStringLiteral(".png");
        QStringList designs;
        for (const artgen::RuneTileDesign& design : artgen::RuneTileDesigns())
            designs << Latin1(design.pictureName) + QStringLiteral(".png");
        // Compared before sorting, so the designs must also follow the catalogue's order.
        QCOMPARE(designs, expected);
        // The folder listings below come back sorted by name, so the expected names must be too.
        expected.sort();
        QCOMPARE(runes.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name), expected);
        expected.replaceInStrings(QStringLiteral(".png"), QStringLiteral(".jpg"));
        // No name filter here, so a stray file of another type fails the test as well.
        QCOMPARE(QDir(runes.filePath(QString::fromLatin1(artgen::kLargeTileFolder))).entryList(QDir::Files, QDir::Name),
                 expected);
    }

    void committedTileEqualsGeneratorOutput_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("large");
        const auto& designs = artgen::RuneTileDesigns();
        // The tag is formatted with %s, so pictureName must be null-terminated.
        for (const bool large : {false, true})
            for (std::size_t i = 0; i < designs.size(); ++i)
                QTest::addRow("%s%s", designs[i].pictureName.data(), large ? " large" : "") << int(i) << large;
    }

    void committedTileEqualsGeneratorOutput() {
        QFETCH(int, index);
        QFETCH(bool, large);
        const artgen::RuneTileDesign& design = artgen::RuneTileDesigns()[std::size_t(index)];
        const QString name = Latin1(design.pictureName);
        if (large) {
            // Drawn afresh and stored the same way; JPEG codecs of other releases may round a step apart.
            const QImage drawn = artgen::DrawLargeRuneTile(design);
            // Eight times the small tile each way: a design 56 high gives 296 by 448.
            QCOMPARE(drawn.size(), QSize(37, design.height) * 8);
            QTemporaryDir folder;
            QVERIFY(folder.isValid());
            const QString fresh = folder.filePath(name + QStringLiteral(".jpg"));
            QVERIFY(artgen::WriteBaselineJpeg(fresh, drawn, artgen::kLargeTileQuality));
            const QImage committed(
                runes.filePath(QString::fromLatin1(artgen::kLargeTileFolder) + QLatin1Char('/') + name + ".jpg"));
            QCOMPARE(committed.size(), drawn.size());
            // The fresh file is read back rather than using drawn, so both sides carry JPEG loss
            // and pass through the same decoder.
            const int worst = WorstChannelDifference(QImage(fresh), committed);
            QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
            return;
        }
        const QImage drawn = artgen::DrawRuneTile(design);
        // Decoded pixels are compared, not file bytes: PNG encoders may differ between machines.
        const QImage committed = QImage(runes.filePath(name + QStringLiteral(".png"))).convertToFormat(drawn.format());
        // A missing or unreadable file loads as a null image, and conversion keeps it null.
        QVERIFY(!committed.isNull());
        QCOMPARE(committed.size(), drawn.size());
        // PNG is lossless, so no tolerance is allowed; QFAIL returns at the first differing pixel.
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (committed.pixel(x, y) != drawn.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs: committed %3, drawn %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(committed.pixel(x, y), 8, 16)
                                         .arg(drawn.pixel(x, y), 8, 16)));
    }
};

// No application object is created; QImage works without one, whereas QPixmap would not.
QTEST_APPLESS_MAIN(TestCommittedArt)
#include "tst_committedart.moc"
