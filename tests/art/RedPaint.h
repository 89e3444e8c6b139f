#pragma once
// Finding the painted glyph on a rune picture: a pixel is paint when it is clearly red, which no
// wood, edge or background colour of the tiles is.

#include <QImage>
#include <QRect>

namespace skaldra::test {

inline bool IsPaint(QRgb pixel) {
    const int red = qRed(pixel);
    const int green = qGreen(pixel);
    return red >= 1.8 * green && red - green >= 40;
}

// The smallest rectangle holding every paint pixel; empty when there is none.
inline QRect PaintBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsPaint(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

}  // namespace skaldra::test
