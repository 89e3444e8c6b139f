#include "art/RunePictureSet.h"

#include <QImageReader>
#include <cassert>
#include <utility>

#include "bridge/Latin1.h"
#include "core/RuneCatalogue.h"

namespace skaldra::art {
namespace {

// A reversed rune is its upright tile turned through 180 degrees, never mirrored: the glyph
// stands on its head with its sides exchanged, and the tile's shadow moves to the top.
QImage TurnedUpsideDown(const QImage& upright) { return upright.mirrored(true, true); }

QImage DecodedTile(const QString& path) {
    // Named as PNG, so Qt does not load every image plugin it has to ask which one can read it.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QString TilePath(const char* folder, std::string_view pictureName) {
    return QString::fromLatin1(folder) + Latin1(pictureName) + QStringLiteral(".png");
}

}  // namespace

RunePicture::RunePicture(QString standardTile, QString largeTile, bool turned)
    : tiles_(std::make_shared<Tiles>(Tiles{std::move(standardTile), std::move(largeTile), turned, {}, {}})) {}

const QPixmap& RunePicture::standard() const {
    static const QPixmap none;
    if (!tiles_)
        return none;
    if (tiles_->standard.isNull()) {
        const QImage upright = DecodedTile(tiles_->standardTile);
        assert(!upright.isNull());
        tiles_->standard = QPixmap::fromImage(tiles_->turned ? TurnedUpsideDown(upright) : upright);
    }
    return tiles_->standard;
}

QImage RunePicture::large() const {
    if (!tiles_)
        return {};
    const QImage upright = DecodedTile(tiles_->largeTile);
    return tiles_->turned ? TurnedUpsideDown(upright) : upright;
}

QPixmap RunePicture::largeReducedTo(QSize size) const {
    if (!tiles_ || size.isEmpty())
        return {};
    QPixmap& reduced = tiles_->reductions[{size.width(), size.height()}];
    if (reduced.isNull())
        reduced = QPixmap::fromImage(large().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return reduced;
}

RunePictureSet::RunePictureSet() {
    for (const core::RuneEntry& entry : core::AllRunes()) {
        const QString standard = TilePath(":/runes/", entry.UprightPicture);
        const QString large = TilePath(":/runes/large/", entry.UprightPicture);
        pictures_.emplace(entry.UprightPicture, RunePicture(standard, large, false));
        if (entry.Reversible)
            pictures_.emplace(entry.ReversedPicture, RunePicture(standard, large, true));
    }
}

const RunePicture& RunePictureSet::PictureFor(std::string_view pictureName) const {
    const auto found = pictures_.find(pictureName);
    assert(found != pictures_.end());
    return found->second;
}

}  // namespace skaldra::art
