#pragma once
// Captions whose design box is a little small for their type: the text moves inside the box by
// whole pixels, so that no glyph is cut by the box's border or edge, rather than being clipped.

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>

namespace skaldra::ui {

// The text as the painter would draw it into `area` with these flags, at this resolution.
struct PlacedText {
    QString text;
    QFont font;
    int dpi;
    QRect area;
    int flags;
    bool operator==(const PlacedText&) const = default;
};

// A clear one-channel image of this size at this resolution, to draw text into and measure its ink.
QImage InkCanvas(QSize size, int dpi);
// The smallest rectangle that holds every pixel with ink on it; null when there is none.
QRect InkBounds(const QImage& canvas);

// How far the text must move for all of its ink to lie within `inner`: zero when it does already,
// and zero when it is too large to fit whatever its place. Remembers the last text it was asked about.
class TextFit {
public:
    QPoint offset(const PlacedText& placed, const QRect& inner);

private:
    PlacedText placed_{};
    QRect inner_;
    QPoint offset_;
    bool known_ = false;
};

// A label that keeps its text's glyphs inside its border; one whose text fits is drawn by QLabel.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;
    TextFit fit_;
};

}  // namespace skaldra::ui
