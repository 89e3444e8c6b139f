#include "art/RunePictureSet.h"

#include <QColor>
#include <QPainter>
#include <cassert>

#include "core/RuneCatalogue.h"

namespace skaldra::art {
namespace {

// Plain tiles until the carved artwork arrives.
QPixmap placeholderTile(std::string_view name) {
    QPixmap tile(37, 56);
    tile.fill(QColor(0x98, 0x6c, 0x54));
    QPainter painter(&tile);
    painter.setPen(QColor(0x73, 0x1a, 0x17));
    painter.drawText(tile.rect(), Qt::AlignCenter | Qt::TextWordWrap, QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    return tile;
}

}  // namespace

RunePictureSet::RunePictureSet() {
    for (const core::RuneEntry& entry : core::AllRunes()) {
        pictures_.emplace(entry.UprightPicture, placeholderTile(entry.UprightPicture));
        if (entry.Reversible)
            pictures_.emplace(entry.ReversedPicture, placeholderTile(entry.ReversedPicture));
    }
}

const QPixmap& RunePictureSet::PictureFor(std::string_view pictureName) const {
    const auto found = pictures_.find(pictureName);
    assert(found != pictures_.end());
    return found->second;
}

}  // namespace skaldra::art
