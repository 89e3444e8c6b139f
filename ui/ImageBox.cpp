#include "ui/ImageBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

#include "platform/Twips.h"
#include "ui/WholePixels.h"
#include "ui/WindowBeneath.h"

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

void ImageBox::answerKeyboard() { setFocusPolicy(Qt::TabFocus); }

void ImageBox::setPicture(const art::RunePicture& picture) {
    picture_ = picture;
    // A tile fills the box inside its border, and the border the rest: the window need not paint
    // its background beneath a box that shows one.
    setAttribute(Qt::WA_OpaquePaintEvent, !picture_.isNull());
    // The border stays as it was.
    update(contentsRect());
}

void ImageBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const bool wholePixels = PaintsOnWholePixels(painter);
    // On whole pixels the border and the tile cover the box; a scaled painter leaves the border's
    // outer device pixels partly uncovered.
    if (testAttribute(Qt::WA_OpaquePaintEvent) && !wholePixels)
        PaintWindowBeneath(painter, *this);
    // A new picture repaints only the inside: on whole pixels, none of the border's lies there.
    if (!wholePixels || !contentsRect().contains(event->rect()))
        paintBorder(painter);
    painter.save();
    paintPicture(painter);
    painter.restore();
    if (hasFocus())
        paintFocusFrame(painter);
}

// A cast repaints three boxes, and QFrame takes its border through the style, a pen and a stroke each
// time. Where the painter stands on whole device pixels, the same one-pixel line is four filled
// edges; anywhere else (a scaled painter, paper) the frame draws itself.
void ImageBox::paintBorder(QPainter& painter) {
    if (frameStyle() != (QFrame::Box | QFrame::Plain) || lineWidth() != 1 || !PaintsOnWholePixels(painter)) {
        drawFrame(&painter);
        return;
    }
    const QRect edge = frameRect();
    const QColor colour = palette().color(QPalette::WindowText);
    painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), 1), colour);
    painter.fillRect(QRect(edge.left(), edge.bottom(), edge.width(), 1), colour);
    painter.fillRect(QRect(edge.left(), edge.top() + 1, 1, edge.height() - 2), colour);
    painter.fillRect(QRect(edge.right(), edge.top() + 1, 1, edge.height() - 2), colour);
}

void ImageBox::paintPicture(QPainter& painter) {
    if (picture_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect box = contentsRect();
    const QPixmap& standard = picture_.standard();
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
        // More pixels than the picture has: the detail comes from the large tile, reduced once to
        // the device pixels and copied one to one, so it is not resampled again on the way.
        if (const QPixmap reduced = picture_.largeReducedTo(device.size()); !reduced.isNull()) {
            if (reduced.size() == box.size() && painter.deviceTransform().type() <= QTransform::TxTranslate) {
                // Laid out in device pixels: a plain copy, Qt's quickest way.
                painter.drawPixmap(box.topLeft(), reduced);
            } else {
                painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
                painter.drawPixmap(painter.deviceTransform().inverted().mapRect(QRectF(device)), reduced,
                                   QRectF(reduced.rect()));
            }
            return;
        }
    }
    painter.drawPixmap(box, standard);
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
