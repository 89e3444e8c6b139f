#include "platform/PageDrawing.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QTextCursor>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

// The glyphs of a text item, which the page needs to keep text exactly as the window laid it out.
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qpaintengine_p.h>
#include <QtGui/private/qtextengine_p.h>

#include "platform/PageEngine.h"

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

// Passes everything the window paints straight on to the printer's painter, in the window's own
// pixels scaled to the page. Text goes on as the glyphs the window laid out, so the page reads as
// the screen does in every script and direction: a recorded picture would store the characters
// and lay them out again, losing, among other things, a right-to-left override.
//
// The screen shows only what lies inside each box, and so does the paper; but a PDF keeps clipped
// text in its text layer, where a search or a copy finds it over the neighbouring controls. So a
// glyph inside its box goes on as text, one cut by the box's edge as its outline clipped to the
// box, and one outside the box not at all.
class PagePaintEngine : public QPaintEngine {
public:
    explicit PagePaintEngine(QPainter& page) : QPaintEngine(AllFeatures), page_(page), toPage_(page.transform()) {}

    bool begin(QPaintDevice* device) override {
        d_ptr->pdev = device;  // what QWidget::render asks the painter's engine for
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return kPagePaintEngine; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            page_.setPen(state.pen());
        if (dirty & DirtyBrush)
            page_.setBrush(state.brush());
        if (dirty & DirtyBrushOrigin)
            page_.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyFont)
            page_.setFont(state.font());
        if (dirty & DirtyBackground)
            page_.setBackground(state.backgroundBrush());
        if (dirty & DirtyBackgroundMode)
            page_.setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyTransform) {
            transform_ = state.transform();
            page_.setTransform(transform_ * toPage_);
        }
        if (dirty & DirtyClipEnabled)
            clipEnabled_ = state.isClipEnabled();
        if (dirty & DirtyClipRegion) {
            QPainterPath region;
            region.addRegion(state.clipRegion());
            clipTo(region, state.clipOperation(), state.transform());
        }
        if (dirty & DirtyClipPath)
            clipTo(state.clipPath(), state.clipOperation(), state.transform());
        if (dirty & (DirtyClipEnabled | DirtyClipRegion | DirtyClipPath))
            clipDirty_ = true;
        if (dirty & DirtyHints)
            page_.setRenderHints(state.renderHints(), true);
        if (dirty & DirtyCompositionMode)
            page_.setCompositionMode(state.compositionMode());
        if (dirty & DirtyOpacity)
            page_.setOpacity(state.opacity());
    }

    void drawRects(const QRect* rects, int count) override {
        syncClip();
        page_.drawRects(rects, count);
    }
    void drawRects(const QRectF* rects, int count) override {
        syncClip();
        page_.drawRects(rects, count);
    }
    void drawLines(const QLine* lines, int count) override {
        syncClip();
        page_.drawLines(lines, count);
    }
    void drawLines(const QLineF* lines, int count) override {
        syncClip();
        page_.drawLines(lines, count);
    }
    void drawEllipse(const QRectF& rect) override {
        syncClip();
        page_.drawEllipse(rect);
    }
    void drawEllipse(const QRect& rect) override {
        syncClip();
        page_.drawEllipse(rect);
    }
    void drawPath(const QPainterPath& path) override {
        syncClip();
        page_.drawPath(path);
    }
    void drawPoints(const QPointF* points, int count) override {
        syncClip();
        page_.drawPoints(points, count);
    }
    void drawPoints(const QPoint* points, int count) override {
        syncClip();
        page_.drawPoints(points, count);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        syncClip();
        switch (mode) {
        case PolylineMode: page_.drawPolyline(points, count); break;
        case ConvexMode: page_.drawConvexPolygon(points, count); break;
        case OddEvenMode: page_.drawPolygon(points, count, Qt::OddEvenFill); break;
        case WindingMode: page_.drawPolygon(points, count, Qt::WindingFill); break;
        }
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        drawPolygon(polygon.constData(), count, mode);
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        syncClip();
        page_.drawPixmap(target, pixmap, source);
    }
    void drawTiledPixmap(const QRectF& target, const QPixmap& pixmap, const QPointF& offset) override {
        syncClip();
        page_.drawTiledPixmap(target, pixmap, offset);
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override {
        syncClip();
        page_.drawImage(target, image, source, flags);
    }

    void drawTextItem(const QPointF& origin, const QTextItem& textItem) override {
        syncClip();
        // The painter hands an engine of this kind one item per font, with its glyphs laid out.
        const auto& item = static_cast<const QTextItemInt&>(textItem);
        const QGlyphLayout& glyphs = item.glyphs;
        if (glyphs.numGlyphs <= 0 || !item.fontEngine)
            return;
        const bool rightToLeft = item.flags & QTextItem::RightToLeft;
        // Each glyph's left edge: a right-to-left item keeps its glyphs in logical order, drawn
        // from the right.
        std::vector<qreal> left(static_cast<std::size_t>(glyphs.numGlyphs));
        qreal x = 0;
        for (int i = 0; i < glyphs.numGlyphs; ++i) {
            const int glyph = rightToLeft ? glyphs.numGlyphs - 1 - i : i;
            left[static_cast<std::size_t>(glyph)] = x;
            x += glyphs.effectiveAdvance(glyph).toReal();
        }
        const qreal top = origin.y() - item.ascent.toReal();
        const qreal height = (item.ascent + item.descent).toReal();
        auto where = [&](int glyph) {
            if (!hasClip_)
                return Inside;
            const qreal width = std::max(glyphs.effectiveAdvance(glyph).toReal(), 0.01);
            const QRectF box =
                transform_.mapRect(QRectF(origin.x() + left[static_cast<std::size_t>(glyph)], top, width, height));
            if (clip_.contains(box))
                return Inside;
            return clip_.intersects(box) ? Cut : Outside;
        };
        int first = 0;
        while (first < glyphs.numGlyphs) {
            const Place place = where(first);
            int end = first + 1;
            while (end < glyphs.numGlyphs && where(end) == place)
                ++end;
            if (place != Outside) {
                const int run = rightToLeft ? end - 1 : first;  // the run's leftmost glyph
                drawGlyphs(QPointF(origin.x() + left[static_cast<std::size_t>(run)], origin.y()), item, first,
                           end - first, place == Inside);
            }
            first = end;
        }
    }

private:
    enum Place { Inside, Cut, Outside };

    void drawGlyphs(const QPointF& at, const QTextItemInt& item, int first, int count, bool asText) {
        QTextItemInt part(item);
        part.glyphs = item.glyphs.mid(first, count);
        QFixed width;
        for (int i = 0; i < count; ++i)
            width += part.glyphs.effectiveAdvance(i);
        part.width = width;
        // The characters no longer match the glyphs, and the painter has drawn any underline.
        part.chars = nullptr;
        part.num_chars = 0;
        part.logClusters = nullptr;
        part.flags &= ~QTextItem::RenderFlags(QTextItem::Underline | QTextItem::Overline | QTextItem::StrikeOut);
        part.underlineStyle = QTextCharFormat::NoUnderline;
        if (asText) {
            page_.drawTextItem(at, part);
            return;
        }
        QPainterPath outline;
        outline.setFillRule(Qt::WindingFill);
        part.fontEngine->addOutlineToPath(at.x(), at.y(), part.glyphs, &outline, part.flags);
        page_.save();
        page_.setRenderHint(QPainter::Antialiasing);
        page_.setPen(Qt::NoPen);
        page_.setBrush(page_.pen().brush());
        page_.drawPath(outline);
        page_.restore();
    }

    // A clip in the window's coordinates, as the painter gives it, kept in the page device's.
    void clipTo(const QPainterPath& path, Qt::ClipOperation operation, const QTransform& transform) {
        const QPainterPath mapped = transform.map(path);
        switch (operation) {
        case Qt::NoClip:
            userClip_ = QPainterPath();
            hasUserClip_ = false;
            break;
        case Qt::ReplaceClip:
            userClip_ = mapped;
            hasUserClip_ = true;
            break;
        case Qt::IntersectClip:
            userClip_ = hasUserClip_ ? userClip_.intersected(mapped) : mapped;
            hasUserClip_ = true;
            break;
        }
    }

    // The painter's clip, and the part of each control that is its own (Qt's system clip), which
    // Qt's widgets rely on to keep inside their boxes.
    void syncClip() {
        const QRegion system = systemClip();
        if (!clipDirty_ && system == systemClip_)
            return;
        clipDirty_ = false;
        systemClip_ = system;
        const bool user = clipEnabled_ && hasUserClip_;
        hasClip_ = user || !system.isEmpty();
        if (user && !system.isEmpty()) {
            QPainterPath region;
            region.addRegion(system);
            clip_ = userClip_.intersected(region);
        } else if (user) {
            clip_ = userClip_;
        } else {
            clip_ = QPainterPath();
            clip_.addRegion(system);
        }
        page_.setTransform(toPage_);
        if (hasClip_)
            page_.setClipPath(clip_);
        else
            page_.setClipping(false);
        page_.setTransform(transform_ * toPage_);
    }

    QPainter& page_;
    const QTransform toPage_;
    QTransform transform_;
    QPainterPath userClip_;
    bool hasUserClip_ = false;
    bool clipEnabled_ = false;
    bool clipDirty_ = true;
    QRegion systemClip_;
    QPainterPath clip_;
    bool hasClip_ = false;
};

// What the window's controls paint on: a device the size of the window with the screen's
// resolution, so that they lay themselves out as on the screen, whose engine passes it all on.
class PageDevice : public QPaintDevice {
public:
    PageDevice(const QWidget& window, QPainter& page) : window_(window), engine_(page) {}

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return window_.width();
        case PdmHeight: return window_.height();
        case PdmWidthMM: return window_.widthMM();
        case PdmHeightMM: return window_.heightMM();
        case PdmNumColors: return window_.colorCount();
        case PdmDepth: return window_.depth();
        case PdmDpiX: return window_.logicalDpiX();
        case PdmDpiY: return window_.logicalDpiY();
        case PdmPhysicalDpiX: return window_.physicalDpiX();
        case PdmPhysicalDpiY: return window_.physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget& window_;
    mutable PagePaintEngine engine_;
};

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
// "paperPicture" property and leaves its box empty when it is drawn for the page. It is drawn
// here, straight onto the page, over the control's contents in the page's coordinates.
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
    const QRectF paper = PrintableArea(printer);
    const QSizeF source = clientArea.size();
    const qreal scale = std::min(paper.width() / source.width(), paper.height() / source.height());
    painter.translate(paper.left() + (paper.width() - source.width() * scale) / 2,
                      paper.top() + (paper.height() - source.height() * scale) / 2);
    painter.scale(scale, scale);  // from the window's pixels to the printer's
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    {
        const ScreenMarksHidden hidden(clientArea);
        painter.save();
        PageDevice device(clientArea, painter);
        QPainter window(&device);
        clientArea.render(&window, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        window.end();
        painter.restore();
    }
    DrawPaperPictures(painter, clientArea);
}

}  // namespace skaldra::platform
