// Draws Skaldra's artwork into the given folder (normally the source tree's art/ folder), one
// writer per kind of picture. The output is the same on every machine, so the committed pictures
// can be checked against it.

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "AboutPicture.h"
#include "Icons.h"
#include "RuneTiles.h"

int main(int argc, char* argv[]) {
    // The About picture's caption takes its glyphs from a font file, which needs the font
    // database of a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skaldra_artgen <art folder>\n");
        return 2;
    }
    const QDir art(QString::fromLocal8Bit(argv[1]));
    struct Writer {
        const char* what;
        bool (*write)(const QString& folder);
        const char* subfolder;
    };
    const Writer writers[] = {
        {"rune tiles", skaldra::artgen::WriteRuneTiles, "runes"},
        {"window icons", skaldra::artgen::WriteIcons, "icons"},
        {"About picture", skaldra::artgen::WriteAboutPicture, "about"},
    };
    for (const Writer& writer : writers) {
        if (!writer.write(art.filePath(QString::fromLatin1(writer.subfolder)))) {
            std::fprintf(stderr, "skaldra_artgen: could not write the %s\n", writer.what);
            return 1;
        }
    }
    return 0;
}
