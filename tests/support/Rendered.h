#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace skaldra::test {

// What a control paints, in device pixels, as a window's backing store at that device pixel ratio
// holds it: rendered over the background it stands on.
inline QImage Rendered(QWidget& widget, QColor background, qreal ratio = 1.0) {
    QImage device((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_RGB32);
    device.setDevicePixelRatio(ratio);
    device.fill(background);
    widget.render(&device);
    device.setDevicePixelRatio(1);
    return device;
}

}  // namespace skaldra::test
