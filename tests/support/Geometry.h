#pragma once

#include <QRect>
#include <QtGlobal>

namespace skaldra::test {

// A window layout's twips box in pixels at the tests' reference scale of 120 dpi, where a pixel is
// 12 twips: worked out here independently of the program's own conversion.
inline QRect Pixels(int left, int top, int width, int height) {
    auto px = [](int twips) { return qRound(twips / 12.0); };
    return {px(left), px(top), px(width), px(height)};
}

}  // namespace skaldra::test
