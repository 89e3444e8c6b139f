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
    return QString::fromLatin1(folder) +
           QString::fromLatin1(pictureName.data(), static_cast<qsizetype>(pictureName.size())) + QStringLiteral(".png");
}

}  // namespace

RunePicture::RunePicture(QPixmap standard, QString largeTile, bool turned)
    : standard_(std::move(standard)),
      largeTile_(std::move(largeTile)),
      turned_(turned),
      reductions_(std::make_shared<std::map<std::pair<int, int>, QPixmap>>()) {}

QImage RunePicture::large() const {
    if (largeTile_.isEmpty())
        return {};
    const QImage upright = DecodedTile(largeTile_);
    return turned_ ? TurnedUpsideDown(upright) : upright;
}

QPixmap RunePicture::largeReducedTo(QSize size) const {
    if (!reductions_ || size.isEmpty())
        return {};
    QPixmap& reduced = (*reductions_)[{size.width(), size.height()}];
    if (reduced.isNull())
        reduced = QPixmap::fromImage(large().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return reduced;
}

RunePictureSet::RunePictureSet() {
    for (const core::RuneEntry& entry : core::AllRunes()) {
        const QImage upright = DecodedTile(TilePath(":/runes/", entry.UprightPicture));
        assert(!upright.isNull());
        const QString large = TilePath(":/runes/large/", entry.UprightPicture);
        pictures_.emplace(entry.UprightPicture, RunePicture(QPixmap::fromImage(upright), large, false));
        if (entry.Reversible)
            pictures_.emplace(entry.ReversedPicture,
                              RunePicture(QPixmap::fromImage(TurnedUpsideDown(upright)), large, true));
    }
}

const RunePicture& RunePictureSet::PictureFor(std::string_view pictureName) const {
    const auto found = pictures_.find(pictureName);
    assert(found != pictures_.end());
    return found->second;
}

}  // namespace skaldra::art
