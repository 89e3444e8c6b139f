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
    // Stored uncompressed, the bytes are the resource's own memory, which lasts as long as the
    // program; a compressed one is inflated into memory of this call's own.
    const QResource resource(resourcePath);
    const bool lasting = resource.compressionAlgorithm() == QResource::NoCompression;
    const QByteArray bytes = resource.uncompressedData();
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
        const qsizetype rowBytes = qsizetype(width) * 4;
        const char* pixels = bytes.constData() + at;
        if (at + rowBytes * qsizetype(height) > bytes.size())
            return {};
        at += rowBytes * qsizetype(height);
        const QImage inPlace(reinterpret_cast<const uchar*>(pixels), static_cast<int>(width), static_cast<int>(height),
                             rowBytes, static_cast<QImage::Format>(format));
        if (inPlace.isNull() || inPlace.depth() != 32)
            return {};
        // The pixels are shown where they lie, without a copy on the heap, when they lie on the
        // 4-byte boundaries images need; otherwise the image gets pixels of its own.
        const bool aligned = reinterpret_cast<quintptr>(pixels) % 4 == 0;
        images.append(lasting && aligned ? inPlace : inPlace.copy());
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
