#include "platform/printing/PageDrawing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace skaldra::platform {
namespace {

// The marks that belong to the screen, not to the page: the blinking caret, the focus frame and
// the highlight of selected text. The box that has the focus gives it up, and every box lets go of
// its selection, while the page is drawn; afterwards each gets back its focus, caret and selection.
class ScreenMarksHidden {
public:
    explicit ScreenMarksHidden(QWidget& page) {
        for (QLineEdit* box : page.findChildren<QLineEdit*>()) {
            // A backward selection keeps its caret at its start.
            const int start = box->selectionStart();
            const int length = box->selectionLength();
            const bool caretAtStart = start >= 0 && box->cursorPosition() == start;
            lines_.push_back({box, start, length, caretAtStart, box->cursorPosition()});
        }
        for (QPlainTextEdit* box : page.findChildren<QPlainTextEdit*>())
            areas_.push_back(
                {box, box->textCursor(), box->horizontalScrollBar()->value(), box->verticalScrollBar()->value()});
        focused_ = QApplication::focusWidget();
        if (focused_ && page.isAncestorOf(focused_))
            focused_->clearFocus();
        else
            focused_ = nullptr;
        for (const Line& line : lines_)
            line.box->deselect();
        for (const Area& area : areas_) {
            QTextCursor plain = area.cursor;
            plain.clearSelection();
            area.box->setTextCursor(plain);
            area.scrollBack();
        }
    }

    ~ScreenMarksHidden() {
        if (focused_)
            focused_->setFocus();
        for (const Line& line : lines_) {
            if (!line.box)
                continue;
            if (line.start < 0)
                line.box->setCursorPosition(line.caret);
            else if (line.caretAtStart)
                line.box->setSelection(line.start + line.length, -line.length);
            else
                line.box->setSelection(line.start, line.length);
        }
        for (const Area& area : areas_) {
            if (!area.box)
                continue;
            area.box->setTextCursor(area.cursor);
            area.scrollBack();
        }
    }

    ScreenMarksHidden(const ScreenMarksHidden&) = delete;
    ScreenMarksHidden& operator=(const ScreenMarksHidden&) = delete;

private:
    struct Line {
        QPointer<QLineEdit> box;
        int start;
        int length;
        bool caretAtStart;
        int caret;
    };
    // Setting a box's cursor scrolls to it, where the box may not have been scrolled to.
    struct Area {
        QPointer<QPlainTextEdit> box;
        QTextCursor cursor;
        int across;
        int down;
        void scrollBack() const {
            box->horizontalScrollBar()->setValue(across);
            box->verticalScrollBar()->setValue(down);
        }
    };
    std::vector<Line> lines_;
    std::vector<Area> areas_;
    QPointer<QWidget> focused_;
};

// A page printed to the paper's very edges looks cut off, and many printers cannot reach them:
// whatever margins the printer reports, at least 15 mm of paper stay white all round.
QRectF PrintableArea(const QPageLayout& layout, int resolution) {
    constexpr qreal kMinimumMarginMm = 15.0;
    const QRectF paint = layout.paintRectPixels(resolution);
    const qreal margin = kMinimumMarginMm / 25.4 * resolution;
    const QRectF clear = QRectF(layout.fullRectPixels(resolution)).adjusted(margin, margin, -margin, -margin);
    // The painter's origin lies at the corner of the printer's own printable area.
    return paint.intersected(clear).translated(-paint.topLeft());
}

}  // namespace

void DrawWindowOnPage(QPainter& painter, const QPageLayout& layout, int resolution, QWidget& clientArea) {
    const QRectF paper = PrintableArea(layout, resolution);
    const QSizeF source = clientArea.size();
    const qreal scale = std::min(paper.width() / source.width(), paper.height() / source.height());
    painter.translate(paper.left() + (paper.width() - source.width() * scale) / 2,
                      paper.top() + (paper.height() - source.height() * scale) / 2);
    painter.scale(scale, scale);  // from the window's pixels to the printer's
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The controls paint onto the page as onto the screen, laid out by the window: their text goes
    // into the PDF as the glyphs the window shaped, so the page reads as the screen does in every
    // script and direction.
    const ScreenMarksHidden hidden(clientArea);
    clientArea.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

}  // namespace skaldra::platform
