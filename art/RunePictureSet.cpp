/*
 * Ties each picture name in the catalogue to two tile paths and a turned flag, and decodes pixels
 * only on request. Copies of a picture share one record, so a standard tile decoded through one
 * copy serves the others; large tiles are not kept.
 */
#include "art/RunePictureSet.h"

#include <QImageReader>
#include <cassert>
#include <utility>

#include "bridge/Latin1.h"
#include "core/RuneCatalogue.h"

namespace skaldra::art {
namespace {

// Told the format, so that Qt asks no other image plugin whether it can read the tile.
QImage DecodedTile(const QString& path, const char* format, QSize size = {}) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    // A default QSize is -1 by -1, hence not valid, and leaves the tile at its own size.
    if (size.isValid())
        reader.setScaledSize(size);
    // A failed read stays null through the conversion, so callers can test for it.
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// A reversed rune is its upright tile turned through 180 degrees, never mirrored: the glyph stands
// on its head with its sides exchanged, and the tile's shadow moves to the top.
QImage TurnedIf(bool turned, QImage upright) { return turned ? std::move(upright).mirrored(true, true) : upright; }

QString TilePath(const char* folder, std::string_view pictureName, const char* suffix) {
    return QString::fromLatin1(folder) + Latin1(pictureName) + QString::fromLatin1(suffix);
}

}  // namespace

RunePicture::RunePicture(QString standardTile, QString largeTile, bool turned)
    : tiles_(std::make_shared<Tiles>(Tiles{std::move(standardTile), std::move(largeTile), turned, {}, {}})) {}

const QPixmap& RunePicture::standard() const {
    static const QPixmap none;
    if (!tiles_)
        return none;
    // Null doubles as the mark for not yet decoded.
    if (tiles_->standard.isNull()) {
        const QImage upright = DecodedTile(tiles_->standardTile, "png");
        assert(!upright.isNull());
        tiles_->standard = QPixmap::fromImage(TurnedIf(tiles_->turned, upright));
    }
    return tiles_->standard;
}

QSize RunePicture::standardSize() const {
    if (!tiles_)
        return {};
    // A half turn keeps width and height, so the upright tile's size also holds for the reversed
    // rune.
    if (!tiles_->standardSize.isValid()) {
        QImageReader reader(tiles_->standardTile, "png");
        reader.setAutoDetectImageFormat(false);
        tiles_->standardSize = reader.size();
    }
    return tiles_->standardSize;
}

QImage RunePicture::large() const {
    return tiles_ ? TurnedIf(tiles_->turned, DecodedTile(tiles_->largeTile, "jpeg")) : QImage();
}

QImage RunePicture::largeReducedTo(QSize size) const {
    // This also stops a default size, which DecodedTile would take as a request for the full tile.
    if (!tiles_ || size.isEmpty())
        return {};
    return TurnedIf(tiles_->turned, DecodedTile(tiles_->largeTile, "jpeg", size));
}

RunePictureSet::RunePictureSet() {
    for (const core::RuneEntry& entry : core::AllRunes()) {
        const QString standard = TilePath(":/runes/", entry.UprightPicture, ".png");
        const QString large = TilePath(":/runes/large/", entry.UprightPicture, ".jpg");
        pictures_.emplace(entry.UprightPicture, RunePicture(standard, large, false));
        // Both entries name the same files but hold separate records, so each keeps its own
        // decoded pixmap.
        if (entry.Reversible)
            pictures_.emplace(entry.ReversedPicture, RunePicture(standard, large, true));
    }
}

const RunePicture& RunePictureSet::PictureFor(std::string_view pictureName) const {
    // The map's transparent comparison looks up a string_view without building a std::string.
    const auto found = pictures_.find(pictureName);
    assert(found != pictures_.end());
    return found->second;
}

}  // namespace skaldra::art
