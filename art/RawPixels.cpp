#include "art/RawPixels.h"

#include <QResource>
#include <QtEndian>
#include <cstring>

namespace skaldra::art {
namespace {

constexpr char kMagic[4] = {'S', 'K', 'P', 'X'};

void AppendNumber(QByteArray& bytes, quint32 number) {
    char little[4];
    qToLittleEndian(number, little);
    bytes.append(little, 4);
}

bool ReadNumber(const QByteArray& bytes, qsizetype& at, quint32& number) {
    if (at + 4 > bytes.size())
        return false;
    number = qFromLittleEndian<quint32>(bytes.constData() + at);
    at += 4;
    return true;
}

}  // namespace

QList<QImage> RawImages(const QString& resourcePath) {
    // Stored uncompressed, so this is the resource's own memory, not a copy.
    const QByteArray bytes = QResource(resourcePath).uncompressedData();
    qsizetype at = sizeof kMagic;
    quint32 count = 0;
    if (bytes.size() < at || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0 ||
        !ReadNumber(bytes, at, count))
        return {};
    QList<QImage> images;
    for (quint32 i = 0; i < count; ++i) {
        quint32 width = 0;
        quint32 height = 0;
        quint32 format = 0;
        if (!ReadNumber(bytes, at, width) || !ReadNumber(bytes, at, height) || !ReadNumber(bytes, at, format))
            return {};
        QImage image(static_cast<int>(width), static_cast<int>(height), static_cast<QImage::Format>(format));
        const qsizetype rowBytes = qsizetype(width) * 4;
        if (image.isNull() || image.depth() != 32 || at + rowBytes * qsizetype(height) > bytes.size())
            return {};
        // Copied row by row into an image of its own: resource data keeps no alignment.
        for (int y = 0; y < image.height(); ++y, at += rowBytes)
            std::memcpy(image.scanLine(y), bytes.constData() + at, std::size_t(rowBytes));
        images.append(image);
    }
    return images;
}

QByteArray RawPixelsFile(const QList<QImage>& images) {
    QByteArray bytes(kMagic, sizeof kMagic);
    AppendNumber(bytes, quint32(images.size()));
    for (const QImage& image : images) {
        Q_ASSERT(image.depth() == 32);
        AppendNumber(bytes, quint32(image.width()));
        AppendNumber(bytes, quint32(image.height()));
        AppendNumber(bytes, quint32(image.format()));
        for (int y = 0; y < image.height(); ++y)
            bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    }
    return bytes;
}

}  // namespace skaldra::art
