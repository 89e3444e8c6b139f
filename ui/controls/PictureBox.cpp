#include "ui/controls/PictureBox.h"

#include <QPainter>

namespace skaldra::ui {

void DrawUnscaled(QPainter& painter, const QRect& box, const QPixmap& picture, const QColor& background,
                  qreal devicePixelRatio) {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.fillRect(box, background);
    if (!picture.isNull()) {
        // Drawn into as many logical units as make its pixels one to one on the device: the same
        // as a pixmap told the device's ratio, without a copy of the picture at every paint.
        painter.drawPixmap(QRectF(box.topLeft(), QSizeF(picture.size()) / devicePixelRatio), picture,
                           QRectF(picture.rect()));
    }
    painter.restore();
}

PictureBox::PictureBox(QWidget* parent, const QPixmap& picture, const QColor& background)
    : QWidget(parent), picture_(picture), background_(background) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawUnscaled(painter, rect(), picture_, background_, devicePixelRatioF());
}

}  // namespace skaldra::ui
