#include "ui/ImageBox.h"

#include <QKeyEvent>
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

void ImageBox::answerKeyboard() { setFocusPolicy(Qt::TabFocus); }

void ImageBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void ImageBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    paintPicture(painter);
    if (hasFocus())
        paintFocusFrame(painter);
}

void ImageBox::paintPicture(QPainter& painter) {
    if (picture_.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize paperSize = contentsRect().size() * kPaperDetail;
    if (PaintsForPaper(painter) && (picture_.width() < paperSize.width() || picture_.height() < paperSize.height()))
        painter.drawPixmap(contentsRect(), picture_.scaled(paperSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        painter.drawPixmap(contentsRect(), picture_);
    painter.restore();
}

// Two pixels of the highlight colour inside the border: plain on the wooden tile and on the empty box.
void ImageBox::paintFocusFrame(QPainter& painter) {
    constexpr int kWidth = 2;
    painter.setPen(QPen(palette().color(QPalette::Highlight), kWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(contentsRect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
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
