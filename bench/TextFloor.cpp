// The floor for a program that shows text: two plain Qt Widgets windows of the main and About
// windows' client areas and places, with one label in each face and size those windows use. The
// families are named and mapped to the Liberation faces as Skaldra maps them, the way a program
// that simply names its faces would. With the paint probe it quits once both windows are painted;
// without it, it stays up for the screen meter.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>

#include "FloorTitles.h"

namespace {

// Twips to logical pixels as the program converts them; repeated here so the floor needs Qt alone.
int Pixels(int twips) {
    return static_cast<int>(std::lround(twips * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440));
}

struct Face {
    const char* family;
    double points;
    bool bold;
    bool italic;
};

// The faces of the main window, then those of the About window.
constexpr Face kMainFaces[] = {
    {"Times New Roman", 12, true, false},    {"Times New Roman", 12, true, true},
    {"Times New Roman", 14.4, true, true},   {"Times New Roman", 15.6, true, true},
    {"Times New Roman", 11.4, false, false}, {"MS Sans Serif", 7.8, true, false},
    {"MS Sans Serif", 9.6, true, false},     {"MS Sans Serif", 8, false, false},
};
constexpr Face kAboutFaces[] = {
    {"Arial", 9.6, false, false},        {"Times New Roman", 12, true, false}, {"MS Sans Serif", 7.8, false, false},
    {"MS Sans Serif", 9.6, true, false}, {"Arial", 9, false, false},           {"Arial", 8.4, true, false},
};

template <std::size_t N>
void AddLabels(QWidget& window, const Face (&faces)[N]) {
    auto* layout = new QVBoxLayout(&window);
    for (const Face& face : faces) {
        QFont font(QString::fromLatin1(face.family));
        font.setPointSizeF(face.points);
        font.setBold(face.bold);
        font.setItalic(face.italic);
        auto* label = new QLabel(
            QStringLiteral("%1, %2 points: the quick brown fox").arg(QLatin1String(face.family)).arg(face.points),
            &window);
        label->setFont(font);
        layout->addWidget(label);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    QWidget main;
    main.setObjectName(QStringLiteral("TextMain"));
    main.setWindowTitle(QString::fromLatin1(skaldra::bench::kTextFloorMainTitle));
    AddLabels(main, kMainFaces);
    main.setGeometry(QRect(Pixels(960), Pixels(1272), Pixels(7068), Pixels(4632))
                         .translated(QGuiApplication::primaryScreen()->geometry().topLeft()));

    QWidget about;
    about.setObjectName(QStringLiteral("TextAbout"));
    about.setWindowTitle(QString::fromLatin1(skaldra::bench::kTextFloorAboutTitle));
    AddLabels(about, kAboutFaces);
    QRect area(0, 0, Pixels(6252), Pixels(4308));
    area.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
    about.setGeometry(area);

    main.show();
    about.show();
    return application.exec();
}
