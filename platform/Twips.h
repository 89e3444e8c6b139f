#pragma once
// The windows' layouts are measured in twips, 1440 to the inch. This is the one place that turns
// them into Qt's logical pixels, at the screen's logical DPI (96 on X11, where a 120 dpi screen
// scales by 1.25).

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace skaldra::platform {

inline constexpr int kTwipsPerInch = 1440;

int twips(int value);
QPoint twipsPoint(int left, int top);
QSize twipsSize(int width, int height);
QRect twipsRect(int left, int top, int width, int height);

// Opens a top-level window with its client area at (left, top) from the screen's top-left corner.
void placeClientArea(QWidget& window, int left, int top, int width, int height);

// Opens a top-level window with its client area of the given size centred on the screen.
void centreClientArea(QWidget& window, int width, int height);

}  // namespace skaldra::platform
