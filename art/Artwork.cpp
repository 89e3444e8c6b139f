#include "art/Artwork.h"

namespace skaldra::art {

QIcon BoltIcon() { return QIcon(QStringLiteral(":/art/icons/BoltIcon.ico")); }
QIcon BulbIcon() { return QIcon(QStringLiteral(":/art/icons/BulbIcon.ico")); }
QIcon EyeIcon() { return QIcon(QStringLiteral(":/art/icons/EyeIcon.ico")); }
QIcon TickIcon() { return QIcon(QStringLiteral(":/art/icons/TickIcon.ico")); }

QPixmap AboutPicture() { return QPixmap(QStringLiteral(":/art/about/AboutPicture.jpg")); }

}  // namespace skaldra::art
