// The floor the start-up of Skaldra is measured against: one empty Qt Widgets window with the main
// window's client area (7068 x 4632 twips at 960, 1272). With the paint probe it quits once
// painted; without it, it stays up for the screen meter.

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

// Twips to pixels as the program converts them, with Qt's scaling off as in the program; repeated here so the floor
// needs Qt alone.
int Pixels(int twips) {
    return static_cast<int>(std::lround(twips * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440));
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("Baseline"));
    window.setGeometry(QRect(Pixels(960), Pixels(1272), Pixels(7068), Pixels(4632))
                           .translated(QGuiApplication::primaryScreen()->geometry().topLeft()));
    window.show();
    return application.exec();
}
