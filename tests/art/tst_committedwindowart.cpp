// The committed icons, desktop icons and About picture are what the generator draws today; after
// changing the generator, run `cmake --build <build dir> --target art` and commit the new files.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "AboutPicture.h"
#include "IcoFile.h"
#include "Icons.h"
#include "JpegFile.h"

using namespace skaldra;

namespace {

const QDir kArt(QStringLiteral(SKALDRA_ART_DIR));

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

class TestCommittedWindowArt : public QObject {
    Q_OBJECT

private slots:
    void icons_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<void*>("draw");
        QTest::newRow("bolt") << "BoltIcon.ico" << reinterpret_cast<void*>(&artgen::BoltIcon);
        QTest::newRow("bulb") << "BulbIcon.ico" << reinterpret_cast<void*>(&artgen::BulbIcon);
        QTest::newRow("eye") << "EyeIcon.ico" << reinterpret_cast<void*>(&artgen::EyeIcon);
        QTest::newRow("tick") << "TickIcon.ico" << reinterpret_cast<void*>(&artgen::TickIcon);
    }

    // The icon writer is ours alone, so the bytes are the same on every machine.
    void icons() {
        QFETCH(QString, file);
        QFETCH(void*, draw);
        const auto drawIcon = reinterpret_cast<artgen::IconImage (*)(int)>(draw);
        const QByteArray committed = Read(kArt.filePath(QStringLiteral("icons/") + file));
        QVERIFY(!committed.isEmpty());
        QCOMPARE(artgen::EncodeIco({drawIcon(32), drawIcon(16)}), committed);
    }

    void desktopIcons_data() {
        QTest::addColumn<int>("size");
        for (const int size : artgen::kDesktopIconSizes)
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    // PNG compression may differ between zlib releases; the pixels may not.
    void desktopIcons() {
        QFETCH(int, size);
        const QImage committed(kArt.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/skaldra.png").arg(size)));
        QCOMPARE(committed.size(), QSize(size, size));
        QCOMPARE(committed.convertToFormat(QImage::Format_ARGB32),
                 artgen::DesktopBoltIcon(size).toImage().convertToFormat(QImage::Format_ARGB32));
    }

    void desktopIconsAreTheBolt_data() { desktopIcons_data(); }

    // The menus show the same bolt the main window carries: at 32 pixels the very image, at every
    // size the same shape, colours and black outline, as thick for its size, each drawn at its own
    // size rather than enlarged from a smaller one.
    void desktopIconsAreTheBolt() {
        QFETCH(int, size);
        const QImage bolt =
            QImage(kArt.filePath(QStringLiteral("icons/BoltIcon.ico"))).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(bolt.size(), QSize(32, 32));
        const QImage desktop = QImage(kArt.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/skaldra.png").arg(size)))
                                   .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(desktop.size(), QSize(size, size));
        if (size == 32)
            QCOMPARE(desktop, bolt);
        if (size > 32)
            QVERIFY(desktop != bolt.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));

        auto opaque = [](const QImage& image, int x, int y) {
            return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qAlpha(image.pixel(x, y)) == 255;
        };
        const QList<QRgb> colours = {qRgb(0, 0, 0), qRgb(0x80, 0x80, 0), qRgb(0xff, 0xff, 0)};
        int black = 0, opaquePixels = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = desktop.pixel(x, y);
                QVERIFY(qAlpha(pixel) == 0 || qAlpha(pixel) == 255);
                if (!opaque(desktop, x, y))
                    continue;
                ++opaquePixels;
                QVERIFY2(colours.contains(pixel | 0xff000000u), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                black += qGray(pixel) == 0;
                const bool onTheEdge = !opaque(desktop, x - 1, y) || !opaque(desktop, x + 1, y) ||
                                       !opaque(desktop, x, y - 1) || !opaque(desktop, x, y + 1);
                if (onTheEdge)
                    QVERIFY2(qGray(pixel) == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        // The shape: the pixel at the centre of each 32nd of the icon as in the 32-pixel bolt.
        int agreeing = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                agreeing += opaque(bolt, x, y) == opaque(desktop, (2 * x + 1) * size / 64, (2 * y + 1) * size / 64);
        QVERIFY2(agreeing >= 32 * 32 * 96 / 100, qPrintable(QString::number(agreeing)));
        // The outline's share of the bolt: a one-pixel outline at 256 pixels would have an eighth.
        int boltBlack = 0, boltOpaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (opaque(bolt, x, y)) {
                    ++boltOpaque;
                    boltBlack += qGray(bolt.pixel(x, y)) == 0;
                }
        const double share = double(black) / opaquePixels, boltShare = double(boltBlack) / boltOpaque;
        if (size >= 32)
            QVERIFY2(share > 0.6 * boltShare && share < 1.4 * boltShare,
                     qPrintable(QStringLiteral("%1 against %2").arg(share).arg(boltShare)));
    }

    // Drawn afresh and stored the same way; JPEG codecs of other releases may round a step apart.
    void aboutPicture() {
        // The caption is filled from this font file's outlines; another release of the font has
        // other outlines, and the committed picture cannot be expected to match it.
        static const QByteArray kCaptionFontSha256 = "1c9c77c2cd0f3c2d2aeef53ea50a4d5d3d684ac73a431d7c70d7864887d194a3";
        if (QCryptographicHash::hash(Read(artgen::CaptionFontFile()), QCryptographicHash::Sha256).toHex() !=
            kCaptionFontSha256)
            QSKIP("the installed Liberation Serif is not the release the committed caption was drawn with");

        const QImage drawn = artgen::DrawAboutPicture(artgen::CaptionFontFile());
        QCOMPARE(drawn.size(), QSize(212, 215));
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString fresh = folder.filePath(QStringLiteral("AboutPicture.jpg"));
        QVERIFY(artgen::WriteBaselineJpeg(fresh, drawn, artgen::kAboutPictureQuality));
        const QImage committed(kArt.filePath(QStringLiteral("about/AboutPicture.jpg")));
        QCOMPARE(committed.size(), drawn.size());
        const int worst = WorstChannelDifference(QImage(fresh), committed);
        QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    }

    void aboutPictureNeedsItsFont() {
        QVERIFY(artgen::DrawAboutPicture(QStringLiteral("/nonexistent/font.ttf")).isNull());
    }
};

QTEST_MAIN(TestCommittedWindowArt)
#include "tst_committedwindowart.moc"
