#include "art/Artwork.h"

namespace skaldra::art {

QIcon BoltIcon() { return QIcon(QStringLiteral(":/icons/BoltIcon.ico")); }
QIcon BulbIcon() { return QIcon(QStringLiteral(":/icons/BulbIcon.ico")); }
QIcon EyeIcon() { return QIcon(QStringLiteral(":/icons/EyeIcon.ico")); }
QIcon TickIcon() { return QIcon(QStringLiteral(":/icons/TickIcon.ico")); }

QPixmap AboutPicture() { return QPixmap(QStringLiteral(":/about/AboutPicture.jpg")); }

}  // namespace skaldra::art
