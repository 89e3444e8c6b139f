#include "support/TextRecorder.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QTransform>
#include <QWidget>
#include <QtMath>

#include "ui/controls/FittedText.h"

namespace skaldra::test {
namespace {

// A paint engine that draws nothing and keeps the text items, mapped by the painter's transform.
class RecordingEngine final : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
    }
    // Everything but text is left undrawn; Qt's defaults would turn each into another, in circles.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        drawn.append({item.text(), item.font(), transform_.map(p)});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<DrawnText> drawn;

private:
    QTransform transform_;
};

// A device of the screen's resolution, so that fonts come out at the sizes the screen shows.
class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return qRound(size_.width() * 25.4 / screen->logicalDotsPerInchX());
        case PdmHeightMM: return qRound(size_.height() * 25.4 / screen->logicalDotsPerInchY());
        case PdmNumColors: return 0xffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return qRound(screen->logicalDotsPerInchX());
        case PdmDpiY:
        case PdmPhysicalDpiY: return qRound(screen->logicalDotsPerInchY());
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
};

}  // namespace

// The pixels that the text's glyphs cover when drawn with its baseline at this origin: drawn again,
// alone and unclipped, moved by whole pixels only, so that every glyph lands on the pixels it takes on
// the screen.
QRect InkOf(const QString& text, const QFont& font, QPointF baseline) {
    const QFontMetricsF metrics(font);
    const int pad = qCeil(metrics.height()) + 4;
    const QSize size(qCeil(metrics.horizontalAdvance(text)) + 2 * pad, 3 * pad);
    const QPoint shift(pad - qFloor(baseline.x()), 2 * pad - qFloor(baseline.y()));
    QImage image = ui::InkCanvas(size, qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(baseline + shift, text);
    painter.end();
    return ui::InkBounds(image).translated(-shift);
}

QRect DrawnText::ink() const { return InkOf(text, font, baseline); }

QRect DrawnText::firstGlyph() const { return InkOf(text.left(1), font, baseline); }

QList<DrawnText> TextDrawnBy(QWidget& widget) {
    RecordingDevice device(widget.size());
    widget.render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return device.engine.drawn;
}

}  // namespace skaldra::test
