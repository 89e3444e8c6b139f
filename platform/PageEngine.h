#pragma once
// How a control tells that it paints for a printed page, without the printing module: the page's
// paint engine reports a type of its own.

#include <QPaintEngine>
#include <QPainter>

namespace skaldra::platform {

inline constexpr QPaintEngine::Type kPagePaintEngine = QPaintEngine::Type(QPaintEngine::User + 1);

// Whether the painter draws a control for the page drawing, which draws each control's
// "paperPicture" onto the page itself.
inline bool PaintsForPage(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == kPagePaintEngine;
}

}  // namespace skaldra::platform
