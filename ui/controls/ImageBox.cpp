#include "ui/controls/ImageBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

#include "platform/Twips.h"

namespace skaldra::ui {
namespace {

// Painting anywhere but into pixels: a printer, a PDF file, a recorded picture.
bool PaintsOnPaper(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() != QPaintEngine::Raster;
}

// The whole device pixels the box covers on the device actually painted (the window's backing
// store, or an image the box is rendered into), whether Qt scales the layout up or lays it out
// in device pixels.
QRect DevicePixels(const QPainter& painter, const QRect& box) {
    const QRectF exact = painter.deviceTransform().mapRect(QRectF(box));
    return QRect(QPoint(qRound(exact.left()), qRound(exact.top())),
                 QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
}

}  // namespace

ImageBox::ImageBox(QWidget* parent, bool bordered) : QFrame(parent) {
    if (bordered)
        setFrameStyle(QFrame::Box | QFrame::Plain);
}

void ImageBox::answerKeyboard() {
    answersKeyboard_ = true;
    setFocusPolicy(Qt::TabFocus);
}

void ImageBox::setPicture(const art::RunePicture& picture) {
    picture_ = picture;
    update();
}

void ImageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    painter.save();
    paintPicture(painter);
    painter.restore();
    if (hasFocus())
        paintFocusFrame(painter);
}

void ImageBox::paintPicture(QPainter& painter) {
    if (picture_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect box = contentsRect();
    const QSize standard = picture_.standardSize();
    if (PaintsOnPaper(painter)) {
        // The whole large tile, for the printer's resolution to reduce: on A4 or Letter paper that
        // is over 300 of its pixels to the inch.
        if (const QImage large = picture_.large(); !large.isNull()) {
            painter.drawImage(box, large);
            return;
        }
    } else if (const QRect device = DevicePixels(painter, box);
               painter.deviceTransform().type() <= QTransform::TxScale &&
               (device.width() > standard.width() || device.height() > standard.height())) {
        // More pixels than the picture has: the detail comes from the large tile, reduced to the
        // device pixels as it is decoded and copied one to one, so it is not resampled again.
        if (const QImage reduced = picture_.largeReducedTo(device.size()); !reduced.isNull()) {
            if (reduced.size() == box.size() && painter.deviceTransform().type() <= QTransform::TxTranslate) {
                // Laid out in device pixels: a plain copy, Qt's quickest way.
                painter.drawImage(box.topLeft(), reduced);
            } else {
                painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
                painter.drawImage(painter.deviceTransform().inverted().mapRect(QRectF(device)), reduced,
                                  QRectF(reduced.rect()));
            }
            return;
        }
    }
    painter.drawPixmap(box, picture_.standard());
}

// A line of the highlight colour inside the border, 24 twips wide (two pixels at 120 dpi): plain on
// the wooden tile and on the empty box.
void ImageBox::paintFocusFrame(QPainter& painter) {
    const qreal width = std::max(2, platform::twips(24));
    painter.setPen(QPen(palette().color(QPalette::Highlight), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(contentsRect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

void ImageBox::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void ImageBox::mouseReleaseEvent(QMouseEvent* event) {
    // The release that ends a double-click is not a click of its own.
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ImageBox::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed_ = false;
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void ImageBox::keyPressEvent(QKeyEvent* event) {
    if (!answersKeyboard() || event->isAutoRepeat() || event->modifiers() != Qt::NoModifier) {
        QFrame::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: press(); break;
    case Qt::Key_F1: askForHelp(); break;
    default: QFrame::keyPressEvent(event); return;
    }
    event->accept();
}

}  // namespace skaldra::ui
