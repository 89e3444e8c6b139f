#include "ui/ImageBox.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

namespace skaldra::ui {
namespace {

// Painting into a recording of a page to print, or onto a printer: paper enlarges the picture far
// beyond its size on the screen.
bool PaintsForPaper(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine && (engine->type() == QPaintEngine::Picture || engine->type() == QPaintEngine::Pdf);
}

// Enough pixels for a sharp tile at print resolution, scaled smoothly here rather than left to
// the printer as a few coarse ones.
constexpr int kPaperDetail = 4;

}  // namespace

ImageBox::ImageBox(QWidget* parent, bool bordered) : QFrame(parent) {
    if (bordered)
        setFrameStyle(QFrame::Box | QFrame::Plain);
}

void ImageBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void ImageBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize paperSize = contentsRect().size() * kPaperDetail;
    if (PaintsForPaper(painter) && (picture_.width() < paperSize.width() || picture_.height() < paperSize.height()))
        painter.drawPixmap(contentsRect(), picture_.scaled(paperSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        painter.drawPixmap(contentsRect(), picture_);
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

}  // namespace skaldra::ui
