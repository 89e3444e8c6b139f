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

    // The menus show the same bolt the main window carries.
    void desktopIconsAreTheBolt() {
        const QImage bolt =
            QImage(kArt.filePath(QStringLiteral("icons/BoltIcon.ico"))).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(bolt.size(), QSize(32, 32));
        auto desktop = [](int size) {
            return QImage(kArt.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/skaldra.png").arg(size)))
                .convertToFormat(QImage::Format_ARGB32);
        };
        QCOMPARE(desktop(32), bolt);
        QCOMPARE(desktop(128), bolt.scaled(128, 128, Qt::IgnoreAspectRatio, Qt::FastTransformation));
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
