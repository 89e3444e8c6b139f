#include "art/Artwork.h"

#include "art/RawPixels.h"

namespace skaldra::art {
namespace {

QIcon IconOf(const QString& resourcePath) {
    QIcon icon;
    for (const QImage& image : RawImages(resourcePath))
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

}  // namespace

QIcon BoltIcon() { return IconOf(QStringLiteral(":/icons/BoltIcon.px")); }
QIcon BulbIcon() { return IconOf(QStringLiteral(":/icons/BulbIcon.px")); }
QIcon EyeIcon() { return IconOf(QStringLiteral(":/icons/EyeIcon.px")); }
QIcon TickIcon() { return IconOf(QStringLiteral(":/icons/TickIcon.px")); }

QPixmap AboutPicture() {
    const QList<QImage> images = RawImages(QStringLiteral(":/about/AboutPicture.px"));
    return images.isEmpty() ? QPixmap() : QPixmap::fromImage(images.front());
}

}  // namespace skaldra::art
