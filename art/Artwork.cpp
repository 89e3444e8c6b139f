#include "art/Artwork.h"

#include <QCoreApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

#include "art/RawPixels.h"

namespace skaldra::art {
namespace {

// An icon that gives its images as they are. Asked for a size, it answers with the largest of its
// images that fits (the smallest when none does), and at a device pixel ratio above 1 with the image
// for the same size: never a smoothed copy, so a window system that Qt scales by 1.25 is still
// handed the icon file's 32 × 32 and 16 × 16 images. Its pixmaps are its own, and handing them out
// fills no cache.
class RawIconEngine final : public QIconEngine {
public:
    explicit RawIconEngine(const QList<QImage>& images) {
        for (const QImage& image : images)
            pixmaps_.append(QPixmap::fromImage(image));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override { return Fitting(size); }

    // Qt asks for the size in device pixels and gives the ratio it multiplied by.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
        return Fitting(scale > 0 ? (QSizeF(size) / scale).toSize() : size);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return Fitting(size).size(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const QPixmap& pixmap : pixmaps_)
            sizes.append(pixmap.size());
        return sizes;
    }

    // Centred in the rectangle, unscaled.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const QPixmap shown = Fitting(rect.size());
        QRect at(QPoint(), shown.size());
        at.moveCenter(rect.center());
        painter->drawPixmap(at.topLeft(), shown);
    }

    QIconEngine* clone() const override { return new RawIconEngine(*this); }
    QString key() const override { return QStringLiteral("SkaldraRawIcon"); }
    bool isNull() override { return pixmaps_.isEmpty(); }

private:
    QPixmap Fitting(const QSize& size) const {
        const QPixmap* best = nullptr;
        for (const QPixmap& pixmap : pixmaps_) {
            const bool fits = pixmap.width() <= size.width() && pixmap.height() <= size.height();
            const bool bestFits = best && best->width() <= size.width() && best->height() <= size.height();
            if (!best || (fits && (!bestFits || pixmap.width() > best->width())) ||
                (!fits && !bestFits && pixmap.width() < best->width()))
                best = &pixmap;
        }
        return best ? *best : QPixmap();
    }

    QList<QPixmap> pixmaps_;
};

QIcon IconOf(const QString& resourcePath) { return QIcon(new RawIconEngine(RawImages(resourcePath))); }

enum Kind { Bolt, Bulb, Eye, Tick, kKinds };

QString ResourceOf(Kind kind) {
    static const char* const kPaths[kKinds] = {":/icons/BoltIcon.px", ":/icons/BulbIcon.px", ":/icons/EyeIcon.px",
                                               ":/icons/TickIcon.px"};
    return QString::fromLatin1(kPaths[kind]);
}

// The four icons, made once and kept by the application object: every window of a kind shows the
// same pixmaps, and they go with the application, before the window system they were made for.
class Icons final : public QObject {
public:
    explicit Icons(QObject* application) : QObject(application) {
        for (int kind = 0; kind < kKinds; ++kind)
            icons_[kind] = IconOf(ResourceOf(static_cast<Kind>(kind)));
    }

    const QIcon& of(Kind kind) const { return icons_[kind]; }

private:
    QIcon icons_[kKinds];
};

QIcon Icon(Kind kind) {
    static QPointer<Icons> icons;
    if (!icons && QCoreApplication::instance())
        icons = new Icons(QCoreApplication::instance());
    return icons ? icons->of(kind) : IconOf(ResourceOf(kind));
}

}  // namespace

QIcon BoltIcon() { return Icon(Bolt); }
QIcon BulbIcon() { return Icon(Bulb); }
QIcon EyeIcon() { return Icon(Eye); }
QIcon TickIcon() { return Icon(Tick); }

QPixmap AboutPicture() {
    const QList<QImage> images = RawImages(QStringLiteral(":/about/AboutPicture.px"));
    return images.isEmpty() ? QPixmap() : QPixmap::fromImage(images.front());
}

}  // namespace skaldra::art
