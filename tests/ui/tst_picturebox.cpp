// The About picture box: its picture one to one on device pixels, cut off by the box, never shrunk.
#include <QPainter>
#include <QtTest>

#include "art/Artwork.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"
#include "ui/controls/PictureBox.h"

using namespace skaldra;

namespace {

// The picture box's size in twips, and its place in the About window.
constexpr int kBoxTwips = 2652;

// A picture whose every pixel tells where it came from.
QPixmap Numbered(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 0x80));
    return QPixmap::fromImage(image);
}

const QColor kDesktop(0x3A, 0x6E, 0xA5);

}  // namespace

class TestPictureBox : public QObject {
    Q_OBJECT

private slots:
    void drawnOneToOne_data() {
        QTest::addColumn<qreal>("ratio");      // device pixels per logical pixel
        QTest::addColumn<QSize>("visible");    // of the 212 × 215 picture
        QTest::addColumn<int>("rightStrip");   // desktop colour beside it
        QTest::addColumn<int>("bottomStrip");  // and below it
        // At 120 dpi the 2652-twip box is 221 device pixels square.
        QTest::newRow("120 dpi") << 1.25 << QSize(212, 215) << 9 << 6;
        // At 96 dpi it is 177: the right 35 columns and bottom 38 rows are cut off.
        QTest::newRow("96 dpi") << 1.0 << QSize(177, 177) << 0 << 0;
    }

    void drawnOneToOne() {
        QFETCH(qreal, ratio);
        QFETCH(QSize, visible);
        QFETCH(int, rightStrip);
        QFETCH(int, bottomStrip);
        const int logicalBox = qRound(kBoxTwips / 15.0);  // 96 logical pixels to the inch
        const int deviceBox = qRound(logicalBox * ratio);
        QCOMPARE(deviceBox, visible.width() + rightStrip);
        QCOMPARE(deviceBox, visible.height() + bottomStrip);

        // The box stands away from the device's corner, as it does in its window.
        const int offset = 8;
        QImage device(deviceBox + 2 * qRound(offset * ratio), deviceBox + 2 * qRound(offset * ratio),
                      QImage::Format_RGB32);
        device.setDevicePixelRatio(ratio);
        device.fill(Qt::white);
        {
            QPainter painter(&device);
            ui::DrawUnscaled(painter, QRect(offset, offset, logicalBox, logicalBox), Numbered(212, 215), kDesktop,
                             ratio);
        }
        const int origin = qRound(offset * ratio);
        for (int y = 0; y < deviceBox; ++y)
            for (int x = 0; x < deviceBox; ++x) {
                const QRgb expected = x < visible.width() && y < visible.height() ? qRgb(x, y, 0x80) : kDesktop.rgb();
                if (device.pixel(origin + x, origin + y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        // Nothing spills out of the box.
        QCOMPARE(device.pixel(origin + deviceBox, origin), qRgb(255, 255, 255));
        QCOMPARE(device.pixel(origin, origin + deviceBox), qRgb(255, 255, 255));
    }

    void emptyBoxShowsDesktop() {
        QImage device(50, 50, QImage::Format_RGB32);
        device.fill(Qt::white);
        QPainter painter(&device);
        ui::DrawUnscaled(painter, QRect(10, 10, 20, 20), QPixmap(), kDesktop, 1.0);
        painter.end();
        QCOMPARE(device.pixel(10, 10), kDesktop.rgb());
        QCOMPARE(device.pixel(29, 29), kDesktop.rgb());
        QCOMPARE(device.pixel(30, 30), qRgb(255, 255, 255));
    }

    // The widget on screen, at the tests' 120 dpi: the About picture whole, with its two strips.
    void widgetShowsAboutPicture() {
        QWidget window;
        auto* box = new ui::PictureBox(&window, art::AboutPicture(), platform::DesktopColour());
        box->setGeometry(platform::twipsRect(120, 120, kBoxTwips, kBoxTwips));
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QImage shown = box->grab().toImage();
        shown.setDevicePixelRatio(1.0);
        QCOMPARE(shown.size(), QSize(221, 221));
        const QImage picture = art::AboutPicture().toImage();
        QCOMPARE(shown.copy(0, 0, 212, 215).convertToFormat(QImage::Format_RGB32),
                 picture.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(shown.pixel(212, 0), platform::DesktopColour().rgb());
        QCOMPARE(shown.pixel(220, 220), platform::DesktopColour().rgb());
        QCOMPARE(shown.pixel(0, 215), platform::DesktopColour().rgb());
    }
};

QTEST_MAIN(TestPictureBox)
#include "tst_picturebox.moc"
