/*
 * Builds a whole icon file in memory and then writes it out in one go. The encoder puts down a
 * header, one directory entry per image and then the image data in the same order. The entries
 * hold sizes and offsets worked out before any image is written, so the size functions must agree
 * byte for byte with what PutImage appends.
 */
#include "IcoFile.h"

#include <QFile>

namespace skaldra::artgen {
namespace {

constexpr int kBitsPerPixel = 4;
constexpr int kPaletteSize = 16;
constexpr int kInfoHeaderSize = 40;

void PutLe16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void PutLe32(QByteArray& out, quint32 value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

// Bitmap rows are padded to whole 32-bit words.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

int ColourBytes(int size) { return RowBytes(size, kBitsPerPixel) * size; }
int MaskBytes(int size) { return RowBytes(size, 1) * size; }
// A 32-pixel image takes 40 + 64 + 512 + 128 = 744 bytes, and a 16-pixel one 40 + 64 + 128 + 64 =
// 296.
int ImageBytes(int size) { return kInfoHeaderSize + kPaletteSize * 4 + ColourBytes(size) + MaskBytes(size); }

void PutImage(QByteArray& out, const IconImage& image) {
    const int size = image.size();
    // BITMAPINFOHEADER; the height counts the colour image and the mask together.
    PutLe32(out, kInfoHeaderSize);
    PutLe32(out, static_cast<quint32>(size));
    PutLe32(out, static_cast<quint32>(size * 2));
    PutLe16(out, 1);
    PutLe16(out, kBitsPerPixel);
    PutLe32(out, 0);  // uncompressed
    PutLe32(out, static_cast<quint32>(ColourBytes(size) + MaskBytes(size)));
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe32(out, 0);

    for (int index = 0; index < kPaletteSize; ++index) {
        const QRgb rgb = VgaRgb(static_cast<Vga>(index));
        // Palette entries are stored blue first, with a reserved zero byte last.
        out.append(static_cast<char>(qBlue(rgb)));
        out.append(static_cast<char>(qGreen(rgb)));
        out.append(static_cast<char>(qRed(rgb)));
        out.append('\0');
    }

    // Both bitmaps run bottom row first.
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(RowBytes(size, kBitsPerPixel), '\0');
        for (int x = 0; x < size; ++x) {
            const int nibble = image.opaqueAt(x, y) ? static_cast<int>(image.colourAt(x, y)) : 0;
            // Two pixels share a byte, the left one in the high half: x = 5 goes into the low half
            // of byte 2.
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? nibble << 4 : nibble));
        }
        out.append(row);
    }
    for (int y = size - 1; y >= 0; --y) {
        // A set bit means transparent, and the leftmost pixel is the top bit: x = 10 sets 0x20 in
        // byte 1.
        QByteArray row(RowBytes(size, 1), '\0');
        for (int x = 0; x < size; ++x)
            if (!image.opaqueAt(x, y))
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
}

}  // namespace

QByteArray EncodeIco(const std::vector<IconImage>& images) {
    QByteArray out;
    PutLe16(out, 0);
    PutLe16(out, 1);  // an icon, not a cursor
    PutLe16(out, static_cast<int>(images.size()));

    // Image data starts after the 6-byte header and the 16-byte entries. With a 32- and a 16-pixel
    // image the first lies at 38 and the second at 38 + 744 = 782.
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (const IconImage& image : images) {
        // The size field is one byte, and the format reads 0 as 256, which is what the remainder
        // gives for that size.
        out.append(static_cast<char>(image.size() % 256));
        out.append(static_cast<char>(image.size() % 256));
        out.append(static_cast<char>(kPaletteSize));
        out.append('\0');
        PutLe16(out, 1);
        PutLe16(out, kBitsPerPixel);
        PutLe32(out, static_cast<quint32>(ImageBytes(image.size())));
        PutLe32(out, offset);
        offset += static_cast<quint32>(ImageBytes(image.size()));
    }
    for (const IconImage& image : images)
        PutImage(out, image);
    return out;
}

bool WriteIco(const QString& path, const std::vector<IconImage>& images) {
    QFile file(path);
    // The flush pushes out buffered bytes, so an error that shows up only then still makes the
    // result false.
    return file.open(QIODevice::WriteOnly) && file.write(EncodeIco(images)) >= 0 && file.flush();
}

}  // namespace skaldra::artgen
