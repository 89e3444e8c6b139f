#pragma once

#include <QFrame>
#include <QPixmap>

#include "art/RunePictureSet.h"

class QPainter;

namespace skaldra::ui {

// Shows its rune picture stretched to fill the box, smoothly, and reports clicks. A double-click
// arrives as a click followed by a double-click, as users of the program expect.
//
// A box that answers the keyboard joins the focus order by Tab (a mouse click does not move the
// focus): Return or Space presses it as a click does, F1 asks for its help as a double-click does,
// and a frame inside its border shows that it has the focus. A box that is only there to be read may
// join the focus order by Tab too, and offers nothing to press.
class ImageBox : public QFrame {
    Q_OBJECT
public:
    ImageBox(QWidget* parent, bool bordered);

    void setPicture(const art::RunePicture& picture);
    const art::RunePicture& picture() const { return picture_; }

    void answerKeyboard();
    bool answersKeyboard() const { return answersKeyboard_; }

    // What the keys and a screen reader's actions do: the same as the mouse.
    void press() { emit clicked(); }
    void askForHelp() { emit doubleClicked(); }

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintPicture(QPainter& painter);
    void paintFocusFrame(QPainter& painter);

    art::RunePicture picture_;
    bool answersKeyboard_ = false;
    bool pressed_ = false;
};

}  // namespace skaldra::ui
