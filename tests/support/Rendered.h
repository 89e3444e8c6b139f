#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPalette>
#include <QWidget>
#include <utility>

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

// Gives a window a background of more than one colour: a shading from a colour to white across it.
inline void ShadeFrom(QWidget& window, QColor colour) {
    QLinearGradient shading(0, 0, window.width(), 0);
    shading.setColorAt(0, colour);
    shading.setColorAt(1, Qt::white);
    QPalette colours = window.palette();
    colours.setBrush(QPalette::Window, shading);
    window.setPalette(colours);
}

// A window rendered twice over a colour it does not show: as it paints, with the control covering
// its pixels itself, and with the window painting its background beneath the control first. Where
// the control leaves a pixel uncovered, the first shows the colour and the second does not.
inline std::pair<QImage, QImage> RenderedWithAndWithoutTheWindowBeneath(QWidget& window, QWidget& control,
                                                                        qreal ratio = 1.0) {
    const QColor unpainted(0xff, 0x00, 0xff);
    const QImage itself = Rendered(window, unpainted, ratio);
    const bool opaque = control.testAttribute(Qt::WA_OpaquePaintEvent);
    control.setAttribute(Qt::WA_OpaquePaintEvent, false);
    const QImage beneath = Rendered(window, unpainted, ratio);
    control.setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    return {itself, beneath};
}

}  // namespace skaldra::test
