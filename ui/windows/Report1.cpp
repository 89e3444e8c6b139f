#include "ui/windows/Report1.h"

#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <algorithm>

#include "art/Artwork.h"
#include "bridge/Latin1.h"
#include "core/Places.h"
#include "platform/Twips.h"
#include "ui/controls/Announcement.h"
#include "ui/controls/Controls.h"
#include "ui/controls/EntryLimit.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Messages.h"
#include "ui/windows/Windows.h"

namespace skaldra::ui {
namespace {

constexpr int kClientWidth = 7572;
constexpr int kClientHeight = 6108;

QString PlaceTitle(int slot) { return Latin1(core::kPlaces[static_cast<std::size_t>(slot)].Title); }

// Qt indents a bordered label's text by half an x; "Name of Wisdom Seeker" then ends a pixel from
// the frame at 120 and 144 dpi. The indent shrinks to share what room the caption leaves between
// both ends, so that at every scale its letters keep clear of the frame on either side.
QLabel* RowLabel(QWidget* parent, const char* name, const QString& caption, TwipsBox box) {
    QLabel* label = Label(parent, name, caption, box, LabelLook::WindowColours, true, Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(false);
    const QFontMetrics metrics = label->fontMetrics();
    const QRect ink = metrics.boundingRect(caption);
    const int centred = (label->contentsRect().width() - ink.width() + 1) / 2 - ink.left();
    label->setIndent(std::min(metrics.horizontalAdvance(QLatin1Char('x')) / 2, std::max(0, centred)));
    return label;
}

QLabel* DescriptionLabel(QWidget* parent, const char* name, TwipsBox box) {
    return Label(parent, name, QString(), box, LabelLook::WindowColours, true, Qt::AlignLeft | Qt::AlignTop);
}

ImageBox* RuneImage(QWidget* parent, const char* name, int top) {
    auto* image = new ImageBox(parent, false);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(platform::twipsRect(6480, top, 972, 1212));
    return image;
}

void Name(QWidget* control, const QString& name) { control->setAccessibleName(name); }

// What a screen reader says while a print waits on the scheduler, and once the page has gone. Qt 6.4
// sends no screen reader the windows' busy state, which a reader would otherwise speak.
QString PrintingAnnouncement() { return QStringLiteral("Printing\u2026"); }

QString PrintedAnnouncement(const QString& file) {
    if (file.isEmpty())
        return QStringLiteral("The page went to the printer.");
    return QStringLiteral("The page went to the file %1.").arg(QFileInfo(file).fileName());
}

}  // namespace

Report1::Report1(Windows& windows) : windows_(windows) {
    setObjectName(QStringLiteral("Report1"));
    setWindowTitle(QStringLiteral("Skaldra Output"));
    setWindowIcon(art::EyeIcon());
    // The window's own type, which every control but the heading shows: small enough that each
    // row label keeps to its one line.
    setFont(DesignFont("MS Sans Serif", 8.4));

    BuildPage();
    LimitEntries();
    SetFocusOrder();
    NameForScreenReaders();
    BuildMenu();
    announcement_ = new Announcement(this);
    Form_Load();

    // The client area, below the menu bar, opens at its stored spot on the screen. The bar takes the
    // height the window's layout gives it once polished, which some styles make more than the bar's
    // size hint.
    platform::placeClientArea(*this, 72, 504, kClientWidth, kClientHeight);
    ensurePolished();
    layout()->activate();
    setGeometry(geometry().adjusted(0, -centralWidget()->y(), 0, 0));
    // The spot lies so near the screen's top that a tall title bar would start above it.
    platform::keepTitleBarOnScreen(*this);
}

// The page keeps its stored size whatever the window's, so nothing moves on a resize and the
// printout is the whole page.
void Report1::BuildPage() {
    auto* background = new QWidget(this);
    SetBackground(*background, Qt::white);
    setCentralWidget(background);
    ClientArea = new QWidget(background);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setGeometry(platform::twipsRect(0, 0, kClientWidth, kClientHeight));
    SetBackground(*ClientArea, Qt::white);
    QWidget* page = ClientArea;

    CastDate = TextBox(page, "CastDate", {240, 120, 1815, 285}, Qt::AlignCenter, false);
    Label7 = Label(page, "Label7", QStringLiteral("Skaldra 1.0"), {2640, 120, 3495, 495}, LabelLook::Opaque, true,
                   Qt::AlignCenter);
    Label7->setFont(DesignFont("Times New Roman", 20.4, FontStyle::BoldItalic));
    Label4 = RowLabel(page, "Label4", QStringLiteral("Name of Rora Vudure"), {360, 720, 1935, 255});
    CasterName = TextBox(page, "CasterName", {2400, 720, 3855, 285}, Qt::AlignLeft | Qt::AlignVCenter, false);
    Label5 = RowLabel(page, "Label5", QStringLiteral("Name of Wisdom Seeker"), {360, 1080, 1935, 255});
    WisdomSeeker = TextBox(page, "WisdomSeeker", {2400, 1080, 3855, 285}, Qt::AlignLeft | Qt::AlignVCenter, false);
    Label6 = RowLabel(page, "Label6", QStringLiteral("Question Asked"), {360, 1440, 1935, 255});
    Question = new LimitedTextArea(page);
    Question->setObjectName(QStringLiteral("Question"));
    Question->setGeometry(platform::twipsRect(2400, 1440, 3855, 615));
    Question->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Question->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Question->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    OutlineTextArea(*Question);
    // Tab moves on to the date, as in every other box of the page.
    Question->setTabChangesFocus(true);

    // Made in reading order, which is also the order a screen reader walks them: top to bottom, the
    // places from the right-hand one. Image1 is the Present Situation and shows the main window's
    // Picture3, Image3 the Future Situation with its Picture1.
    Image1 = RuneImage(page, "Image1", 2160);
    Label1 = RowLabel(page, "Label1", PlaceTitle(2), {240, 2280, 1455, 255});
    DescPresent = DescriptionLabel(page, "DescPresent", {1920, 2280, 4455, 735});
    Image2 = RuneImage(page, "Image2", 3480);
    Label2 = RowLabel(page, "Label2", PlaceTitle(1), {360, 3600, 1452, 252});
    DescAction = DescriptionLabel(page, "DescAction", {1920, 3600, 4452, 732});
    Image3 = RuneImage(page, "Image3", 4800);
    Label3 = RowLabel(page, "Label3", PlaceTitle(0), {360, 4920, 1452, 252});
    DescFuture = DescriptionLabel(page, "DescFuture", {1920, 4920, 4452, 732});
}

// The boxes the user types into; a refused edit is told once, however many keys were refused.
void Report1::LimitEntries() {
    auto tell = [this] {
        if (tellingOfLimit_)
            return;
        tellingOfLimit_ = true;
        Show(windows_.services(), messages::EntryTooLong(kEntryLimit));
        tellingOfLimit_ = false;
    };
    for (QLineEdit* box : {CastDate, CasterName, WisdomSeeker})
        LimitEntry(*box, tell);
    connect(static_cast<LimitedTextArea*>(Question), &LimitedTextArea::refused, this, tell);
}

// After the boxes, Tab reaches the three rows' pictures, as it reaches the runes in the main window:
// each is read with its place, its rune and its description, which a screen reader would otherwise
// find only by reviewing the page. A click leaves the focus where it was.
void Report1::SetFocusOrder() {
    for (ImageBox* image : {Image1, Image2, Image3})
        image->setFocusPolicy(Qt::TabFocus);
    QWidget* focusOrder[] = {CasterName, WisdomSeeker, Question, CastDate, Image1, Image2, Image3};
    for (std::size_t i = 1; i < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
    CasterName->setFocus();
}

// The boxes are labelled by their row labels, which a screen reader reads as their names (and reads
// but once when it reviews the page); the labels and the heading are named by their own text.
void Report1::NameForScreenReaders() {
    Name(CastDate, QStringLiteral("Date and time of the casting"));
    for (QLabel* label : {Label7, Label4, Label5, Label6, Label1, Label2, Label3})
        Name(label, label->text());
    Label4->setBuddy(CasterName);
    Label5->setBuddy(WisdomSeeker);
    Label6->setBuddy(Question);
}

void Report1::BuildMenu() {
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // A command that comes while another waits (through AT-SPI: the keyboard and mouse cannot) does nothing.
    PrintSetUp = mnuFile->addAction(QStringLiteral("&Printer SetUp"), this,
                                    windows_.unlessBusy(this, &Report1::PrintSetUpClick));
    Print = mnuFile->addAction(QStringLiteral("&Print"), this, windows_.unlessBusy(this, &Report1::PrintClick));
    Quit = mnuFile->addAction(QStringLiteral("&Quit"), this, windows_.unlessBusy(this, &Report1::QuitClick));
    // A command on the bar itself, not a menu.
    Back = menuBar()->addAction(QStringLiteral("&Back"), this, windows_.unlessBusy(this, &Report1::BackClick));
    PrintSetUp->setObjectName(QStringLiteral("PrintSetUp"));
    Print->setObjectName(QStringLiteral("Print"));
    Quit->setObjectName(QStringLiteral("Quit"));
    Back->setObjectName(QStringLiteral("Back"));
}

void Report1::Form_Load() {
    const Runes runes = RunesOfTheReading();
    LookUpDescriptions(runes);
    FillPage();
    NameRowsForScreenReaders(runes);
}

// The main window stays open while its report is built; without it the report shows nothing.
Report1::Runes Report1::RunesOfTheReading() const {
    const Form1* form = windows_.form1();
    auto nameIn = [form](QLineEdit* Form1::*box) { return form ? (form->*box)->text() : QString(); };
    return {nameIn(&Form1::Name3), nameIn(&Form1::Name2), nameIn(&Form1::Name1)};
}

void Report1::LookUpDescriptions(const Runes& runes) {
    pic = runes.present;
    GetMeaning();
    Desc1 = Desc0;
    pic = runes.action;
    GetMeaning();
    Desc2 = Desc0;
    pic = runes.future;
    GetMeaning();
    Desc3 = Desc0;
}

void Report1::FillPage() {
    const Form1* form = windows_.form1();
    auto pictureIn = [form](art::RunePicture Form1::*holder) { return form ? form->*holder : art::RunePicture(); };
    ShowFromStart(*CastDate, windows_.services().dateTimeText());
    DescPresent->setText(Desc1);
    Image1->setPicture(pictureIn(&Form1::Picture3));
    DescAction->setText(Desc2);
    Image2->setPicture(pictureIn(&Form1::Picture2));
    DescFuture->setText(Desc3);
    Image3->setPicture(pictureIn(&Form1::Picture1));
}

// A screen reader names each row's picture by its place and rune, as the main window names its
// places, with the row's description as the picture's; it reads the description label's text itself,
// with its place and rune as its description. The window's description, which a reader speaks as the
// window opens, is the reading: the places with their runes.
void Report1::NameRowsForScreenReaders(const Runes& runes) {
    const struct {
        QLabel* title;
        QLabel* description;
        ImageBox* image;
        const QString& rune;
    } rows[] = {{Label1, DescPresent, Image1, runes.present},
                {Label2, DescAction, Image2, runes.action},
                {Label3, DescFuture, Image3, runes.future}};
    QStringList reading;
    for (const auto& row : rows) {
        const QString placeAndRune = row.title->text() + QStringLiteral(": ") + row.rune;
        Name(row.image, placeAndRune);
        row.image->setAccessibleDescription(row.description->text());
        row.description->setAccessibleDescription(placeAndRune);
        reading << placeAndRune;
    }
    setAccessibleDescription(reading.join(QStringLiteral(". ")) + u'.');
}

void Report1::PrintSetUpClick() {
    windows_.whileWaiting([&] { windows_.services().printerDialog(*this); });
}

// A failure is told by its message box.
void Report1::PrintClick() {
    announcement_->say(PrintingAnnouncement());
    bool printed = false;
    windows_.whileWaiting([&] { printed = windows_.services().printWindowImage(*ClientArea); });
    if (printed)
        announcement_->say(PrintedAnnouncement(windows_.services().printFile()));
    else
        Show(windows_.services(), messages::FormCannotBePrinted());
}

void Report1::QuitClick() { windows_.services().endProgram(); }

void Report1::BackClick() { close(); }

}  // namespace skaldra::ui
