#include "ui/controls/TextBoxes.h"

#include <QFocusEvent>

namespace skaldra::ui {

LineBox::LineBox(QWidget* parent) : QLineEdit(parent) {}

// Qt's line edit selects its whole text when Tab or a shortcut brings the focus; the same focus
// from elsewhere selects nothing.
void LineBox::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
        QFocusEvent unselecting(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&unselecting);
        return;
    }
    QLineEdit::focusInEvent(event);
}

// A context menu takes the focus for a moment and may copy the selection, which it keeps.
void LineBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (isReadOnly() && event->reason() != Qt::PopupFocusReason) {
        deselect();
        setCursorPosition(0);
    }
}

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent) {}

bool TextArea::takesEdit(qsizetype, qsizetype) { return true; }

}  // namespace skaldra::ui
