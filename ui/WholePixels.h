#pragma once
// Whether a picture drawn once can stand in for drawing again: a copy lands on exactly the pixels
// the drawing would have covered when the painter draws on a raster device at that device's own
// pixels, moved by whole pixels only. Onto paper, or through a scaled or turned painter, controls
// draw themselves.

#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace skaldra::ui {

inline bool PaintsOnWholePixels(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.device()->devicePixelRatio() != 1.0)
        return false;
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::round(transform.dx()) &&
           transform.dy() == std::round(transform.dy());
}

}  // namespace skaldra::ui
