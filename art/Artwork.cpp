#include "art/Artwork.h"

#include <QCoreApplication>
#include <QPointer>

namespace skaldra::art {
namespace {

enum Kind { Bolt, Bulb, Eye, Tick, kKinds };

QIcon IconOf(Kind kind) {
    static const char* const kFiles[kKinds] = {":/icons/BoltIcon.ico", ":/icons/BulbIcon.ico", ":/icons/EyeIcon.ico",
                                               ":/icons/TickIcon.ico"};
    return QIcon(QString::fromLatin1(kFiles[kind]));
}

// The icons, each read when a window first asks for it and kept by the application object: every
// window of a kind hands the window system the same pixmaps, which Qt's pixmap cache then holds
// once, however often a window opens. They go with the application, before the window system they
// were made for.
class Icons final : public QObject {
public:
    explicit Icons(QObject* application) : QObject(application) {}

    const QIcon& of(Kind kind) {
        if (icons_[kind].isNull())
            icons_[kind] = IconOf(kind);
        return icons_[kind];
    }

private:
    QIcon icons_[kKinds];
};

QIcon Icon(Kind kind) {
    static QPointer<Icons> icons;
    if (!icons && QCoreApplication::instance())
        icons = new Icons(QCoreApplication::instance());
    return icons ? icons->of(kind) : IconOf(kind);
}

}  // namespace

QIcon BoltIcon() { return Icon(Bolt); }
QIcon BulbIcon() { return Icon(Bulb); }
QIcon EyeIcon() { return Icon(Eye); }
QIcon TickIcon() { return Icon(Tick); }

QPixmap AboutPicture() { return QPixmap(QStringLiteral(":/about/AboutPicture.jpg")); }

}  // namespace skaldra::art
