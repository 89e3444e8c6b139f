#include "platform/PageDrawing.h"

#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QPrinter>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace skaldra::platform {
namespace {

// Recorded as drawing commands rather than pixels: Qt renders a widget onto a printer through a
// screen-resolution bitmap, while a replayed picture keeps text as text at the printer's resolution.
// The blinking caret and the focus frame belong to the screen, not to the page: the box that has
// the focus gives it up while the page is recorded.
QPicture Record(QWidget& widget) {
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && widget.isAncestorOf(focused))
        focused->clearFocus();
    else
        focused = nullptr;
    QPicture picture;
    QPainter painter(&picture);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    if (focused)
        focused->setFocus();
    return picture;
}

// A page printed to the paper's very edges looks cut off, and many printers cannot reach them:
// whatever margins the printer reports, at least 15 mm of paper stay white all round.
QRectF PrintableArea(const QPrinter& printer) {
    constexpr qreal kMinimumMarginMm = 15.0;
    const int resolution = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const QRectF paint = layout.paintRectPixels(resolution);
    const qreal margin = kMinimumMarginMm / 25.4 * resolution;
    const QRectF clear = QRectF(layout.fullRectPixels(resolution)).adjusted(margin, margin, -margin, -margin);
    // The painter's origin lies at the corner of the printer's own printable area.
    return paint.intersected(clear).translated(-paint.topLeft());
}

// A control with far more detail for paper than for the screen (a photograph) offers it as its
// "paperPicture" property and leaves its box empty in the recording, which would store the
// picture as a PNG only to read it back at once. It is drawn here, straight onto the page, over
// the control's contents in the page's coordinates.
void DrawPaperPictures(QPainter& painter, QWidget& clientArea) {
    for (QWidget* control : clientArea.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&clientArea))
            continue;
        const QVariant picture = control->property("paperPicture");
        if (!picture.isValid())
            continue;
        const QImage image = picture.value<QImage>();
        if (image.isNull())
            continue;
        const QRect contents = control->contentsRect();
        painter.drawImage(QRect(control->mapTo(&clientArea, contents.topLeft()), contents.size()), image);
    }
}

}  // namespace

void DrawWindowOnPage(QPainter& painter, const QPrinter& printer, QWidget& clientArea) {
    const QPicture page = Record(clientArea);
    const QRectF paper = PrintableArea(printer);
    const QSizeF source = clientArea.size();
    const qreal scale = std::min(paper.width() / source.width(), paper.height() / source.height());
    painter.translate(paper.left() + (paper.width() - source.width() * scale) / 2,
                      paper.top() + (paper.height() - source.height() * scale) / 2);
    painter.scale(scale, scale);  // from the window's pixels to the printer's
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.save();
    // A picture plays back at its own size in inches.
    painter.scale(page.logicalDpiX() / qreal(printer.logicalDpiX()), page.logicalDpiY() / qreal(printer.logicalDpiY()));
    painter.drawPicture(0, 0, page);
    painter.restore();
    DrawPaperPictures(painter, clientArea);
}

}  // namespace skaldra::platform
