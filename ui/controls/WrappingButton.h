#pragma once

#include <QPushButton>

#include "ui/controls/FittedText.h"

namespace skaldra::ui {

// A command button whose caption wraps onto further lines when it is wider than the button,
// so long captions in large type stay whole; a caption that would reach the button's edge moves
// inside it. Return and Enter press it when it has the focus, as Space does, in any window.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Drawn with the shared palette of its colours (ui/controls/SharedPalette.h).
    void initStyleOption(QStyleOptionButton* option) const override;

private:
    TextFit fit_;
};

}  // namespace skaldra::ui
