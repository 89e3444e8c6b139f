#pragma once
// The program's text boxes, one line and several: what they do with the focus, and what their
// accessible interfaces (ui/controls/AccessibleText.cpp) let a screen reader or any other assistive
// program do with their text: no more than the keyboard lets the user do.

#include <QLineEdit>
#include <QPlainTextEdit>

namespace skaldra::ui {

// A one-line box. Tab brings the focus in without selecting the text: the selection a box makes on
// the way in is taken away on the way out, and a screen reader speaks both. A locked box, once the
// focus has left it, shows its text from the first character again, whatever was scrolled or selected.
class LineBox : public QLineEdit {
    Q_OBJECT
public:
    explicit LineBox(QWidget* parent);

    // Where the caret is drawn, in the box's coordinates.
    QRect caretRect() const { return cursorRect(); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A box of several lines.
class TextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent);

    // Whether an edit that takes `removed` characters out and puts `added` in may go ahead; a box that
    // refuses tells the user as it does for the keyboard.
    virtual bool takesEdit(qsizetype removed, qsizetype added);
};

}  // namespace skaldra::ui
