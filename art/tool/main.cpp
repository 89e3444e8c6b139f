// Draws the program's artwork into the folder given: `skaldra_art_tool <folder>`.
#include <QGuiApplication>
#include <cstdio>

#include "AboutPicture.h"
#include "Icons.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skaldra_art_tool <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    using namespace skaldra::art::tool;
    if (!WriteIcons(folder) || !WriteAboutPicture(folder)) {
        std::fprintf(stderr, "skaldra_art_tool: cannot write the artwork into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
