/*
 * Checks the committed rune tiles against the catalogue and the generator. One test compares
 * names: the catalogue gives the expected list, which the designs and both tile folders must
 * match. The other draws each design again in both sizes and compares it with its file pixel by
 * pixel. Nothing is written, so the tests need no order.
 */
#include <QDir>
#include <QtTest>
#include <set>

#include "RuneGlyphs.h"
#include "RuneTiles.h"
#include "bridge/Latin1.h"
#include "core/RuneCatalogue.h"

using namespace skaldra;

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
        // The folders are listed by name, so the expected list is sorted to match; a stray picture
        // fails just as a missing one does.
        expected.sort();
        QCOMPARE(runes.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name), expected);
        QCOMPARE(QDir(runes.filePath(QString::fromLatin1(artgen::kLargeTileFolder)))
                     .entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name),
                 expected);
    }

    void committedTileEqualsGeneratorOutput_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("large");
        const auto& designs = artgen::RuneTileDesigns();
        // The %s reads up to a null character, so picture names must be null-terminated.
        for (const bool large : {false, true})
            for (std::size_t i = 0; i < designs.size(); ++i)
                QTest::addRow("%s%s", designs[i].pictureName.data(), large ? " large" : "") << int(i) << large;
    }

    void committedTileEqualsGeneratorOutput() {
        QFETCH(int, index);
        QFETCH(bool, large);
        const artgen::RuneTileDesign& design = artgen::RuneTileDesigns()[std::size_t(index)];
        const QImage drawn = large ? artgen::DrawLargeRuneTile(design) : artgen::DrawRuneTile(design);
        // A large tile has eight times the small one's sides: 37 * 8 = 296 pixels wide.
        if (large)
            QCOMPARE(drawn.size(), QSize(37, design.height) * 8);
        const QString file = (large ? QString::fromLatin1(artgen::kLargeTileFolder) + QLatin1Char('/') : QString()) +
                             Latin1(design.pictureName) + QStringLiteral(".png");
        // Decoded pixels are compared, not file bytes: PNG encoders may differ between machines.
        const QImage committed = QImage(runes.filePath(file)).convertToFormat(drawn.format());
        // A missing or unreadable file gives a null image and stops here.
        QVERIFY(!committed.isNull());
        // The loop below reads both images at the same coordinates, so their sizes must agree
        // first.
        QCOMPARE(committed.size(), drawn.size());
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

// The tiles are plain QImages, which need no application object.
QTEST_APPLESS_MAIN(TestCommittedArt)
#include "tst_committedart.moc"
