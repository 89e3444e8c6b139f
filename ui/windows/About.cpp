#include "ui/windows/About.h"

#include <QLabel>
#include <QPushButton>

#include "art/Artwork.h"
#include "bridge/Latin1.h"
#include "core/Identity.h"
#include "platform/FixedDialog.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"
#include "ui/controls/Controls.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Shape.h"

namespace skaldra::ui {
namespace {

constexpr int kBlockWidth = 3252;

struct TextLine {
    QString text;
    int left;
    int top;
    int height;
    QFont font;
};

Shape* Frame(QWidget* parent, const char* name, TwipsBox box) {
    auto* shape = new Shape(parent);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setGeometry(platform::twipsRect(box.left, box.top, box.width, box.height));
    return shape;
}

}  // namespace

About::About() : QWidget(nullptr, platform::kFixedDialogFlags) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Skaldra 1.10"));
    setWindowIcon(art::TickIcon());
    SetBackground(*this, QColor(0x00, 0x80, 0x80));
    setFont(DesignFont("Arial", 9.6));

    // Made in reading order, which a screen reader follows: the picture, the column of blocks beside
    // it, OK, and the block below OK; the frames last, as they are drawn over the lines.
    BuildPicture();
    BuildTextLines(0, 11);
    BuildOk();
    BuildTextLines(11, Lines.size());
    BuildFrames();
    ConnectControls();
    NameForScreenReaders();

    Command1->setFocus();

    // Centred with its frame, which the window manager can tell only once it knows what frame is wanted.
    resize(platform::twipsSize(6252, 4308));
    platform::SettleFixedDialog(*this);
    platform::centreOnScreen(*this, 6252, 4308);
}

void About::BuildPicture() {
    Picture1 = new PictureBox(this, art::AboutPicture(), platform::DesktopColour());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(platform::twipsRect(120, 120, 2652, 2652));
}

void About::BuildOk() {
    Command1 = CommandButton(this, "Command1", QStringLiteral("OK"), {600, 3000, 1815, 615},
                             DesignFont("Times New Roman", 12, FontStyle::Bold));
    Command1->setAutoDefault(true);
}

// The lines from `first` up to, not including, `end`.
void About::BuildTextLines(std::size_t first, std::size_t end) {
    const QFont notice = DesignFont("MS Sans Serif", 7.8);
    const QFont maker = DesignFont("MS Sans Serif", 9.6, FontStyle::Bold);
    const QFont invitation = DesignFont("Arial", 9);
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
    static_assert(std::size(lines) == std::tuple_size_v<decltype(Lines)>);
    for (std::size_t i = first; i < end; ++i) {
        const TextLine& line = lines[i];
        const QByteArray name = "Line" + QByteArray::number(static_cast<int>(i + 1));
        Lines[i] = Label(this, name.constData(), line.text, {line.left, line.top, kBlockWidth, line.height},
                         LabelLook::Opaque, false);
        Lines[i]->setFont(line.font);
    }
}

// The outlines are drawn over the text lines, which reach across their frames' full width.
void About::BuildFrames() {
    Shape4 = Frame(this, "Shape4", {2880, 120, kBlockWidth, 1212});
    Shape3 = Frame(this, "Shape3", {2880, 1440, kBlockWidth, 492});
    Shape2 = Frame(this, "Shape2", {2880, 2040, kBlockWidth, 492});
    Shape1 = Frame(this, "Shape1", {2880, 2640, kBlockWidth, 972});
    Shape5 = Frame(this, "Shape5", {1680, 3720, kBlockWidth, 492});
}

void About::ConnectControls() { connect(Command1, &QPushButton::clicked, this, &QWidget::close); }

std::array<QWidget*, 7> About::ReadingOrder() const {
    return {Picture1, Shape4, Shape3, Shape2, Shape1, Command1, Shape5};
}

// Each block is read whole, its lines as one text: Orca reads a dialog's texts when it opens but leaves out
// those of fewer than three words, such as the maker's name and the e-mail address on their own.
// The frame's description says what the block holds.
void About::NameForScreenReaders() {
    Picture1->setAccessibleName(QStringLiteral("Skaldra picture"));
    const struct {
        Shape* frame;
        std::size_t firstLine;
        std::size_t endLine;
        QString what;
    } blocks[] = {{Shape4, 0, 4, QStringLiteral("Maker")},
                  {Shape3, 4, 6, QStringLiteral("Comments and suggestions")},
                  {Shape2, 6, 7, QStringLiteral("Where to get Skaldra")},
                  {Shape1, 7, 11, QStringLiteral("Terms for copying")},
                  {Shape5, 11, 13, QStringLiteral("Rights")}};
    for (const auto& block : blocks) {
        QStringList text;
        for (std::size_t i = block.firstLine; i < block.endLine; ++i)
            text << Lines[i]->text();
        block.frame->setAccessibleName(text.join(u' '));
        block.frame->setAccessibleDescription(block.what);
    }
}

}  // namespace skaldra::ui
