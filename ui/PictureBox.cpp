/*
 * Paints a pixmap unscaled at the top-left of a box, over a background fill and clipped to the
 * box; the widget passes its own rectangle and screen ratio at each paint.
 */
#include "ui/PictureBox.h"

#include <QPainter>

namespace skaldra::ui {

void DrawUnscaled(QPainter& painter, const QRect& box, const QPixmap& picture, const QColor& background,
                  qreal devicePixelRatio) {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.fillRect(box, background);
    if (!picture.isNull()) {
        // Telling the pixmap the device's ratio makes the painter place its pixels one to one.
        QPixmap devicePixels = picture;
        // At a ratio of 2, a picture 212 pixels wide spans 106 layout units, again 212 on the
        // device.
        devicePixels.setDevicePixelRatio(devicePixelRatio);
        painter.drawPixmap(box.topLeft(), devicePixels);
    }
    painter.restore();
}

PictureBox::PictureBox(QWidget* parent, const QPixmap& picture, const QColor& background)
    : QWidget(parent), picture_(picture), background_(background) {
    // Qt then skips clearing the box first, so painting must fill all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawUnscaled(painter, rect(), picture_, background_, devicePixelRatioF());
}

}  // namespace skaldra::ui
