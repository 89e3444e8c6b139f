#pragma once
// A control that paints every one of its pixels itself (Qt::WA_OpaquePaintEvent) spares the window
// painting its background beneath it first. Where the control leaves pixels uncovered (rounded
// corners, a border between device pixels), it paints what the window would have painted there.

#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <optional>

namespace skaldra::ui {

// The colour the window shows beneath a control, when it is one flat colour: then a picture of the
// control can hold that colour where the control itself leaves its pixels clear.
inline std::optional<QRgb> FlatColourBeneath(const QWidget& control) {
    const QWidget* beneath = control.parentWidget();
    if (!beneath)
        return std::nullopt;
    // Qt paints a parent's background beneath its children when it fills its background or is a
    // window with one.
    const bool paintsBackground =
        beneath->autoFillBackground() || (beneath->isWindow() && !beneath->testAttribute(Qt::WA_NoSystemBackground) &&
                                          !beneath->testAttribute(Qt::WA_TranslucentBackground));
    const QBrush& brush = beneath->palette().brush(beneath->backgroundRole());
    if (!paintsBackground || brush.style() != Qt::SolidPattern || !brush.isOpaque())
        return std::nullopt;
    return brush.color().rgb();
}

// Tells Qt the control covers its pixels itself wherever one flat colour lies beneath it, so that
// the window leaves out its background there.
inline void CoverWhereFlat(QWidget& control) {
    control.setAttribute(Qt::WA_OpaquePaintEvent, FlatColourBeneath(control).has_value());
}

// A clean picture for a control to draw itself into: opaque and of the window's colour where one
// flat colour lies beneath, else clear, for the window's background to show through.
inline QImage PictureOver(QSize size, std::optional<QRgb> beneath) {
    QImage picture(size, beneath ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    picture.fill(beneath ? QColor::fromRgb(*beneath) : QColor(Qt::transparent));
    return picture;
}

// Whether, after this event, a control must ask again whether it covers its pixels: the window's new
// palette reaches the controls on it, a control put on another window hears of it, and a style's
// polish, as the control first shows, may take back what the control said of its pixels.
inline bool MayChangeWhatLiesBeneath(const QEvent& event) {
    const QEvent::Type type = event.type();
    return type == QEvent::PaletteChange || type == QEvent::ParentChange || type == QEvent::Polish;
}

// The window's background over the whole control, as the window paints it.
inline void PaintWindowBeneath(QPainter& painter, const QWidget& control) {
    const QWidget* beneath = control.parentWidget();
    if (!beneath)
        return;
    painter.save();
    painter.setBrushOrigin(-control.pos());
    painter.fillRect(control.rect(), beneath->palette().brush(beneath->backgroundRole()));
    painter.restore();
}

}  // namespace skaldra::ui
