#include "ui/windows/Form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "art/Artwork.h"
#include "bridge/Latin1.h"
#include "core/Places.h"
#include "platform/Twips.h"
#include "ui/controls/Announcement.h"
#include "ui/controls/Controls.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/Desc.h"
#include "ui/windows/Messages.h"
#include "ui/windows/Windows.h"

namespace skaldra::ui {
namespace {

ImageBox* RuneImage(QWidget* parent, const char* name, int left) {
    auto* image = new ImageBox(parent, true);
    image->answerKeyboard();
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(platform::twipsRect(left, 2760, 732, 1092));
    return image;
}

// What a screen reader says once Clear Reading has emptied the places.
QString ReadingClearedAnnouncement() { return QStringLiteral("Reading cleared."); }

}  // namespace

Form1::Form1(Windows& windows) : windows_(windows) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Skaldra 1.10"));
    setWindowIcon(art::BoltIcon());
    SetBackground(*this, QColor(0x00, 0x80, 0x80));
    // The type of the controls that name none, the six boxes: the desktop's own face is wider, and
    // "Breakthrough" would lose its last letter.
    setFont(DesignFont("MS Sans Serif", 8));

    BuildCommands();
    BuildSlots();
    SetFocusOrder();
    ConnectControls();
    NameForScreenReaders();
    announcement_ = new Announcement(this);

    platform::placeClientArea(*this, 960, 1272, 7068, 4632);
}

void Form1::BuildCommands() {
    const QFont bold12 = DesignFont("Times New Roman", 12, FontStyle::Bold);
    const QFont boldItalic12 = DesignFont("Times New Roman", 12, FontStyle::BoldItalic);
    const QFont boldItalic15 = DesignFont("Times New Roman", 15.6, FontStyle::BoldItalic);
    Command4 =
        CommandButton(this, "Command4", QStringLiteral("Rune Casting Instructions"), {120, 120, 1575, 735}, bold12);
    ClearReading = CommandButton(this, "ClearReading", QStringLiteral("Clear Reading"), {2400, 120, 1575, 735},
                                 DesignFont("Times New Roman", 14.4, FontStyle::BoldItalic));
    Command1 = CommandButton(this, "Command1", QStringLiteral("About Skaldra"), {4680, 120, 1575, 735}, boldItalic12);
    Cast = CommandButton(this, "Cast", QStringLiteral("Cast Runes"), {120, 960, 1575, 735}, boldItalic15);
    Command3 = CommandButton(this, "Command3", QStringLiteral("Print Casting"), {2400, 960, 1575, 735}, boldItalic15);
    Command2 = CommandButton(this, "Command2", QStringLiteral("Exit Program"), {4680, 960, 1575, 735}, bold12);
}

// The three places with their rows' captions, the help labels and the places' titles.
void Form1::BuildSlots() {
    const QFont rowFont = DesignFont("Times New Roman", 11.4);
    // A line of this type is a little taller than these labels: centred, its glyphs are kept inside
    // the border, so a descender rises rather than being cut.
    Label4 = Label(this, "Label4", QStringLiteral("Rune Name"), {120, 2040, 1335, 255}, LabelLook::WindowColours, true,
                   Qt::AlignCenter);
    Label5 = Label(this, "Label5", QStringLiteral("Meaning"), {120, 2400, 1335, 255}, LabelLook::WindowColours, true,
                   Qt::AlignCenter);
    Label4->setFont(rowFont);
    Label5->setFont(rowFont);

    Name1 = TextBox(this, "Name1", {1560, 2040, 1215, 285}, Qt::AlignCenter, true);
    Name2 = TextBox(this, "Name2", {3000, 2040, 1215, 285}, Qt::AlignCenter, true);
    Name3 = TextBox(this, "Name3", {4440, 2040, 1215, 285}, Qt::AlignCenter, true);
    Meaning1 = TextBox(this, "Meaning1", {1560, 2400, 1215, 285}, Qt::AlignCenter, true);
    Meaning2 = TextBox(this, "Meaning2", {3000, 2400, 1215, 285}, Qt::AlignLeft | Qt::AlignVCenter, true);
    Meaning3 = TextBox(this, "Meaning3", {4440, 2400, 1215, 285}, Qt::AlignLeft | Qt::AlignVCenter, true);

    const QFont hintFont = DesignFont("MS Sans Serif", 7.8, FontStyle::Bold);
    Label6 = Label(this, "Label6", QStringLiteral("Click on Rune picture to get description of Rune's meaning."),
                   {120, 2760, 1335, 1095}, LabelLook::Transparent, false);
    Label7 = Label(this, "Label7", QStringLiteral("Double Click on Rune for help on that Rune."),
                   {5640, 2760, 1332, 972}, LabelLook::Transparent, false);
    Label6->setFont(hintFont);
    Label6->setForegroundRole(QPalette::Text);
    Label7->setFont(hintFont);

    // Left to right, the places of slots 1 to 3: Image1 is the left, Future Situation, and shows
    // Picture1. (The report numbers its rows the other way: its Image1 is the Present Situation.)
    Image1 = RuneImage(this, "Image1", 1800);
    Image2 = RuneImage(this, "Image2", 3240);
    Image3 = RuneImage(this, "Image3", 4680);

    const QFont placeFont = DesignFont("MS Sans Serif", 9.6, FontStyle::Bold);
    Label1 = Label(this, "Label1", Latin1(core::kPlaces[0].Title), {1560, 3960, 1212, 612}, LabelLook::Opaque, true);
    Label2 = Label(this, "Label2", Latin1(core::kPlaces[1].Title), {3000, 3960, 1212, 612}, LabelLook::Opaque, true);
    Label3 = Label(this, "Label3", Latin1(core::kPlaces[2].Title), {4440, 3960, 1212, 612}, LabelLook::Opaque, true);
    for (QLabel* label : {Label1, Label2, Label3})
        label->setFont(placeFont);
}

// The command buttons first, in the order the keyboard walks them; then the places' boxes, and last
// the runes, which Tab alone reaches so that a click with the mouse leaves the focus where it was.
void Form1::SetFocusOrder() {
    QWidget* focusOrder[] = {Cast,  Command1, Command2, Command3, ClearReading, Command4, Name1, Meaning1,
                             Name2, Meaning2, Name3,    Meaning3, Image1,       Image2,   Image3};
    for (std::size_t i = 1; i < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
    Cast->setFocus();
}

void Form1::ConnectControls() {
    // A command that comes while another waits (through AT-SPI: the keyboard and mouse cannot) does nothing.
    connect(Cast, &QPushButton::clicked, this, windows_.unlessBusy(this, &Form1::CastClick));
    connect(ClearReading, &QPushButton::clicked, this, windows_.unlessBusy(this, &Form1::ClearReadingCommand));
    connect(Command1, &QPushButton::clicked, this, windows_.unlessBusy(this, &Form1::ShowAboutCommand));
    connect(Command2, &QPushButton::clicked, this, windows_.unlessBusy(this, &Form1::ExitCommand));
    connect(Command3, &QPushButton::clicked, this, windows_.unlessBusy(this, &Form1::PrintCastingCommand));
    connect(Command4, &QPushButton::clicked, this, windows_.unlessBusy(this, &Form1::InstructionsCommand));
    auto places = Slots();
    for (std::size_t slot = 0; slot < places.size(); ++slot) {
        ImageBox* image = &places[slot].image;
        connect(image, &ImageBox::clicked, this, windows_.unlessBusy([this, slot] { ShowRuneDescription(slot); }));
        connect(image, &ImageBox::doubleClicked, this, windows_.unlessBusy([this, slot] { ExplainSlot(slot); }));
    }
}

void Form1::NameForScreenReaders() {
    auto places = Slots();
    for (std::size_t slot = 0; slot < places.size(); ++slot) {
        const QString place = Latin1(core::kPlaces[slot].Title);
        places[slot].name.setAccessibleName(QStringLiteral("Rune name, ") + place);
        places[slot].keyword.setAccessibleName(QStringLiteral("Meaning, ") + place);
        places[slot].image.setAccessibleDescription(
            QStringLiteral("Click or press Return for the rune's description, double-click or press F1 for what "
                           "the place stands for."));
    }
    DescribeSlotsForScreenReaders();
}

std::array<Form1::SlotControls, 3> Form1::Slots() {
    return {{{Picture1, *Name1, *Meaning1, *Image1},
             {Picture2, *Name2, *Meaning2, *Image2},
             {Picture3, *Name3, *Meaning3, *Image3}}};
}

void Form1::CastClick() { ShowReading(core::CastReading(windows_.services().random())); }

void Form1::ShowReading(const core::Reading& reading) {
    auto places = Slots();
    for (SlotControls& slot : places)
        slot.name.setText(QString());
    for (std::size_t i = 0; i < reading.size(); ++i) {
        const core::SlotView view = core::ViewOf(reading[i]);
        places[i].holder = bank_.PictureFor(view.PictureName);
        ShowFromStart(places[i].name, Latin1(view.DisplayName));
        ShowFromStart(places[i].keyword, Latin1(view.Keyword));
    }
    for (SlotControls& slot : places)
        slot.image.setPicture(slot.holder);
    // "Cast Runes" keeps the focus, so a screen reader is told the whole reading.
    announcement_->say(DescribeSlotsForScreenReaders());
}

// Each image box tells a screen reader its place and, while a reading is shown, its rune; the whole
// reading, place by place, is returned.
QString Form1::DescribeSlotsForScreenReaders() {
    auto places = Slots();
    QStringList reading;
    for (std::size_t slot = 0; slot < places.size(); ++slot) {
        QString name = Latin1(core::kPlaces[slot].Title);
        if (!places[slot].name.text().isEmpty()) {
            name +=
                QStringLiteral(": ") + places[slot].name.text() + QStringLiteral(", ") + places[slot].keyword.text();
            reading << name;
        }
        places[slot].image.setAccessibleName(name);
    }
    return reading.isEmpty() ? QString() : reading.join(QStringLiteral(". ")) + u'.';
}

void Form1::ShowRuneDescription(std::size_t slot) {
    // The left place's keyword box is the one sign that a reading is shown, whichever rune is clicked.
    if (Meaning1->text().isEmpty()) {
        Show(windows_.services(), messages::NoRunesCast());
        return;
    }
    pic = Slots()[slot].name.text();
    Desc& desc = windows_.showDesc();
    GetMeaning();
    desc.RuneText->setPlainText(Desc0);
}

void Form1::ExplainSlot(std::size_t slot) { Show(windows_.services(), messages::PlaceHelp(slot)); }

// The holders keep the last reading's pictures; open windows keep what they show.
void Form1::ClearReadingCommand() {
    for (QLineEdit* box : {Name1, Name2, Name3, Meaning1, Meaning2, Meaning3})
        box->setText(QString());
    for (ImageBox* image : {Image1, Image2, Image3})
        image->setPicture({});
    DescribeSlotsForScreenReaders();
    announcement_->say(ReadingClearedAnnouncement());
}

void Form1::ShowAboutCommand() { windows_.showAbout(); }

void Form1::ExitCommand() { windows_.services().endProgram(); }

void Form1::PrintCastingCommand() {
    if (Meaning1->text().isEmpty()) {
        Show(windows_.services(), messages::CastBeforePrinting());
        return;
    }
    windows_.showReport1();
}

void Form1::InstructionsCommand() { Show(windows_.services(), messages::Instructions()); }

// Every change of the window's size or state shows the About window; moving it does not.
void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ShowAboutWhenOnScreen();
}

void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    constexpr Qt::WindowStates kSizeStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() ^ windowState()) & kSizeStates)
        ShowAboutWhenOnScreen();
}

// The first resize comes just before the window reaches the screen: the About window follows it
// there, so that it opens in front of the main window.
void Form1::ShowAboutWhenOnScreen() {
    if (windowHandle() && windowHandle()->isVisible())
        windows_.showAbout();
    else
        QMetaObject::invokeMethod(
            this, [this] { windows_.showAbout(); }, Qt::QueuedConnection);
}

}  // namespace skaldra::ui
