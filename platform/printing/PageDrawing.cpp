#include "platform/printing/PageDrawing.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>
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

// A text box lays its whole text out and lets its edge hide what does not fit; on a page that
// text would still be in the PDF, unseen, where copying and a PDF reader's voice find it. A box
// that hides some of its text is drawn as a stand-in that holds only what it shows, laid out as it
// lays it out: the same face, width and margins.
struct StandIn {
    std::unique_ptr<QWidget> box;
    QRect place;    // where it stands for the box, in the page's coordinates
    int lower = 0;  // how far the box's lines stand below the stand-in's

    void draw(QPainter& painter) const {
        painter.save();
        painter.setClipRect(place, Qt::IntersectClip);
        box->render(&painter, place.topLeft() + QPoint(0, lower), QRegion(),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter.restore();
    }
};

// A text area paints only the paragraphs in sight, but each of them whole, with the lines a long
// one wraps onto above and below the box's edge. Its stand-in has a paragraph for each line, as the
// box broke them, scrolled as far (by lines), so that only the lines in sight are painted.
std::optional<StandIn> StandInFor(QPlainTextEdit& box, QWidget& page) {
    QStringList lines;
    bool wraps = false;
    const int top = box.verticalScrollBar()->value();
    std::optional<int> topY;  // where the box puts the line at its top
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        box.document()->documentLayout()->blockBoundingRect(block);  // lays the block out
        const QTextLayout* layout = block.layout();
        const int count = layout ? layout->lineCount() : 0;
        for (int i = 0; i < count; ++i) {
            if (lines.size() == top) {
                QTextCursor at(block);
                at.setPosition(block.position() + layout->lineAt(i).textStart());
                topY = box.cursorRect(at).top();
            }
            lines << block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
        }
        wraps |= count > 1;
    }
    if (!wraps || box.verticalScrollBar()->maximum() == 0)
        return std::nullopt;
    const QRect area = box.viewport()->rect();
    auto copy = std::make_unique<QPlainTextEdit>();
    copy->setFrameShape(QFrame::NoFrame);
    copy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    copy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    copy->setLineWrapMode(QPlainTextEdit::NoWrap);
    copy->setFont(box.font());
    copy->setPalette(box.palette());
    copy->document()->setDefaultFont(box.document()->defaultFont());
    copy->document()->setDocumentMargin(box.document()->documentMargin());
    copy->setTabStopDistance(box.tabStopDistance());
    copy->setPlainText(lines.join(QLatin1Char('\n')));
    // Laid out at the box's size now, not first when drawn, so that it scrolls as the box does:
    // by lines.
    copy->resize(area.size());
    QResizeEvent laidOut(area.size(), QSize());
    QCoreApplication::sendEvent(copy.get(), &laidOut);
    copy->verticalScrollBar()->setValue(top);
    // A paragraph wrapped onto its lines keeps its top margin as the box scrolls through it, which
    // a stand-in of single lines has only on its first.
    QTextCursor at(copy->document()->findBlockByNumber(top));
    const int lower = topY.value_or(0) - copy->cursorRect(at).top();
    return StandIn{std::move(copy), QRect(box.viewport()->mapTo(&page, QPoint()), area.size()), lower};
}

// A line box shows a run of its text; its stand-in holds that run from its first character.
std::optional<StandIn> StandInFor(QLineEdit& box, QWidget& page) {
    // It scrolls to its caret as it paints: painted now, what it shows is what the screen shows.
    box.repaint();
    const QRect area = box.contentsRect().marginsRemoved(box.textMargins());
    if (box.echoMode() != QLineEdit::Normal || box.fontMetrics().horizontalAdvance(box.text()) <= area.width())
        return std::nullopt;
    const int first = box.cursorPositionAt(QPoint(area.left(), area.center().y()));
    const int last = box.cursorPositionAt(QPoint(area.right(), area.center().y()));
    auto copy = std::make_unique<QLineEdit>();
    copy->setFont(box.font());
    copy->setPalette(box.palette());
    copy->setFrame(box.hasFrame());
    copy->setAlignment(box.alignment());
    copy->setTextMargins(box.textMargins());
    copy->setStyleSheet(box.styleSheet());
    copy->setText(box.text().mid(first, last - first));
    copy->setCursorPosition(0);
    copy->resize(box.size());
    return StandIn{std::move(copy), QRect(box.mapTo(&page, QPoint()), box.size()), 0};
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
    std::vector<StandIn> standIns;
    QRegion drawn(clientArea.rect());
    const auto standInFor = [&](auto* box) {
        if (!box->isVisible())
            return;
        if (std::optional<StandIn> standIn = StandInFor(*box, clientArea)) {
            drawn -= standIn->place;
            standIns.push_back(std::move(*standIn));
        }
    };
    for (QPlainTextEdit* box : clientArea.findChildren<QPlainTextEdit*>())
        standInFor(box);
    for (QLineEdit* box : clientArea.findChildren<QLineEdit*>())
        standInFor(box);
    clientArea.render(&painter, QPoint(), drawn, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    for (const StandIn& standIn : standIns)
        standIn.draw(painter);
}

}  // namespace skaldra::platform
