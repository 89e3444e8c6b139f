#include "ui/controls/Shape.h"

#include <QPainter>
#include <cmath>

namespace skaldra::ui {

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::paintEvent(QPaintEvent*) {
    // Drawn in device pixels so the outline stays one crisp pixel at any scale.
    const qreal ratio = devicePixelRatioF();
    const QRect device(0, 0, static_cast<int>(std::lround(width() * ratio)),
                       static_cast<int>(std::lround(height() * ratio)));
    QPainter painter(this);
    painter.scale(1 / ratio, 1 / ratio);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(device.adjusted(0, 0, -1, -1));
}

}  // namespace skaldra::ui
