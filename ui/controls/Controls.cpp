#include "ui/controls/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <limits>

#include "platform/Twips.h"
#include "ui/controls/FittedText.h"
#include "ui/controls/TextBoxes.h"
#include "ui/controls/WrappingButton.h"

namespace skaldra::ui {
namespace {

void Place(QWidget& control, const char* name, TwipsBox box) {
    control.setObjectName(QString::fromLatin1(name));
    control.setGeometry(platform::twipsRect(box.left, box.top, box.width, box.height));
}

// Keeps a locked box's caret on its first character whenever the program writes the box, which then
// shows its text from the start: Qt would move the caret to the end and back, and a screen reader
// hears each move, twelve in a cast.
class CaretAtStart final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString&, int& position) const override {
        position = 0;
        return Acceptable;
    }
};

}  // namespace

QFont DesignFont(const char* family, double points, FontStyle style) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(style == FontStyle::Bold || style == FontStyle::BoldItalic);
    font.setItalic(style == FontStyle::BoldItalic);
    return font;
}

void SetBackground(QWidget& window, QColor colour) {
    // Works on a copy of the palette, so the window's other roles keep their colours.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

QPushButton* CommandButton(QWidget* parent, const char* name, const QString& caption, TwipsBox box, const QFont& font) {
    auto* button = new WrappingButton(caption, parent);
    Place(*button, name, box);
    button->setFont(font);
    return button;
}

QLineEdit* TextBox(QWidget* parent, const char* name, TwipsBox box, Qt::Alignment alignment, bool locked) {
    auto* edit = new LineBox(parent);
    Place(*edit, name, box);
    edit->setAlignment(alignment);
    edit->setReadOnly(locked);
    if (locked)
        edit->setValidator(new CaretAtStart(edit));
    // Qt's line edits cut what passes their maximum length without a word, 32,767 characters unless
    // told otherwise; a box the user types into keeps to its limit through ui/controls/EntryLimit.h instead.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

void ShowFromStart(QLineEdit& box, const QString& text) {
    // The text goes in first, since setText moves the caret to the end again.
    box.setText(text);
    box.setCursorPosition(0);
}

void OutlineTextArea(QFrame& box) {
    box.setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette palette = box.palette();
    // A plain frame is drawn in the WindowText colour, while the box's text uses the Text role and
    // keeps its own. Factor 140 divides the brightness by 1.4, so a grey of 210 gives about 150.
    // The shade is worked out once, from the background the box has at this call.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Window).darker(140));
    box.setPalette(palette);
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, TwipsBox box, LabelLook look, bool bordered,
              Qt::Alignment alignment) {
    auto* label = new CaptionLabel(caption, parent);
    Place(*label, name, box);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    if (bordered)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    switch (look) {
    case LabelLook::Opaque:
        label->setBackgroundRole(QPalette::Button);
        label->setForegroundRole(QPalette::ButtonText);
        // Without this the background role would have no effect, as a label does not fill its own
        // area.
        label->setAutoFillBackground(true);
        break;
    case LabelLook::WindowColours:
        label->setBackgroundRole(QPalette::Base);
        label->setForegroundRole(QPalette::Text);
        label->setAutoFillBackground(true);
        break;
    case LabelLook::Transparent: break;
    }
    return label;
}

}  // namespace skaldra::ui
