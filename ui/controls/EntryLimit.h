#pragma once
// How much text a box that the user types into takes. Every key and every blink of the caret lays
// the whole text of a line out again, so a box without a limit grows slow past any use (a megabyte
// of text costs a second a key); the limit is far beyond any name, date or question. An edit that
// would pass it is refused whole, never cut short, and the box tells the user.

#include <functional>

#include "ui/controls/TextBoxes.h"

class QLineEdit;

namespace skaldra::ui {

inline constexpr int kEntryLimit = 32767;

// From now on the box refuses every edit that would take its text past the limit; `refused` runs
// after each refusal, once the edit is over.
void LimitEntry(QLineEdit& box, std::function<void()> refused);

// A multi-line box that refuses every edit that would take its text past the limit.
class LimitedTextArea : public TextArea {
    Q_OBJECT
public:
    explicit LimitedTextArea(QWidget* parent);

    bool takesEdit(qsizetype removed, qsizetype added) override;

signals:
    // After an edit was refused, once it is over.
    void refused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Whether replacing the selection with `added` characters keeps within the limit; tells when not.
    bool Fits(qsizetype added);
};

}  // namespace skaldra::ui
