#pragma once
// A picture box that shows its picture unscaled: one picture pixel on one device pixel, from the
// box's top-left corner, cut off where the box ends; the background shows where it does not reach.

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QPainter;

namespace skaldra::ui {

// Paints `box` (in the painter's logical coordinates) with `background`, then the picture at the
// box's top-left corner, one picture pixel to one pixel of a device with the given pixel ratio.
void DrawUnscaled(QPainter& painter, const QRect& box, const QPixmap& picture, const QColor& background,
                  qreal devicePixelRatio);

class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QPixmap& picture, const QColor& background);

    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QColor background_;
};

}  // namespace skaldra::ui
