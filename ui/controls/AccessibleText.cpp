#include "ui/controls/AccessibleText.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QTextBlock>
#include <algorithm>
#include <tuple>

#include "ui/controls/TextBoxes.h"

namespace skaldra::ui {
namespace {

// What both kinds of box share, over what each gives of its text, selection and caret.
class BoxInterface : public QAccessibleWidget,
                     public QAccessibleTextInterface,
                     public QAccessibleEditableTextInterface {
public:
    explicit BoxInterface(QWidget* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // A locked box offers nothing to edit with: Qt's own interfaces let anyone rewrite it.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && !Locked())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Locked();
        state.editable = !Locked();
        state.selectableText = true;
        return state;
    }

    // A box that a label labels has no name of its own: the label says it, once, where Qt's would
    // take the label's text as the box's name too.
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? widget()->accessibleName() : QAccessibleWidget::text(type);
    }

    // The whole text is one run: Qt's one-line box reports an empty run at every offset, and Orca 43
    // reads only up to the last run's start, one character short.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    QString text(int startOffset, int endOffset) const override {
        return Text().mid(Clamped(startOffset), Clamped(endOffset) - Clamped(startOffset));
    }
    int characterCount() const override { return static_cast<int>(Text().size()); }

    void selection(int index, int* startOffset, int* endOffset) const override {
        const bool selected = index == 0 && selectionCount() == 1;
        *startOffset = selected ? Selected().first : 0;
        *endOffset = selected ? Selected().second : 0;
    }
    int selectionCount() const override { return Selected().first != Selected().second ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { Select(Caret(), Caret()); }
    void setSelection(int, int startOffset, int endOffset) override {
        Select(Clamped(startOffset), Clamped(endOffset));
    }

    // A caret set past the end stays at the end, where Qt's multi-line box warns and stays put.
    int cursorPosition() const override { return Caret(); }
    void setCursorPosition(int position) override { Select(Clamped(position), Clamped(position)); }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // An edit as the keyboard makes it, so the box keeps its limit and says when it refuses; and only
    // when the keyboard could make it, not while a modal box is open or the window waits on a print.
    // Qt 6.4's AT-SPI bridge answers the client true whatever happens here.
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (QApplication::activeModalWidget() ||
            QAccessible::queryAccessibleInterface(widget()->window())->state().busy)
            return;
        Replace(std::min(Clamped(startOffset), Clamped(endOffset)), std::max(Clamped(startOffset), Clamped(endOffset)),
                text);
    }

protected:
    virtual bool Locked() const = 0;
    virtual QString Text() const = 0;
    // The selection from its first character to past its last; both the caret's place if none.
    virtual std::pair<int, int> Selected() const = 0;
    virtual int Caret() const = 0;
    // Selects from the anchor to the position, where the caret goes.
    virtual void Select(int anchor, int position) = 0;
    virtual void Replace(int start, int end, const QString& text) = 0;

    // An offset a client gave, brought within the text.
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

class LineBoxInterface final : public BoxInterface {
public:
    explicit LineBoxInterface(LineBox* box) : BoxInterface(box) {}

    // Measured along the box's line of text from the caret, where the box last drew it.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount())
            return QRect();
        const QFontMetrics metrics(box()->font());
        auto x = [&](int at) { return metrics.horizontalAdvance(Text().left(at)); };
        const QRect caret = box()->caretRect();
        const QRect character(caret.center().x() + x(offset) - x(Caret()), caret.top(), x(offset + 1) - x(offset),
                              caret.height());
        return QRect(box()->mapToGlobal(character.topLeft()), character.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inBox = box()->mapFromGlobal(point);
        // A point outside the box must be turned away first, since cursorPositionAt gives a
        // nearest place and not a miss.
        return box()->rect().contains(inBox) ? box()->cursorPositionAt(inBox) : -1;
    }

    void scrollToSubstring(int startIndex, int endIndex) override {
        setCursorPosition(endIndex);
        setCursorPosition(startIndex);
    }

private:
    LineBox* box() const { return static_cast<LineBox*>(widget()); }

    bool Locked() const override { return box()->isReadOnly(); }
    QString Text() const override { return box()->text(); }
    std::pair<int, int> Selected() const override {
        if (!box()->hasSelectedText())
            return {Caret(), Caret()};
        return {box()->selectionStart(), box()->selectionEnd()};
    }
    int Caret() const override { return box()->cursorPosition(); }
    void Select(int anchor, int position) override { box()->setSelection(anchor, position - anchor); }
    // Through the box's validator (ui/controls/EntryLimit.h), as a typed edit.
    void Replace(int start, int end, const QString& text) override {
        Select(start, end);
        box()->insert(text);
    }
};

// A line is a line as the box wraps it, as in Qt's own interface (Orca 43 asks for the line at an
// offset alone; the lines before and after one are the public interface's, up to a new line).
class TextAreaInterface final : public BoxInterface {
public:
    explicit TextAreaInterface(TextArea* box) : BoxInterface(box) {}

    QAccessible::State state() const override {
        QAccessible::State state = BoxInterface::state();
        state.multiLine = true;
        return state;
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        std::tie(*startOffset, *endOffset) = LineAt(Clamped(offset));
        return text(*startOffset, *endOffset);
    }

    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount())
            return QRect();
        const QTextBlock block = box()->document()->findBlock(offset);
        const int inBlock = offset - block.position();
        const QTextLine line = block.layout()->lineForTextPosition(inBlock);
        const qreal width = line.isValid() ? line.cursorToX(inBlock + 1) - line.cursorToX(inBlock) : 0;
        const QRect caret = box()->cursorRect(Range(offset, offset));
        const QRect character(caret.topLeft(), QSize(std::max(1, qRound(width)), caret.height()));
        return QRect(box()->viewport()->mapToGlobal(character.topLeft()), character.size());
    }

    // The character whose box holds the point, of the two beside the nearest caret place.
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inViewport = box()->viewport()->mapFromGlobal(point);
        if (!box()->viewport()->rect().contains(inViewport))
            return -1;
        const int nearest = box()->cursorForPosition(inViewport).position();
        // A point on the right half of character 4 is nearest to caret place 5, so character 5 is
        // tried first, then 4. Past the end of a line neither may hold the point, and the answer
        // is -1.
        for (int offset : {nearest, nearest - 1})
            if (offset >= 0 && characterRect(offset).contains(point))
                return offset;
        return -1;
    }

    void scrollToSubstring(int startIndex, int) override {
        setCursorPosition(startIndex);
        box()->ensureCursorVisible();
    }

private:
    TextArea* box() const { return static_cast<TextArea*>(widget()); }

    bool Locked() const override { return box()->isReadOnly(); }
    QString Text() const override { return box()->toPlainText(); }
    std::pair<int, int> Selected() const override {
        const QTextCursor cursor = box()->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    int Caret() const override { return box()->textCursor().position(); }
    void Select(int anchor, int position) override { box()->setTextCursor(Range(anchor, position)); }
    void Replace(int start, int end, const QString& text) override {
        if (!box()->takesEdit(end - start, text.size()))
            return;
        Select(start, end);
        box()->insertPlainText(text);
    }

    QTextCursor Range(int anchor, int position) const {
        QTextCursor cursor(box()->document());
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        return cursor;
    }

    // From the first character of the wrapped line that holds the offset to the next line's first;
    // the last line of a paragraph takes the paragraph's end with it.
    std::pair<int, int> LineAt(int offset) const {
        QTextCursor cursor = Range(offset, offset);
        cursor.movePosition(QTextCursor::StartOfLine);
        const int start = cursor.position();
        if (!cursor.movePosition(QTextCursor::Down))
            return {start, characterCount()};
        cursor.movePosition(QTextCursor::StartOfLine);
        return {start, cursor.position()};
    }
};

}  // namespace

// Null means the object is neither kind of box; the factory in Accessible.cpp, which asks here
// last, passes that on to Qt.
QAccessibleInterface* TextBoxInterface(QObject* object) {
    if (auto* line = qobject_cast<LineBox*>(object))
        return new LineBoxInterface(line);
    if (auto* area = qobject_cast<TextArea*>(object))
        return new TextAreaInterface(area);
    return nullptr;
}

}  // namespace skaldra::ui
