#include "ui/windows/Desc.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "art/Artwork.h"
#include "platform/FixedDialog.h"
#include "platform/Twips.h"
#include "ui/controls/Controls.h"
#include "ui/controls/SharedPalette.h"
#include "ui/controls/TextBoxes.h"

namespace skaldra::ui {

Desc::Desc() : QWidget(nullptr, platform::kFixedDialogFlags) {
    setObjectName(QStringLiteral("Desc"));
    setWindowTitle(QStringLiteral("Skaldra - Rune Description"));
    setWindowIcon(art::BulbIcon());
    SetBackground(*this, QColor(0x00, 0xc0, 0xc0));

    RuneText = new TextArea(this);
    RuneText->setObjectName(QStringLiteral("RuneText"));
    RuneText->setGeometry(platform::twipsRect(240, 240, 6135, 1095));
    RuneText->setFont(DesignFont("Arial", 12));
    RuneText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    OutlineTextArea(*RuneText);
    RuneText->setVerticalScrollBar(new SharedPaletteScrollBar(Qt::Vertical));
    RuneText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RuneText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Locked: the text can be selected, scrolled and read aloud, never changed.
    RuneText->setReadOnly(true);
    RuneText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RuneText->setTabChangesFocus(true);
    RuneText->setAccessibleName(QStringLiteral("Rune description"));
    // A screen reader speaks a dialog's description as the dialog opens, so the description is heard
    // whole there; the box itself is spoken by its line, the first as it wraps.
    connect(RuneText, &QPlainTextEdit::textChanged, this,
            [this] { setAccessibleDescription(RuneText->toPlainText()); });

    Command1 = CommandButton(this, "Command1", QStringLiteral("OK"), {2400, 1800, 1695, 495},
                             DesignFont("Times New Roman", 20.4, FontStyle::Bold));
    Command1->setAutoDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(RuneText, Command1);
    RuneText->setFocus();

    platform::placeClientArea(*this, 1140, 1512, 6696, 2448);
    platform::SettleFixedDialog(*this);
}

// Escape closes the window as OK does, as it closes a dialog; the text and OK pass it on.
void Desc::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through the button, so whatever is connected to OK also runs for Escape.
        Command1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace skaldra::ui
