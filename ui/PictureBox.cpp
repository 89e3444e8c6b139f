#include "ui/PictureBox.h"

#include <QPainter>

namespace skaldra::ui {

QColor DesktopColour() { return {0x00, 0x80, 0x80}; }

void DrawUnscaled(QPainter& painter, const QRect& box, const QPixmap& picture, const QColor& background,
                  qreal devicePixelRatio) {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.fillRect(box, background);
    if (!picture.isNull()) {
        // Telling the pixmap the device's ratio makes the painter place its pixels one to one.
        QPixmap devicePixels = picture;
        devicePixels.setDevicePixelRatio(devicePixelRatio);
        painter.drawPixmap(box.topLeft(), devicePixels);
    }
    painter.restore();
}

PictureBox::PictureBox(QWidget* parent, const QColor& background) : QWidget(parent), background_(background) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawUnscaled(painter, rect(), picture_, background_, devicePixelRatioF());
}

}  // namespace skaldra::ui
