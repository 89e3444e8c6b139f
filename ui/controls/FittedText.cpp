#include "ui/controls/FittedText.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace skaldra::ui {
namespace {

// The pixels the text's glyphs cover, drawn unclipped into an image around its area.
QRect InkOf(const PlacedText& placed) {
    const int pad = QFontMetrics(placed.font).height() + 2;
    QImage image = InkCanvas(placed.area.size() + QSize(2 * pad, 2 * pad), placed.dpi);
    QPainter painter(&image);
    painter.setFont(placed.font);
    painter.drawText(QRect(QPoint(pad, pad), placed.area.size()), placed.flags | Qt::TextDontClip, placed.text);
    painter.end();
    const QRect ink = InkBounds(image);
    // Ink that reaches the image's edge runs further than any box could hold.
    if (ink.isNull() || !image.rect().adjusted(1, 1, -1, -1).contains(ink))
        return {};
    return ink.translated(placed.area.topLeft() - QPoint(pad, pad));
}

// The move along one axis that brings [low, high] within [innerLow, innerHigh].
int Shift(int low, int high, int innerLow, int innerHigh) {
    if (high - low > innerHigh - innerLow)
        return 0;
    if (low < innerLow)
        return innerLow - low;
    if (high > innerHigh)
        return innerHigh - high;
    return 0;
}

}  // namespace

QImage InkCanvas(QSize size, int dpi) {
    QImage image(size, QImage::Format_Alpha8);
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(0);
    return image;
}

QRect InkBounds(const QImage& canvas) {
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y) {
        const uchar* row = canvas.constScanLine(y);
        for (int x = 0; x < canvas.width(); ++x)
            if (row[x])
                ink |= QRect(x, y, 1, 1);
    }
    return ink;
}

QPoint TextFit::offset(const PlacedText& placed, const QRect& inner) {
    if (known_ && placed == placed_ && inner == inner_)
        return offset_;
    placed_ = placed;
    inner_ = inner;
    known_ = true;
    offset_ = {};
    // Within its lines' own boxes, which hold every glyph of the type, the text fits without being
    // drawn to find out; only a text whose lines reach past the box is measured by its ink.
    if (inner.contains(QFontMetrics(placed.font).boundingRect(placed.area, placed.flags, placed.text)))
        return offset_;
    const QRect ink = InkOf(placed);
    offset_ = ink.isNull() ? QPoint()
                           : QPoint(Shift(ink.left(), ink.right(), inner.left(), inner.right()),
                                    Shift(ink.top(), ink.bottom(), inner.top(), inner.bottom()));
    return offset_;
}

// Where QLabel puts a plain text: its contents less the margin, and less the indent that a framed
// label gives the sides it is aligned to.
QRect CaptionLabel::textArea() const {
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int indent = this->indent();
    if (indent < 0 && frameWidth())
        indent = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    if (indent > 0) {
        const Qt::Alignment align = alignment();
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - indent);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + indent);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent);
    }
    return area;
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextForceLeftToRight;
    const QRect area = textArea();
    const QPoint offset = fit_.offset({text(), font(), logicalDpiY(), area, flags}, contentsRect());
    if (offset.isNull() || textFormat() == Qt::RichText) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setClipRect(contentsRect());
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, area.translated(offset), flags | Qt::TextDontClip, option.palette, isEnabled(),
                          text(), foregroundRole());
}

}  // namespace skaldra::ui
