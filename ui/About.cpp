/*
 * Builds the whole About window in its constructor: the picture at the left, the OK button under
 * it, and captions grouped by outlines beside and below them. Positions are given in twips, and
 * the captions come from one table that a loop turns into labels. The order counts: the window's
 * font is set before some captions borrow it, and the outlines are made after the captions so that
 * they lie on top. OK only closes the window.
 */
#include "ui/About.h"

#include <QLabel>
#include <QPushButton>

#include "art/Artwork.h"
#include "bridge/Latin1.h"
#include "core/Identity.h"
#include "platform/FixedDialog.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"
#include "ui/Controls.h"
#include "ui/PictureBox.h"
#include "ui/Shape.h"

namespace skaldra::ui {
namespace {

// Captions and outlines share this width in twips. From a left edge of 2880 it reaches 6132, which
// leaves 120 of the 6252 client width as the right margin.
constexpr int kBlockWidth = 3252;

struct TextLine {
    QString text;
    int left;
    int top;
    int height;
    QFont font;
};

Shape* Frame(QWidget* parent, const char* name, const QString& role, TwipsBox box) {
    auto* shape = new Shape(parent);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setGeometry(platform::twipsRect(box.left, box.top, box.width, box.height));
    shape->setAccessibleName(role);
    return shape;
}

}  // namespace

About::About() : QWidget(nullptr, platform::kFixedDialogFlags) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Skaldra 1.10"));
    setWindowIcon(art::TickIcon());
    SetBackground(*this, QColor(0x00, 0x80, 0x80));
    setFont(DesignFont("Arial", 9.6));

    Picture1 = new PictureBox(this, art::AboutPicture(), platform::DesktopColour());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // At 120 dpi, 2652 twips are 221 pixels, so a picture of 212 × 215 leaves a strip of the
    // desktop colour at the right and bottom.
    Picture1->setGeometry(platform::twipsRect(120, 120, 2652, 2652));
    Picture1->setAccessibleName(QStringLiteral("Skaldra picture"));

    Command1 = CommandButton(this, "Command1", QStringLiteral("OK"), {600, 3000, 1815, 615},
                             DesignFont("Times New Roman", 12, FontStyle::Bold));
    // Outside a QDialog a push button ignores Enter unless auto-default is on; with it, the
    // focused button takes Enter as well as Space.
    Command1->setAutoDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    const QFont notice = DesignFont("MS Sans Serif", 7.8);
    const QFont maker = DesignFont("MS Sans Serif", 9.6, FontStyle::Bold);
    const QFont invitation = DesignFont("Arial", 9);
    // Reads back the Arial 9.6 given to the window above, so it must come after that call.
    const QFont plain = font();
    const QFont rights = DesignFont("Arial", 8.4, FontStyle::Bold);
    // The maker the About picture's caption names.
    const QString makerName = Latin1(core::kMakerName);
    const TextLine lines[] = {
        {"Skaldra is written, carved and published by", 2880, 120, 492, notice},
        {makerName, 2880, 600, 252, maker},
        {"7 Nowhere Yard, Wyrdwell Lane", 2880, 840, 252, maker},
        {"Hollow Ash, Midgard 0000", 2880, 1080, 252, maker},
        {"Send comments and suggestions to:", 2880, 1440, 252, invitation},
        {"runes@ulmvale.invalid", 2880, 1680, 252, plain},
        {"Ask any good software library for the newest Skaldra, or write to us.", 2880, 2040, 492, plain},
        {"You may copy Skaldra and give it", 2880, 2640, 252, plain},
        {"away freely, if it stays whole and", 2880, 2880, 252, plain},
        {"unchanged, keeps this notice, and", 2880, 3120, 252, plain},
        {"no one is asked to pay for it.", 2880, 3360, 252, plain},
        {"Copyright (C) 2026", 1680, 3720, 252, rights},
        {makerName + QStringLiteral(". All rights reserved."), 1680, 3960, 252, rights},
    };
    // The count comes from Lines, not from the table: the table needs at least as many rows as
    // Lines has places, and surplus rows would never show.
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const TextLine& line = lines[i];
        const QByteArray name = "Line" + QByteArray::number(static_cast<int>(i + 1));
        Lines[i] = Label(this, name.constData(), line.text, {line.left, line.top, kBlockWidth, line.height},
                         LabelLook::Opaque, false);
        Lines[i]->setFont(line.font);
    }

    // The outlines are drawn over the text lines, which reach across their frames' full width.
    Shape4 = Frame(this, "Shape4", QStringLiteral("Maker"), {2880, 120, kBlockWidth, 1212});
    Shape3 = Frame(this, "Shape3", QStringLiteral("Comments and suggestions"), {2880, 1440, kBlockWidth, 492});
    Shape2 = Frame(this, "Shape2", QStringLiteral("Where to get Skaldra"), {2880, 2040, kBlockWidth, 492});
    // An outline ends where its last caption does: here 3360 + 252 = 3612, less the top of 2640,
    // gives 972. Moving or adding a caption means working this out again.
    Shape1 = Frame(this, "Shape1", QStringLiteral("Terms for copying"), {2880, 2640, kBlockWidth, 972});
    Shape5 = Frame(this, "Shape5", QStringLiteral("Rights"), {1680, 3720, kBlockWidth, 492});

    Command1->setFocus();

    platform::centreClientArea(*this, 6252, 4308);
    platform::SettleFixedDialog(*this);
}

}  // namespace skaldra::ui
