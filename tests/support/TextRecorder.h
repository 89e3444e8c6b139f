#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>

class QWidget;

namespace skaldra::test {

// One run of text as a widget's painting handed it to the paint engine: its characters, its font
// and the origin of its baseline in the widget's coordinates.
struct DrawnText {
    QString text;
    QFont font;
    QPointF baseline;

    // The pixels the run's glyphs cover, in the widget's coordinates, wherever its box clips it.
    QRect ink() const;
    // The pixels of its first character alone.
    QRect firstGlyph() const;
};

// Paints the widget as the screen would get it and returns every run of text it drew, where it
// meant to draw it: a run that its own box clips still comes back whole, so a test can see what
// the clip cut away.
QList<DrawnText> TextDrawnBy(QWidget& widget);

}  // namespace skaldra::test
