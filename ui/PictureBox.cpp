#include "ui/PictureBox.h"

#include <QPainter>

namespace skaldra::ui {

PictureBox::PictureBox(QWidget* parent, const QPixmap& picture, const QColor& background)
    : QWidget(parent), picture_(picture) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    setAutoFillBackground(true);
}

void PictureBox::paintEvent(QPaintEvent*) {
    // One picture pixel to one device pixel, whatever the screen's scale.
    QPixmap unscaled = picture_;
    unscaled.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.drawPixmap(0, 0, unscaled);
}

}  // namespace skaldra::ui
