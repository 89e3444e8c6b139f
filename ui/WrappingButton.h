#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPushButton>
#include <optional>

#include "ui/FittedText.h"

class QStylePainter;

namespace skaldra::ui {

// A command button whose caption wraps onto further lines when it is wider than the button,
// so long captions in large type stay whole; a caption that would reach the button's edge moves
// inside it.
//
// A look the button shows again (up and down as it is pressed, with or without the focus) is
// drawn once into a picture and copied from there: a click repaints the button twice, and its
// caption would otherwise be laid out anew each time. A look shown once is drawn directly, so the
// windows keep no pictures for looks they show only as they open. Released by the mouse, the
// button rises in the same paint as what its click changes. Over a window of one flat colour the
// pictures hold that colour at their rounded corners, and the window paints nothing beneath.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrappingButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    // Drawn with the shared palette of its colours (ui/SharedPalette.h).
    void initStyleOption(QStyleOptionButton* option) const override;

private:
    struct Look {
        QSize size;
        int state;
        int features;
        qint64 palette;
        QString caption;
        QString font;
        int dpi;
        std::optional<QRgb> beneath;
        bool operator==(const Look&) const = default;
    };
    struct Face {
        Look look;
        QImage picture;  // null until the look is shown a second time
    };

    Look lookOf(const QStyleOptionButton& option) const;
    void settlePressedFace();
    void paintFace(QStylePainter& painter, QStyleOptionButton option);

    TextFit fit_;
    QList<Face> faces_;
};

}  // namespace skaldra::ui
