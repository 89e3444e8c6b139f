// A rune box draws its tile with the detail its device pixels can show: from the large tile,
// reduced smoothly, wherever the box has more pixels than the standard picture.
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "art/RunePictureSet.h"
#include "support/Rendered.h"
#include "ui/controls/ImageBox.h"

using namespace skaldra;

namespace {

// The mean squared difference between neighbouring pixels' grey levels: what a picture shows of
// fine detail (grain, the groove's walls) rather than of its broad shading.
double Detail(const QImage& image) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y + 1 < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); ++x) {
            const int here = qGray(image.pixel(x, y));
            const int right = qGray(image.pixel(x + 1, y)) - here, below = qGray(image.pixel(x, y + 1)) - here;
            sum += right * right + below * below;
            ++count;
        }
    return count ? sum / count : 0;
}

double MeanDifference(const QImage& a, const QImage& b) {
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return double(sum) / (3.0 * a.width() * a.height());
}

QImage Painted(QWidget& box, qreal ratio) { return test::Rendered(box, Qt::white, ratio); }

QImage Stretched(const QImage& image, QSize size) {
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestImageBox : public QObject {
    Q_OBJECT

    art::RunePictureSet pictures;

private slots:
    // Sizes in logical pixels and device pixel ratios: the main window's box at 96, 120, 144 and
    // 192 dpi with Qt scaling the layout, the same box laid out in device pixels, and the report's.
    void showsTheLargeTileWhereTheBoxHasMorePixels_data() {
        QTest::addColumn<QString>("rune");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("96 dpi") << "Kano" << QSize(49, 73) << 1.0;
        QTest::newRow("120 dpi, scaled") << "Ehwaz_R" << QSize(49, 73) << 1.25;
        QTest::newRow("120 dpi, unscaled") << "Ehwaz_R" << QSize(61, 91) << 1.0;
        QTest::newRow("144 dpi, scaled") << "Mannaz" << QSize(49, 73) << 1.5;
        QTest::newRow("2x") << "Kano_R" << QSize(49, 73) << 2.0;
        QTest::newRow("192 dpi, unscaled") << "Othila" << QSize(98, 146) << 1.0;
        QTest::newRow("report at 2x") << "Uruz" << QSize(65, 81) << 2.0;
        QTest::newRow("Odin at 2.6x") << "Odin" << QSize(49, 73) << 2.6;
    }

    void showsTheLargeTileWhereTheBoxHasMorePixels() {
        QFETCH(QString, rune);
        QFETCH(QSize, box);
        QFETCH(qreal, ratio);
        const art::RunePicture& picture = pictures.PictureFor(rune.toStdString());
        ui::ImageBox image(nullptr, false);
        image.resize(box);
        image.setPicture(picture);

        const QImage painted = Painted(image, ratio);
        const QImage fromLarge = picture.largeReducedTo(painted.size());
        const QImage fromStandard = Stretched(picture.standard().toImage(), painted.size());
        // The large tile reduced once to the device pixels and copied one to one; like the standard
        // picture stretched, only sharper (today twice to four times its detail).
        QCOMPARE(painted, fromLarge);
        QVERIFY2(MeanDifference(painted, fromStandard) < 8.0,
                 qPrintable(QString::number(MeanDifference(painted, fromStandard))));
        QVERIFY2(Detail(painted) > 1.5 * Detail(fromStandard),
                 qPrintable(QStringLiteral("%1 against %2 stretched").arg(Detail(painted)).arg(Detail(fromStandard))));
    }

    // Inside a window, laid out in device pixels or at a fractional ratio where the box begins and
    // ends between device pixels, the box fills the device pixels it covers with the large tile's,
    // one to one.
    void fillsItsDevicePixelsInsideAWindow_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRect>("device");
        QTest::newRow("device pixels") << 1.0 << QRect(7, 5, 49, 73);
        // 7 × 1.25 = 8.75 and 56 × 1.25 = 70 across, 5 × 1.25 = 6.25 and 78 × 1.25 = 97.5 down.
        QTest::newRow("1.25") << 1.25 << QRect(QPoint(9, 6), QPoint(69, 97));
    }

    void fillsItsDevicePixelsInsideAWindow() {
        QFETCH(qreal, ratio);
        QFETCH(QRect, device);
        const art::RunePicture& picture = pictures.PictureFor("Hagalaz");
        QWidget window;
        window.resize(100, 120);
        auto* image = new ui::ImageBox(&window, false);
        image->setGeometry(7, 5, 49, 73);
        image->setPicture(picture);
        const QImage box = Painted(window, ratio).copy(device);
        QCOMPARE(box, picture.largeReducedTo(device.size()));
    }

    // A new picture reaches the screen as painting the window whole shows it, border and all.
    void repaintsANewPictureAsAWholePaintDoes_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("a first tile") << QString() << "Sowelu";
        QTest::newRow("another tile") << "Sowelu"
                                      << "Laguz_R";
        QTest::newRow("emptied") << "Laguz_R" << QString();
    }
    void repaintsANewPictureAsAWholePaintDoes() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const auto pictureOf = [this](const QString& name) {
            return name.isEmpty() ? art::RunePicture() : pictures.PictureFor(name.toStdString());
        };
        QWidget window;
        window.resize(100, 120);
        auto* image = new ui::ImageBox(&window, true);
        image->setGeometry(7, 5, 61, 91);
        image->setPicture(pictureOf(before));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        image->setPicture(pictureOf(after));
        const QImage whole = test::Rendered(window, window.palette().color(QPalette::Window));
        const auto onScreen = [&window] {
            return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        QTRY_COMPARE(onScreen(), whole);
    }

    // A box that was given another picture, or was resized, shows the new one and not what it
    // made of the last.
    void followsItsPictureAndSize() {
        ui::ImageBox image(nullptr, false);
        image.resize(49, 73);
        image.setPicture(pictures.PictureFor("Kano"));
        Painted(image, 2.0);
        const art::RunePicture& teiwaz = pictures.PictureFor("Teiwaz");
        image.setPicture(teiwaz);
        QImage painted = Painted(image, 2.0);
        QCOMPARE(painted, teiwaz.largeReducedTo(painted.size()));
        image.resize(65, 81);
        painted = Painted(image, 2.0);
        QCOMPARE(painted.size(), QSize(130, 162));
        QCOMPARE(painted, teiwaz.largeReducedTo(painted.size()));
        image.setPicture({});
        ui::ImageBox empty(nullptr, false);
        empty.resize(image.size());
        QCOMPARE(Painted(image, 2.0), Painted(empty, 2.0));
    }

    // The bordered box's line is the one a plain boxed frame draws, at every ratio, with and without
    // a picture inside it: the tile keeps within the line.
    void bordersAsAFrameDoes_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("withPicture");
        for (const qreal ratio : {1.0, 1.25, 2.0}) {
            const QByteArray name = "ratio " + QByteArray::number(ratio);
            QTest::newRow(name + ", empty") << ratio << false;
            // Between whole pixels the line and the tile share the pixels at the line's inner edge.
            if (ratio == std::round(ratio))
                QTest::newRow(name + ", with a tile") << ratio << true;
        }
    }
    void bordersAsAFrameDoes() {
        QFETCH(qreal, ratio);
        QFETCH(bool, withPicture);
        QWidget window;
        window.resize(100, 120);
        auto* image = new ui::ImageBox(&window, true);
        image->setGeometry(7, 5, 61, 91);
        if (withPicture)
            image->setPicture(pictures.PictureFor("Wunjo"));
        QWidget reference;
        reference.resize(window.size());
        auto* frame = new QFrame(&reference);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setGeometry(image->geometry());

        const QImage painted = Painted(window, ratio);
        const QImage framed = Painted(reference, ratio);
        if (!withPicture) {
            QCOMPARE(painted, framed);
            return;
        }
        // Inside the line the tile differs; the line and all around it must not.
        const QRect box =
            QRectF(QRectF(image->geometry()).topLeft() * ratio, QSizeF(image->size()) * ratio).toAlignedRect();
        const int line = qRound(ratio);
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                if (!box.adjusted(line, line, -line, -line).contains(x, y))
                    QVERIFY2(painted.pixel(x, y) == framed.pixel(x, y),
                             qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
    }
};

QTEST_MAIN(TestImageBox)
#include "tst_imagebox.moc"
