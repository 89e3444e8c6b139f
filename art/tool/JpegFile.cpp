/*
 * Compresses an image to a JPEG file through libjpeg, one row at a time, and reports whether the
 * file was written completely.
 */
#include "JpegFile.h"

#include <QFile>
#include <cstdio>
#include <vector>

// jpeglib.h needs the standard types declared first.
#include <jpeglib.h>

namespace skaldra::artgen {

bool WriteBaselineJpeg(const QString& path, const QImage& image, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (file == nullptr)
        return false;

    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before the compressor is created, since creation can
    // already report errors.
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    jpeg_stdio_dest(&compressor, file);
    compressor.image_width = static_cast<JDIMENSION>(rgb.width());
    compressor.image_height = static_cast<JDIMENSION>(rgb.height());
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above, and they would overwrite the
    // quality and sampling factors if called later.
    jpeg_set_defaults(&compressor);  // baseline sequential, Huffman coded
    jpeg_set_quality(&compressor, quality, TRUE);
    for (int component = 0; component < 3; ++component) {
        compressor.comp_info[component].h_samp_factor = 1;
        compressor.comp_info[component].v_samp_factor = 1;
    }
    compressor.dct_method = JDCT_ISLOW;  // the exact integer transform, the same on every machine
    jpeg_start_compress(&compressor, TRUE);
    // The library advances next_scanline itself as rows are written.
    while (compressor.next_scanline < compressor.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(compressor.next_scanline)));
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    const bool written = std::ferror(file) == 0;
    // The stream's error flag is read before closing. Closing comes first in this expression so
    // that it happens even after a failed write, and its own flush can fail too.
    return std::fclose(file) == 0 && written;
}

}  // namespace skaldra::artgen
