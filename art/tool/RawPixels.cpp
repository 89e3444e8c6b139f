// skaldra_rawpixels PICTURE OUT [rgb32]: writes every image of the picture file as the raw pixels
// art/RawPixels.h describes, so that the program shows them without decoding anything. With
// "rgb32" the images are stored opaque, as the program draws them.

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <cstdio>

#include "art/RawPixels.h"

namespace {

void AppendNumber(QByteArray& bytes, quint32 number) {
    char little[4];
    qToLittleEndian(number, little);
    bytes.append(little, 4);
}

}  // namespace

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

    QByteArray bytes(skaldra::art::kRawPixelsMagic, sizeof skaldra::art::kRawPixelsMagic);
    AppendNumber(bytes, quint32(images.size()));
    for (const QImage& image : images) {
        AppendNumber(bytes, quint32(image.width()));
        AppendNumber(bytes, quint32(image.height()));
        AppendNumber(bytes, quint32(image.format()));
        for (int y = 0; y < image.height(); ++y)
            bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    }
    QFile out(arguments[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "skaldra_rawpixels: cannot write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
