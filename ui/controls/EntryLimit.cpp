#include "ui/controls/EntryLimit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QValidator>

namespace skaldra::ui {
namespace {

// A line edit cuts a paste at its maximum length without a word; an invalid text instead makes it
// take the whole edit back and say so.
class LengthValidator final : public QValidator {
public:
    explicit LengthValidator(QObject* parent) : QValidator(parent) {}

    State validate(QString& input, int&) const override { return input.size() <= kEntryLimit ? Acceptable : Invalid; }
};

}  // namespace

void LimitEntry(QLineEdit& box, std::function<void()> refused) {
    box.setValidator(new LengthValidator(&box));
    QObject::connect(&box, &QLineEdit::inputRejected, &box, std::move(refused), Qt::QueuedConnection);
}

LimitedTextArea::LimitedTextArea(QWidget* parent) : TextArea(parent) {}

bool LimitedTextArea::takesEdit(qsizetype removed, qsizetype added) {
    // The document counts one more character than its text holds: the last paragraph's end.
    const qsizetype length = document()->characterCount() - 1;
    if (length - removed + added <= kEntryLimit)
        return true;
    QMetaObject::invokeMethod(this, &LimitedTextArea::refused, Qt::QueuedConnection);
    return false;
}

bool LimitedTextArea::Fits(qsizetype added) {
    const QTextCursor cursor = textCursor();
    return takesEdit(cursor.selectionEnd() - cursor.selectionStart(), added);
}

void LimitedTextArea::keyPressEvent(QKeyEvent* event) {
    // A key with Control or Meta held is a command (select all, paste), which types nothing itself;
    // Return and Enter start a new line with any of them.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = event->text();
    const bool types = !isReadOnly() && (newLine || (!command && !text.isEmpty() && text.front().isPrint()));
    if (types && !Fits(newLine ? 1 : text.size())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextArea::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() && !Fits(event->commitString().size())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

// Pastes and drops alike.
void LimitedTextArea::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText() && !Fits(source->text().size()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace skaldra::ui
