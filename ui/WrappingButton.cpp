#include "ui/WrappingButton.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWindow>

#include "ui/SharedPalette.h"
#include "ui/WholePixels.h"
#include "ui/WindowBeneath.h"

namespace skaldra::ui {
namespace {

// Up and down, each with and without the focus, and the mouse over it: more looks than a button
// shows in use, and few enough to keep.
constexpr qsizetype kMostFaces = 8;

}  // namespace

WrappingButton::WrappingButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    CoverWhereFlat(*this);
}

bool WrappingButton::event(QEvent* event) {
    const bool handled = QPushButton::event(event);
    if (MayChangeWhatLiesBeneath(*event))
        CoverWhereFlat(*this);
    return handled;
}

void WrappingButton::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    option->palette = SharedPalette(option->palette);
}

WrappingButton::Look WrappingButton::lookOf(const QStyleOptionButton& option) const {
    return {size(),
            static_cast<int>(option.state),
            static_cast<int>(option.features),
            option.palette.cacheKey(),
            option.text,
            font().key(),
            logicalDpiY(),
            FlatColourBeneath(*this)};
}

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool opaque = testAttribute(Qt::WA_OpaquePaintEvent);
    if (!PaintsOnWholePixels(painter) || option.direction != Qt::LeftToRight) {
        if (opaque)
            PaintWindowBeneath(painter, *this);
        paintFace(painter, option);
        return;
    }
    const Look look = lookOf(option);
    auto face = std::find_if(faces_.begin(), faces_.end(), [&](const Face& known) { return known.look == look; });
    if (face == faces_.end()) {
        if (faces_.size() >= kMostFaces)
            faces_.removeFirst();
        faces_.append({look, {}});
        if (opaque)
            PaintWindowBeneath(painter, *this);
        paintFace(painter, option);
        return;
    }
    if (face->picture.isNull()) {
        // Over what lies beneath the rounded corners; at the button's own resolution, which sizes
        // its type; and with its font, which a painter begun on the widget itself starts with.
        QImage picture = PictureOver(size(), look.beneath);
        picture.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        picture.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        QStylePainter onPicture(&picture, this);
        onPicture.setFont(font());
        paintFace(onPicture, option);
        onPicture.end();
        face->picture = picture;
    }
    if (opaque && face->picture.hasAlphaChannel())
        PaintWindowBeneath(painter, *this);
    painter.drawImage(0, 0, face->picture);
}

void WrappingButton::mousePressEvent(QMouseEvent* event) {
    QPushButton::mousePressEvent(event);
    if (isDown())
        settlePressedFace();
}

// Under X with shared memory, Qt waits for the server to take the last picture it sent before it
// paints over the same place again: the risen face would wait for the pressed one. Beginning and
// ending a paint of the pressed face at once does that wait while the user still holds the button.
// It changes no pixel; a window with an alpha channel would have its face cleared, so it is left.
void WrappingButton::settlePressedFace() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QBackingStore* store = window()->backingStore();
    const QWindow* handle = window()->windowHandle();
    if (!store || !handle || handle->format().hasAlpha())
        return;
    store->beginPaint(QRegion(QRect(mapTo(window(), QPoint(0, 0)), size())));
    store->endPaint();
}

// Qt repaints a button the moment it rises, before its click is handled. Here the risen face waits
// for the next paint, so that it reaches the screen in one picture with what the click changes. It
// is due again as the button reports its release, before the click, so that a message box the click
// opens finds it risen.
void WrappingButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!updatesEnabled()) {
        QPushButton::mouseReleaseEvent(event);
        return;
    }
    const QPointer<WrappingButton> self(this);
    setUpdatesEnabled(false);
    const auto risen = connect(this, &QAbstractButton::released, this, [this] { setUpdatesEnabled(true); });
    QPushButton::mouseReleaseEvent(event);
    if (!self)
        return;
    disconnect(risen);
    setUpdatesEnabled(true);
}

void WrappingButton::paintFace(QStylePainter& painter, QStyleOptionButton option) {
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    QRect textArea = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (isDown())
        textArea.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    const QPoint offset = fit_.offset({caption, font(), logicalDpiY(), textArea, flags}, inner);
    if (!offset.isNull()) {
        painter.save();
        painter.setClipRect(inner);
        textArea.translate(offset);
        flags |= Qt::TextDontClip;
    }
    painter.drawItemText(textArea, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
    if (!offset.isNull())
        painter.restore();

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace skaldra::ui
