#pragma once
// The style keeps what it draws of a button or a scroll bar in the toolkit's pixmap cache, under the
// identity of the palette it was drawn with. Each window's palette is a new one even where its
// colours are those of the last window of its kind, so every opening would add drawings of its own,
// and the cache holds them long after the window is gone. Controls that draw with the one shared
// palette of their colours find the drawings of the window before.

#include <QPalette>
#include <QScrollBar>

namespace skaldra::ui {

// A palette of the same colours as `palette`, the same one every time they are the same.
QPalette SharedPalette(const QPalette& palette);

// A scroll bar that draws with its shared palette.
class SharedPaletteScrollBar : public QScrollBar {
    Q_OBJECT
public:
    using QScrollBar::QScrollBar;

protected:
    void initStyleOption(QStyleOptionSlider* option) const override;
};

}  // namespace skaldra::ui
