#include "ui/SharedPalette.h"

#include <QList>
#include <QStyleOptionSlider>

namespace skaldra::ui {

QPalette SharedPalette(const QPalette& palette) {
    // A handful at most: one for each window colour, again after a change of the desktop's colours.
    static QList<QPalette> shared;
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
