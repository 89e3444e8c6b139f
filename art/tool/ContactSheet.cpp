// Writes a contact sheet of the 41 rune pictures as the program holds them: each enlarged four
// times (pixel for pixel), and stretched smoothly to the main window's and the report's boxes;
// below them, for a few runes, the standard picture stretched to eight times its size beside the
// large tile the program shows where a box or the paper has the pixels for it.
// Usage: skaldra_contact_sheet <file.png>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <iterator>

#include "art/RunePictureSet.h"
#include "bridge/Latin1.h"
#include "core/RuneCatalogue.h"

namespace {

constexpr int kEnlarged = 4;
constexpr int kColumns = 6;
// At four times its size a 37-pixel-wide picture takes 148 pixels. The 12-pixel gap and the
// 81-pixel report box bring that to 241, and the rest of the 258 keeps neighbouring cells apart.
constexpr int kCellWidth = 37 * kEnlarged + 110;
constexpr int kCellHeight = 60 * kEnlarged + 44;
const QSize kMainWindowBox(61, 91);  // 732 x 1092 twips at 12 twips to the pixel
const QSize kReportBox(81, 101);     // 972 x 1212 twips
const QColor kMainWindowColour(0x00, 0x80, 0x80);
const char* const kLargeShown[] = {"Kano", "Ehwaz_R", "Othila", "Odin"};
constexpr int kLargeScale = 8;
// Two tiles of 296 pixels and three 20-pixel allowances make 652; DrawPair uses one allowance as
// the gap between the tiles.
constexpr int kPairWidth = 2 * 37 * kLargeScale + 3 * 20;
constexpr int kPairHeight = 60 * kLargeScale + 44;

void DrawPair(QPainter& painter, QPoint cell, const QString& name, const skaldra::art::RunePicture& picture) {
    const QImage large = picture.large();
    painter.setPen(QColor(0xe8, 0xe8, 0xe8));
    painter.drawText(QRect(cell, QSize(kPairWidth, 20)), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1: the %2 x %3 picture stretched, and the large tile, %4 x %5")
                         .arg(name)
                         .arg(picture.standard().width())
                         .arg(picture.standard().height())
                         .arg(large.width())
                         .arg(large.height()));
    const QPoint origin = cell + QPoint(0, 24);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Both halves take their size from the large tile, so they cover equal areas whatever the size
    // of the standard picture.
    painter.drawPixmap(QRect(origin, large.size()), picture.standard());
    painter.drawImage(origin + QPoint(large.width() + 20, 0), large);
}

void DrawCell(QPainter& painter, QPoint cell, const QString& name, const QPixmap& picture) {
    painter.setPen(QColor(0xe8, 0xe8, 0xe8));
    painter.drawText(QRect(cell, QSize(kCellWidth - 10, 20)), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1  %2 x %3").arg(name).arg(picture.width()).arg(picture.height()));
    const QPoint origin = cell + QPoint(0, 24);

    // Render hints stay set on the painter between calls, and the code below leaves smoothing on
    // for the next cell. With it off, each source pixel becomes a plain 4 x 4 block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QRect(origin, picture.size() * kEnlarged), picture);

    const QPoint beside = origin + QPoint(37 * kEnlarged + 12, 0);
    const QRect mainBox(beside, kMainWindowBox);
    // The fill reaches 4 pixels beyond the box on every side and must come first, because the
    // picture and the border are painted over it.
    painter.fillRect(mainBox.adjusted(-4, -4, 4, 4), kMainWindowColour);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawPixmap(mainBox.adjusted(1, 1, -1, -1), picture);  // inside the box's one-pixel border
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges just outside the rectangle's nominal size,
    // so one is taken off each to keep the border within 61 x 91.
    painter.drawRect(mainBox.adjusted(0, 0, -1, -1));
    painter.drawPixmap(QRect(beside + QPoint(0, kMainWindowBox.height() + 12), kReportBox), picture);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Qt picks its platform plugin while the application object is constructed, so the variable
    // has to be set before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // QGuiApplication removes the options it recognises and lowers argc to match, so only what is
    // left is counted here.
    if (argc != 2) {
        std::fprintf(stderr, "usage: skaldra_contact_sheet <file.png>\n");
        return 2;
    }

    QStringList names;
    for (const skaldra::core::RuneEntry& entry : skaldra::core::AllRunes()) {
        names << skaldra::Latin1(entry.UprightPicture);
        if (entry.Reversible)
            names << skaldra::Latin1(entry.ReversedPicture);
    }

    const skaldra::art::RunePictureSet pictures;
    // Rounds up, so that a partly filled last row still gets its space: 41 names give 46 / 6 = 7
    // rows.
    const int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
    constexpr int kPairColumns = 2;
    constexpr int kPairRows = (std::size(kLargeShown) + kPairColumns - 1) / kPairColumns;
    const int pairsTop = 20 + rows * kCellHeight + 20;
    QImage sheet(kColumns * kCellWidth + 20, pairsTop + kPairRows * kPairHeight + 20, QImage::Format_RGB32);
    sheet.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        // Cells run left to right, then down: index 7 is column 1, row 1, at (278, 304).
        const QPoint origin(20 + (i % kColumns) * kCellWidth, 20 + (i / kColumns) * kCellHeight);
        DrawCell(painter, origin, names[i], pictures.PictureFor(names[i].toStdString()).standard());
    }
    for (std::size_t i = 0; i < std::size(kLargeShown); ++i) {
        const QPoint origin(20 + int(i % kPairColumns) * (kPairWidth + 40),
                            pairsTop + int(i / kPairColumns) * kPairHeight);
        DrawPair(painter, origin, QString::fromLatin1(kLargeShown[i]), pictures.PictureFor(kLargeShown[i]));
    }
    // Painting must be finished before the image is saved.
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "skaldra_contact_sheet: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
