#pragma once

#include <QPixmap>
#include <QWidget>

namespace skaldra::ui {

// Shows its picture at the picture's own pixel size from the top-left corner, never scaled: what it
// does not cover shows the box's background, and what does not fit is cut off.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QPixmap& picture, const QColor& background);

    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace skaldra::ui
