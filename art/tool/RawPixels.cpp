// skaldra_rawpixels PICTURE OUT [rgb32]: writes every image of the picture file as the raw pixels
// art/RawPixels.h describes, so that the program shows them without decoding anything. With
// "rgb32" the images are stored opaque, as the program draws them.

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <cstdio>

#include "art/RawPixels.h"

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3 || arguments.size() > 4 || (arguments.size() == 4 && arguments[3] != u"rgb32")) {
        std::fprintf(stderr, "usage: skaldra_rawpixels PICTURE OUT [rgb32]\n");
        return 2;
    }
    const bool opaque = arguments.size() == 4;

    QImageReader reader(arguments[1]);
    QList<QImage> images;
    do {
        QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "skaldra_rawpixels: %s: %s\n", qPrintable(arguments[1]),
                         qPrintable(reader.errorString()));
            return 1;
        }
        if (opaque)
            image.convertTo(QImage::Format_RGB32);
        else if (image.depth() != 32)
            image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        images.append(image);
    } while (reader.jumpToNextImage());

    const QByteArray bytes = skaldra::art::RawPixelsFile(images);
    QFile out(arguments[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "skaldra_rawpixels: cannot write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
