#include "ui/controls/SharedPalette.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QStyleOptionSlider>

namespace skaldra::ui {
namespace {

// Kept by the application object, so that no brush outlives it.
class Palettes final : public QObject {
public:
    explicit Palettes(QObject* application) : QObject(application) {}

    // A handful at most: one for each window colour, again after a change of the desktop's colours.
    QList<QPalette> shared;
};

}  // namespace

QPalette SharedPalette(const QPalette& palette) {
    static QPointer<Palettes> palettes;
    if (!palettes && QCoreApplication::instance())
        palettes = new Palettes(QCoreApplication::instance());
    if (!palettes)
        return palette;
    QList<QPalette>& shared = palettes->shared;
    for (const QPalette& known : std::as_const(shared))
        if (known == palette)
            return known;
    constexpr qsizetype kKept = 16;
    if (shared.size() == kKept)
        shared.removeFirst();
    shared.append(palette);
    return palette;
}

void SharedPaletteScrollBar::initStyleOption(QStyleOptionSlider* option) const {
    QScrollBar::initStyleOption(option);
    option->palette = SharedPalette(option->palette);
}

}  // namespace skaldra::ui
