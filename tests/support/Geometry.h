#pragma once

#include <QRect>
#include <QtGlobal>

namespace skaldra::test {

// A box of a window's layout, given in twips, in logical pixels at the tests' pinned scale, where a
// logical pixel is 15 twips: worked out here independently of the program's own conversion.
inline QRect Logical(int left, int top, int width, int height) {
    auto px = [](int twips) { return qRound(twips / 15.0); };
    return {px(left), px(top), px(width), px(height)};
}

}  // namespace skaldra::test
