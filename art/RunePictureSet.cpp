#include "art/RunePictureSet.h"

#include <QImageReader>
#include <QString>
#include <cassert>

#include "bridge/Latin1.h"
#include "core/RuneCatalogue.h"

namespace skaldra::art {

QImage TurnedUpsideDown(const QImage& upright) { return upright.mirrored(true, true); }

QImage EmbeddedUprightTile(std::string_view pictureName) {
    const QString name = Latin1(pictureName);
    // Named as PNG, so Qt does not load every image plugin it has to ask which one can read it.
    QImageReader reader(QStringLiteral(":/runes/%1.png").arg(name), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

RunePictureSet::RunePictureSet() {
    for (const core::RuneEntry& entry : core::AllRunes()) {
        const QImage upright = EmbeddedUprightTile(entry.UprightPicture);
        assert(!upright.isNull());
        pictures_.emplace(entry.UprightPicture, QPixmap::fromImage(upright));
        if (entry.Reversible)
            pictures_.emplace(entry.ReversedPicture, QPixmap::fromImage(TurnedUpsideDown(upright)));
    }
}

const QPixmap& RunePictureSet::PictureFor(std::string_view pictureName) const {
    const auto found = pictures_.find(pictureName);
    assert(found != pictures_.end());
    return found->second;
}

}  // namespace skaldra::art
