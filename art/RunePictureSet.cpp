/*
 * Gives every rune in the catalogue its named pictures, and decodes their tiles only on demand.
 * The set's constructor files each picture under its name; a picture's methods then fill a record
 * shared with its copies, so work done through one copy serves the others. These methods are const
 * yet write to that record without a lock, so calls on copies must not overlap.
 */
#include "art/RunePictureSet.h"

#include <QFile>
#include <QImageReader>
#include <cassert>
#include <utility>

#include "art/TileReduction.h"
#include "bridge/Latin1.h"
#include "core/RuneCatalogue.h"

namespace skaldra::art {
namespace {

// Named as PNG, so Qt does not load every image plugin it has to ask which one can read it.
void ReadAsPng(QImageReader& reader) { reader.setAutoDetectImageFormat(false); }

QImage DecodedTile(const QString& path) {
    QImageReader reader(path, "png");
    ReadAsPng(reader);
    // A failed read gives a null image, which stays null through the conversion.
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// Where the build put the picture reduced to a size, for the sizes it made (art/CMakeLists.txt).
QString ReadyMadePath(const QString& name, QSize size) {
    return QStringLiteral(":/runes/screen/%1x%2/%3.png").arg(size.width()).arg(size.height()).arg(name);
}

QString TilePath(const char* folder, std::string_view pictureName) {
    return QString::fromLatin1(folder) + Latin1(pictureName) + QStringLiteral(".png");
}

}  // namespace

RunePicture::RunePicture(QString standardTile, QString largeTile, bool turned, QString name)
    : tiles_(std::make_shared<Tiles>(
          Tiles{std::move(standardTile), std::move(largeTile), turned, std::move(name), {}, {}, {}})) {}

const QPixmap& RunePicture::standard() const {
    static const QPixmap none;
    if (!tiles_)
        return none;
    if (tiles_->standard.isNull()) {
        // Cached after the half turn, so a reversed rune pays for the turn once.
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

QSize RunePicture::standardSize() const {
    if (!tiles_)
        return {};
    // A default QSize is invalid, which marks the size as not yet read; a failed read leaves it
    // so, and the next call tries again.
    if (!tiles_->standardSize.isValid()) {
        QImageReader reader(tiles_->standardTile, "png");
        ReadAsPng(reader);
        tiles_->standardSize = reader.size();
    }
    return tiles_->standardSize;
}

QPixmap RunePicture::largeReducedTo(QSize size) const {
    if (!tiles_ || size.isEmpty())
        return {};
    // A new size inserts a null pixmap here, and assigning through the reference fills that entry.
    // Width and height are both in the key, so 40 x 50 and 50 x 40 are kept apart.
    QPixmap& reduced = tiles_->reductions[{size.width(), size.height()}];
    if (reduced.isNull()) {
        // A small picture to read rather than a large tile to decode: a cast shows three.
        const QString readyMade = ReadyMadePath(tiles_->name, size);
        // The ready-made file is found under the picture's own name and used without a turn, so a
        // reversed rune's file must already be turned; otherwise large() does the turning.
        reduced = QPixmap::fromImage(QFile::exists(readyMade) ? DecodedTile(readyMade) : ReducedTile(large(), size));
    }
    return reduced;
}

RunePictureSet::RunePictureSet() {
    for (const core::RuneEntry& entry : core::AllRunes()) {
        const QString standard = TilePath(":/runes/", entry.UprightPicture);
        const QString large = TilePath(":/runes/large/", entry.UprightPicture);
        // The upright and reversed pictures read the same two files and differ only in the flag
        // and the name.
        pictures_.emplace(entry.UprightPicture, RunePicture(standard, large, false, Latin1(entry.UprightPicture)));
        if (entry.Reversible)
            pictures_.emplace(entry.ReversedPicture, RunePicture(standard, large, true, Latin1(entry.ReversedPicture)));
    }
}

const RunePicture& RunePictureSet::PictureFor(std::string_view pictureName) const {
    const auto found = pictures_.find(pictureName);
    assert(found != pictures_.end());
    return found->second;
}

}  // namespace skaldra::art
