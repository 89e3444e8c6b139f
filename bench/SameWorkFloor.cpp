// The same-work floor: what plain Qt Widgets do to show Skaldra's two start-up windows. The same
// windows' sizes, places, colours and icons; each control as a plain Qt widget with the same text,
// face, size and place (ui/windows/Form1.cpp and ui/windows/About.cpp); the About picture read
// from the same JPEG through Qt's own plugin; the main window shown and activated, then the About
// window once the event loop runs, as Skaldra shows them. The families are named and mapped to the
// Liberation faces as Skaldra maps them. With the paint probe it quits once both windows are
// painted; without it, it stays up for the screen meter.

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "FloorTitles.h"
#include "core/Identity.h"
#include "core/Places.h"

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Twips to logical pixels as the program converts them (platform/Twips.cpp), one value at a time.
int Pixels(int twips) {
    // An inch has 1440 twips, so at 96 dots per inch 7068 twips are 471.2 pixels, rounded to 471.
    // The screen is asked on each call, so the application object must exist first.
    return static_cast<int>(std::lround(twips * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440));
}

// Each of the four values is rounded by itself: at 96 dots per inch Box(120, 120, 1575, 735) is 8,
// 8, 105, 49.
QRect Box(int left, int top, int width, int height) {
    return {Pixels(left), Pixels(top), Pixels(width), Pixels(height)};
}

// The size is set as a floating-point number so that sizes such as 14.4 and 7.8 keep their
// fraction. The family is only a request: where it is not installed, the substitutions registered
// in main() choose the face.
QFont Face(const char* family, double points, bool bold = false, bool italic = false) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Changes one role in a copy of the widget's palette and leaves the others as they were. A child
// widget does not fill its own background unless told to, so without the last call the colour
// behind the About picture would not show.
void Background(QWidget& widget, QPalette::ColorRole role, QColor colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// Hands back the pointer with its own type, so a call can wrap the new expression and still reach
// the widget's own setters. Ownership stays with the parent widget.
template <class Widget>
Widget* Placed(Widget* widget, QRect box, const QFont& font) {
    widget->setGeometry(box);
    widget->setFont(font);
    return widget;
}

void Button(QWidget& window, const char* caption, QRect box, const QFont& font) {
    Placed(new QPushButton(QString::fromLatin1(caption), &window), box, font);
}

// Opaque fills with the palette's button colours and WindowColours with its text-field colours;
// Transparent fills nothing, so the window's background shows through.
enum class Look { Opaque, WindowColours, Transparent };

QLabel* Label(QWidget& window, const QString& caption, QRect box, const QFont& font, Look look, bool bordered,
              Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignTop) {
    auto* label = Placed(new QLabel(caption, &window), box, font);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    if (bordered)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A role only selects a palette colour; the automatic fill is what paints it behind the text.
    // Transparent needs no branch, since a label does not fill by default.
    if (look == Look::Opaque) {
        label->setBackgroundRole(QPalette::Button);
        label->setForegroundRole(QPalette::ButtonText);
        label->setAutoFillBackground(true);
    } else if (look == Look::WindowColours) {
        label->setBackgroundRole(QPalette::Base);
        label->setForegroundRole(QPalette::Text);
        label->setAutoFillBackground(true);
    }
    return label;
}

// The frame has no fill, so it can lie over labels made earlier and hide only what is under its
// line.
void Outline(QWidget& window, QRect box) {
    auto* frame = new QFrame(&window);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setGeometry(box);
}

// The children are made while the window is still hidden, so they appear with it; a child added to
// a visible window would need its own show().
void BuildMain(QWidget& main) {
    main.setWindowTitle(QString::fromLatin1(skaldra::bench::kSameWorkMainTitle));
    main.setWindowIcon(QIcon(QStringLiteral(":/icons/BoltIcon.ico")));
    Background(main, QPalette::Window, QColor(0x00, 0x80, 0x80));
    // The read-only boxes below set no font of their own and inherit this one.
    main.setFont(Face("MS Sans Serif", 8));

    Button(main, "Rune Casting Instructions", Box(120, 120, 1575, 735), Face("Times New Roman", 12, true));
    Button(main, "Clear Reading", Box(2400, 120, 1575, 735), Face("Times New Roman", 14.4, true, true));
    Button(main, "About Skaldra", Box(4680, 120, 1575, 735), Face("Times New Roman", 12, true, true));
    Button(main, "Cast Runes", Box(120, 960, 1575, 735), Face("Times New Roman", 15.6, true, true));
    Button(main, "Print Casting", Box(2400, 960, 1575, 735), Face("Times New Roman", 15.6, true, true));
    Button(main, "Exit Program", Box(4680, 960, 1575, 735), Face("Times New Roman", 12, true));

    const QFont rowFont = Face("Times New Roman", 11.4);
    Label(main, QStringLiteral("Rune Name"), Box(120, 2040, 1335, 255), rowFont, Look::WindowColours, true,
          Qt::AlignCenter);
    Label(main, QStringLiteral("Meaning"), Box(120, 2400, 1335, 255), rowFont, Look::WindowColours, true,
          Qt::AlignCenter);
    // Two rows, names above meanings, of three columns 1440 twips apart.
    for (const int top : {2040, 2400})
        for (const int left : {1560, 3000, 4440}) {
            auto* box = new QLineEdit(&main);
            box->setGeometry(Box(left, top, 1215, 285));
            box->setReadOnly(true);
            // Only the second and third boxes of the lower row are left-aligned; its first box and
            // the whole upper row are centred.
            box->setAlignment(top == 2400 && left != 1560 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        }

    const QFont hintFont = Face("MS Sans Serif", 7.8, true);
    Label(main, QStringLiteral("Click on Rune picture to get description of Rune's meaning."),
          Box(120, 2760, 1335, 1095), hintFont, Look::Transparent, false);
    Label(main, QStringLiteral("Double Click on Rune for help on that Rune."), Box(5640, 2760, 1332, 972), hintFont,
          Look::Transparent, false);
    // The same step of 1440 keeps each outline centred under its text box to within two twips:
    // 1800 + 732 / 2 is 2166, against 1560 + 1215 / 2, which is 2167.5.
    for (const int left : {1800, 3240, 4680})
        Outline(main, Box(left, 2760, 732, 1092));
    const QFont placeFont = Face("MS Sans Serif", 9.6, true);
    for (std::size_t slot = 0; slot < 3; ++slot)
        Label(main, Text(skaldra::core::kPlaces[slot].Title),
              Box(1560 + 1440 * static_cast<int>(slot), 3960, 1212, 612), placeFont, Look::Opaque, true);

    // Sets the client area, without the title bar and borders. The shift by the screen's corner
    // keeps the window on the primary screen even when that screen does not start at 0, 0 of the
    // desktop.
    main.setGeometry(Box(960, 1272, 7068, 4632).translated(QGuiApplication::primaryScreen()->geometry().topLeft()));
}

void BuildAbout(QWidget& about) {
    about.setWindowTitle(QString::fromLatin1(skaldra::bench::kSameWorkAboutTitle));
    about.setWindowIcon(QIcon(QStringLiteral(":/icons/TickIcon.ico")));
    Background(about, QPalette::Window, QColor(0x00, 0x80, 0x80));
    about.setFont(Face("Arial", 9.6));

    auto* picture = new QLabel(&about);
    // The JPEG is read and decoded here, before the window is shown, so its cost is part of the
    // start-up.
    picture->setPixmap(QPixmap(QStringLiteral(":/about/AboutPicture.jpg")));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setGeometry(Box(120, 120, 2652, 2652));
    Background(*picture, QPalette::Window, QColor(0x3a, 0x6e, 0xa5));

    const QFont notice = Face("MS Sans Serif", 7.8);
    const QFont maker = Face("MS Sans Serif", 9.6, true);
    const QFont invitation = Face("Arial", 9);
    // Read back after the window's font was set above, so this is Arial at 9.6 points.
    const QFont plain = about.font();
    const QFont rights = Face("Arial", 8.4, true);
    const QString makerName = Text(skaldra::core::kMakerName);
    // The table refers to the fonts above without copying them; they live until the function
    // returns, longer than the loop that reads them.
    const struct {
        QString text;
        int left, top, height;
        const QFont& font;
    } lines[] = {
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
    for (const auto& line : lines)
        Label(about, line.text, Box(line.left, line.top, 3252, line.height), line.font, Look::Opaque, false);
    auto* ok = new QPushButton(QStringLiteral("OK"), &about);
    Placed(ok, Box(600, 3000, 1815, 615), Face("Times New Roman", 12, true));
    // The window is not active yet, so Qt keeps this request and gives the button the focus once
    // the window is activated.
    ok->setFocus();
    // Each outline encloses a group of lines: the first starts at 120 and is 1212 high, ending at
    // 1332, just where the fourth line ends (1080 + 252). They come after the labels so that they
    // are stacked above the labels' fill.
    for (const QRect& frame : {Box(2880, 120, 3252, 1212), Box(2880, 1440, 3252, 492), Box(2880, 2040, 3252, 492),
                               Box(2880, 2640, 3252, 972), Box(1680, 3720, 3252, 492)})
        Outline(about, frame);

    // The size comes first, because moveCenter shifts the rectangle without resizing it.
    QRect area(0, 0, Pixels(6252), Pixels(4308));
    area.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
    about.setGeometry(area);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Laid out in the screen's own pixels, as Skaldra is: the About picture is shown unscaled.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Comes after the variable, which Qt reads while the application is constructed, and before
    // any call that asks for the screen.
    QApplication application(argc, argv);
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/BoltIcon.ico")));
    // Registered before any widget is built, so that the first text already resolves to these
    // faces.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    QWidget main;
    // The paint probe knows windows by object name, so this name and the About window's must match
    // the list it is built with.
    main.setObjectName(QStringLiteral("SameWorkMain"));
    BuildMain(main);
    // A plain window with a title bar alone, as Skaldra's About window is.
    QWidget about(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    about.setObjectName(QStringLiteral("SameWorkAbout"));

    main.show();
    main.activateWindow();
    // Queued, so the About window is neither built nor shown until exec() handles events. The
    // reference stays valid because the window is a local of main() and outlives the loop.
    QMetaObject::invokeMethod(
        &about,
        [&about] {
            BuildAbout(about);
            about.show();
            about.activateWindow();
        },
        Qt::QueuedConnection);
    return application.exec();
}
