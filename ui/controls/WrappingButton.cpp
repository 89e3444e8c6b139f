/*
 * Draws a push button in three steps, bevel, wrapped caption and focus frame, and turns Return and
 * Enter into clicks. Painting starts from the style option, whose palette is swapped for the
 * shared one, so bevel and caption both draw with it. The caption is moved only when the fit gives
 * a non-null offset.
 */
#include "ui/controls/WrappingButton.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/controls/SharedPalette.h"

namespace skaldra::ui {

void WrappingButton::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    option->palette = SharedPalette(option->palette);
}

// Qt gives Return to a button only in a dialog (or when it is a dialog's default); the program's
// windows are not dialogs. A key held down presses once.
void WrappingButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked out; with autoDefault on, the
    // base class does the clicking.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !autoDefault()) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    QRect textArea = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Shifted before the fit is worked out, so that it allows for the pressed position.
    if (isDown())
        textArea.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    // A frame of 2 on a 100 by 40 button leaves 96 by 36.
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    const QPoint offset = fit_.offset({caption, font(), logicalDpiY(), textArea, flags}, inner);
    if (!offset.isNull()) {
        painter.save();
        painter.setClipRect(inner);
        textArea.translate(offset);
        // The text may now overrun its own rectangle; the clip to the inner area bounds it until
        // restore().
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
