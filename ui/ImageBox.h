#pragma once

#include <QFrame>
#include <QPixmap>

#include "art/RunePictureSet.h"

namespace skaldra::ui {

// Shows its rune picture stretched to fill the box, smoothly, and reports clicks. A double-click
// arrives as a click followed by a double-click, as users of the program expect.
class ImageBox : public QFrame {
    Q_OBJECT
    // What a printout shows in the box: the whole large tile, read by the printer when it prints
    // (platform/WindowPrinter.cpp) and drawn straight onto the page.
    Q_PROPERTY(QImage paperPicture READ paperPicture)
public:
    ImageBox(QWidget* parent, bool bordered);

    void setPicture(const art::RunePicture& picture);
    const art::RunePicture& picture() const { return picture_; }
    QImage paperPicture() const { return picture_.large(); }

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    art::RunePicture picture_;
    bool pressed_ = false;
};

}  // namespace skaldra::ui
