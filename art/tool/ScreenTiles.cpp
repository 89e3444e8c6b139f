// skaldra_screentiles LARGE_TILE OUT WIDTHxHEIGHT [turned]: writes the large tile reduced to that
// size, turned for a reversed rune, as the program would reduce it (art/TileReduction.cpp, built
// in), so that the program carries its boxes' pictures ready made.

#include <QCoreApplication>
#include <QImageReader>
#include <QRegularExpression>
#include <cstdio>

#include "art/TileReduction.h"

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(arguments.value(3));
    if (arguments.size() < 4 || arguments.size() > 5 || !size.hasMatch() ||
        (arguments.size() == 5 && arguments[4] != u"turned")) {
        std::fprintf(stderr, "usage: skaldra_screentiles LARGE_TILE OUT WIDTHxHEIGHT [turned]\n");
        return 2;
    }
    QImageReader reader(arguments[1], "png");
    QImage large = reader.read().convertToFormat(QImage::Format_RGB32);
    if (large.isNull()) {
        std::fprintf(stderr, "skaldra_screentiles: %s: %s\n", qPrintable(arguments[1]),
                     qPrintable(reader.errorString()));
        return 1;
    }
    if (arguments.size() == 5)
        large = skaldra::art::TurnedUpsideDown(large);
    const QImage reduced = skaldra::art::ReducedTile(large, QSize(size.captured(1).toInt(), size.captured(2).toInt()));
    if (!reduced.save(arguments[2], "png")) {
        std::fprintf(stderr, "skaldra_screentiles: cannot write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
