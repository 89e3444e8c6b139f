// The committed artwork is what the generator draws today: nobody edited a file by hand, and
// the generator was not changed without drawing the files anew.
#include <QCryptographicHash>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kCommitted = QStringLiteral(SKALDRA_SOURCE_DIR "/art");

// The caption is filled from this font file's outlines; another release of the font draws other
// glyphs, and then only a fresh drawing of the picture can be compared.
const QByteArray kCaptionFontSha256 = "1c9c77c2cd0f3c2d2aeef53ea50a4d5d3d684ac73a431d7c70d7864887d194a3";
const QString kCaptionFont = QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf");

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestArtGenerator : public QObject {
    Q_OBJECT

    QTemporaryDir drawn;

private slots:
    void initTestCase() {
        QVERIFY(drawn.isValid());
        QProcess tool;
        tool.start(QStringLiteral(SKALDRA_ART_TOOL), {drawn.path()});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    }

    void icons_data() {
        QTest::addColumn<QString>("file");
        for (const char* name : {"BoltIcon", "BulbIcon", "EyeIcon", "TickIcon"})
            QTest::newRow(name) << QStringLiteral("icons/%1.ico").arg(QLatin1String(name));
    }

    // The icon writer is ours alone: the bytes are the same everywhere.
    void icons() {
        QFETCH(QString, file);
        const QByteArray committed = Read(kCommitted + QLatin1Char('/') + file);
        QVERIFY(!committed.isEmpty());
        QCOMPARE(Read(drawn.filePath(file)), committed);
    }

    void desktopIcons_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        for (int size : {16, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(size)))
                << QStringLiteral("icons/hicolor/%1x%1/apps/skaldra.png").arg(size) << size;
    }

    // PNG compression may differ between zlib releases; the pixels may not.
    void desktopIcons() {
        QFETCH(QString, file);
        QFETCH(int, size);
        const QImage committed(kCommitted + QLatin1Char('/') + file);
        QCOMPARE(committed.size(), QSize(size, size));
        QCOMPARE(QImage(drawn.filePath(file)).convertToFormat(QImage::Format_ARGB32),
                 committed.convertToFormat(QImage::Format_ARGB32));
    }

    void desktopIconsMatchTheBolt() {
        const QImage bolt = QImage(kCommitted + QStringLiteral("/icons/BoltIcon.ico")).convertToFormat(QImage::Format_ARGB32);
        const QImage png = QImage(kCommitted + QStringLiteral("/icons/hicolor/32x32/apps/skaldra.png"))
                               .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(png, bolt);
        const QImage large = QImage(kCommitted + QStringLiteral("/icons/hicolor/128x128/apps/skaldra.png"))
                                 .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(large, bolt.scaled(128, 128, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    // The JPEG codec's rounding may differ between library releases by a step or two.
    void aboutPicture() {
        if (QCryptographicHash::hash(Read(kCaptionFont), QCryptographicHash::Sha256).toHex() != kCaptionFontSha256)
            QSKIP("this Liberation Serif is another release than the one the committed caption was drawn with");
        const QImage committed(kCommitted + QStringLiteral("/about/AboutPicture.jpg"));
        const QImage fresh(drawn.filePath(QStringLiteral("about/AboutPicture.jpg")));
        QCOMPARE(fresh.size(), committed.size());
        int worst = 0;
        for (int y = 0; y < committed.height(); ++y)
            for (int x = 0; x < committed.width(); ++x) {
                const QRgb a = committed.pixel(x, y), b = fresh.pixel(x, y);
                worst = std::max<int>({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
            }
        QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    }
};

QTEST_GUILESS_MAIN(TestArtGenerator)
#include "tst_artgenerator.moc"
