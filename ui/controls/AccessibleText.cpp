/*
 * Lets assistive technology read, select, measure and edit the text of the program's two kinds of
 * text box. The factory at the end picks the interface for an object, and the shared base then
 * hands out the text interface and, for a box that may be edited, the editing one. Offsets from a
 * client are clamped or checked against characterCount() before the box sees them. Nothing is
 * cached: each answer is read from the box when asked, so it follows the box's present text, caret
 * and scrolling. Insertion and deletion both end in replaceText, where each kind of box applies
 * its own limits.
 */
#include "ui/controls/AccessibleText.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

#include "ui/controls/TextBoxes.h"

namespace skaldra::ui {
namespace {

// What the two kinds of box share: one run of attributes over the whole text, the states a reader
// reads, and edits that go only to a box the keyboard may edit.
template <class Box>
class TextBoxInterfaceBase : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit TextBoxInterfaceBase(Box* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // The casts matter: each interface is a separate base of this object at its own address, and
    // the caller gets only a void pointer, so it must already point at the right base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        // Asked anew on each call, so a box that turns read-only stops offering the editing
        // interface. A pointer handed out earlier is not taken back.
        if (type == QAccessible::EditableTextInterface && !box()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = box()->isReadOnly();
        state.editable = !box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // A box that a label labels has no name of its own: the label says it, once.
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name)
            return box()->accessibleName();
        if (type == QAccessible::Value)
            return Value();
        return QAccessibleWidget::text(type);
    }

    // The empty string says that no attribute differs from the default, and the range spares a
    // reader from asking again for each character.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // Deleting is replacing with nothing, and inserting is replacing an empty range, so both pass
    // the same checks as any other edit.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }

    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

protected:
    // The cast holds because the constructor accepts nothing but a Box.
    Box* box() const { return static_cast<Box*>(widget()); }

    virtual QString Value() const = 0;

    // An offset a client gave, brought within the text.
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

// A one-line box, through QLineEdit's own API; an edit is made as if typed, so the box's validator
// (ui/controls/EntryLimit.h) judges it and the box says when it refuses it.
class LineBoxInterface final : public TextBoxInterfaceBase<LineBox> {
public:
    using TextBoxInterfaceBase::TextBoxInterfaceBase;

    using TextBoxInterfaceBase::text;
    QString Value() const override { return box()->text(); }

    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override {
        // QLineEdit takes a start and a length, not two ends. Offsets 2 and 6 become start 2,
        // length 4; offsets 6 and 2 become start 6, length -4, which selects the same characters
        // backwards.
        box()->setSelection(Clamped(startOffset), Clamped(endOffset) - Clamped(startOffset));
    }

    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(Clamped(position)); }

    // Declaring this overload hides the base's text(type) by C++ name lookup; the using
    // declaration above keeps both callable.
    QString text(int startOffset, int endOffset) const override {
        return box()->text().mid(Clamped(startOffset), Clamped(endOffset) - Clamped(startOffset));
    }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }

    // Measured along the box's line of text from the caret, where the box last painted it.
    QRect characterRect(int offset) const override {
        // The offset after the last character is a valid caret place but holds no character, so it
        // has no rectangle.
        if (offset < 0 || offset >= characterCount())
            return QRect();
        // A layout of its own, with the whole text on one line, gives the distances between
        // characters. It knows nothing of how far the box has scrolled, so its positions serve
        // only as differences.
        QTextLayout layout(box()->text(), box()->font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setNumColumns(characterCount());
        layout.endLayout();
        const QRectF caret = box()->caretRect();
        // The caret ties the layout to the box. With the caret's centre at x 100 and at offset 3,
        // where the layout says 24, a character the layout puts at 40 starts at 100 + 40 - 24 =
        // 116.
        const qreal left = caret.center().x() + line.cursorToX(offset) - line.cursorToX(box()->cursorPosition());
        const qreal width = line.cursorToX(offset + 1) - line.cursorToX(offset);
        const QRect character = QRectF(left, caret.top(), width, caret.height()).toAlignedRect();
        return QRect(box()->mapToGlobal(character.topLeft()), character.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inBox = box()->mapFromGlobal(point);
        // A point outside the box must be turned away first, since cursorPositionAt gives a
        // nearest place and not a miss.
        return box()->rect().contains(inBox) ? box()->cursorPositionAt(inBox) : -1;
    }

    // The order decides what stays visible: the box scrolls to the end, then to the start, so the
    // start wins when both do not fit. The caret is left at the start.
    void scrollToSubstring(int startIndex, int endIndex) override {
        box()->setCursorPosition(Clamped(endIndex));
        box()->setCursorPosition(Clamped(startIndex));
    }

    void replaceText(int startOffset, int endOffset, const QString& text) override {
        const int start = Clamped(startOffset);
        box()->setSelection(start, Clamped(endOffset) - start);
        // An empty range selects nothing to replace, and insert() then works at the caret, so the
        // caret must be brought there. An insertion at 4 arrives as the range 4 to 4.
        if (start == Clamped(endOffset))
            box()->setCursorPosition(start);
        box()->insert(text);
    }
};

// A box of several lines, through QPlainTextEdit's API and the layout of its document: a line is
// a line as the box wraps it.
class TextAreaInterface final : public TextBoxInterfaceBase<TextArea> {
public:
    using TextBoxInterfaceBase::TextBoxInterfaceBase;

    using TextBoxInterfaceBase::text;
    QString Value() const override { return box()->toPlainText(); }

    QAccessible::State state() const override {
        QAccessible::State state = TextBoxInterfaceBase::state();
        state.multiLine = true;
        return state;
    }

    void selection(int index, int* startOffset, int* endOffset) const override {
        const QTextCursor cursor = box()->textCursor();
        *startOffset = *endOffset = 0;
        if (index == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return box()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    // textCursor() returns a copy, so clearing its selection changes nothing on screen until it is
    // set back. The caret stays where it was.
    void removeSelection(int) override {
        QTextCursor cursor = box()->textCursor();
        cursor.clearSelection();
        box()->setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override {
        box()->setTextCursor(Range(startOffset, endOffset));
    }

    int cursorPosition() const override { return box()->textCursor().position(); }
    void setCursorPosition(int position) override { box()->setTextCursor(Range(position, position)); }

    QString text(int startOffset, int endOffset) const override {
        return box()->toPlainText().mid(Clamped(startOffset), Clamped(endOffset) - Clamped(startOffset));
    }
    // The document counts one more character than its text holds: the last paragraph's end.
    int characterCount() const override { return box()->document()->characterCount() - 1; }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        // Only lines need the box's layout, because wrapping leaves no mark in the text. Other
        // boundaries can be found from the text alone.
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, type, startOffset, endOffset);
        const auto [start, end] = LineAt(Clamped(offset));
        if (start == 0) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        return LineText(LineAt(start - 1), startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, type, startOffset, endOffset);
        const auto [start, end] = LineAt(Clamped(offset));
        if (end >= characterCount()) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        // A line's end is the start of the next, so it can be looked up as it is.
        return LineText(LineAt(end), startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        return LineText(LineAt(Clamped(offset)), startOffset, endOffset);
    }

    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount())
            return QRect();
        const QTextBlock block = box()->document()->findBlock(offset);
        // The layout counts from the start of its paragraph, while offsets count from the start of
        // the document, hence the subtraction here and below.
        const QTextLine line = block.layout()->lineForTextPosition(offset - block.position());
        const QRect caret = box()->cursorRect(Range(offset, offset));
        const qreal width =
            line.isValid() ? line.cursorToX(offset - block.position() + 1) - line.cursorToX(offset - block.position())
                           : 0;
        // A paragraph's end may measure no width; at least one pixel keeps the rectangle from
        // being empty.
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
        const QTextCursor start = Range(startIndex, startIndex);
        QScrollBar* bar = box()->verticalScrollBar();
        // Scrolls step by step until the start's caret rectangle fits, up first and then down. The
        // bar's limits end each loop even if it never fits. The box's own caret and selection stay
        // untouched.
        while (box()->cursorRect(start).top() < 0 && bar->value() > bar->minimum())
            bar->setValue(bar->value() - 1);
        while (box()->cursorRect(start).bottom() > box()->viewport()->height() && bar->value() < bar->maximum())
            bar->setValue(bar->value() + 1);
    }

    void replaceText(int startOffset, int endOffset, const QString& text) override {
        const QTextCursor range = Range(startOffset, endOffset);
        // The box is asked before anything changes, with the counts of characters removed and
        // added, so a refused edit leaves text and selection alone. The ordered ends of the
        // selection keep the first count from being negative when the offsets come reversed.
        if (!box()->takesEdit(range.selectionEnd() - range.selectionStart(), text.size()))
            return;
        box()->setTextCursor(range);
        box()->insertPlainText(text);
    }

private:
    // The cursor that selects from the one offset to the other, both brought within the text.
    QTextCursor Range(int anchor, int position) const {
        // A separate cursor on the document: moving it does not move the box's caret until a
        // caller sets it on the box.
        QTextCursor cursor(box()->document());
        cursor.setPosition(Clamped(anchor));
        cursor.setPosition(Clamped(position), QTextCursor::KeepAnchor);
        return cursor;
    }

    // From the start of the line that holds the offset to the start of the next: a line that ends
    // its paragraph takes the paragraph's end with it. The end of the text belongs to the last line.
    std::pair<int, int> LineAt(int offset) const {
        const QTextBlock block = box()->document()->findBlock(offset);
        const int inBlock = offset - block.position();
        const QTextLayout* layout = block.layout();
        const QTextLine line = layout ? layout->lineForTextPosition(inBlock) : QTextLine();
        // Without a valid line, as before a paragraph is laid out, the whole paragraph counts as
        // one line. That test comes first, so a null layout is never read.
        const bool lastLine = !line.isValid() || line.lineNumber() == layout->lineCount() - 1;
        const int start = block.position() + (line.isValid() ? line.textStart() : 0);
        // A paragraph at 10 reading "alpha beta", wrapped after the space, gives 10 to 16 for its
        // first line. Its second line runs from 16 to 21, as the block's length of 11 includes the
        // paragraph end.
        const int end =
            lastLine ? block.position() + block.length() : block.position() + line.textStart() + line.textLength();
        // The last paragraph's end is not part of the text, so the range is cut back to the count.
        return {start, std::min(end, characterCount())};
    }

    QString LineText(std::pair<int, int> line, int* startOffset, int* endOffset) const {
        *startOffset = line.first;
        *endOffset = line.second;
        return text(line.first, line.second);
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
