#pragma once
// Window layouts are measured in twips, 1440 to the inch. This is the one place that turns them into
// pixels: device pixels at the screen's logical DPI (Xft.dpi on X11), with Qt's own scaling off, so
// that a 120 dpi screen gets 12 twips to a pixel and screen readers and magnifiers, which are told
// Qt's unscaled coordinates, see the controls where they are on the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace skaldra::platform {

inline constexpr int kTwipsPerInch = 1440;

// Called before the application object is built: turns Qt's scaling off and folds a scale factor
// asked for through QT_SCALE_FACTOR into the logical DPI instead, so fonts and layout grow with it.
void UseScreenPixels();

int twips(int value);
QPoint twipsPoint(int left, int top);
QSize twipsSize(int width, int height);
QRect twipsRect(int left, int top, int width, int height);

// Opens a top-level window with its client area at (left, top) from the screen's top-left corner.
void placeClientArea(QWidget& window, int left, int top, int width, int height);

// Moves a top-level window down just as far as keeps its title bar on the screen, when the window
// manager's frame would start above the screen's available area; a window whose frame fits stays
// where it is. Call it once the window has its place and the decorations it asks for.
void keepTitleBarOnScreen(QWidget& window);

// Opens a top-level window with a client area of the given size centred on the screen as the user
// sees it, its frame and title bar included. Call it once the window asks for all its decorations.
void centreOnScreen(QWidget& window, int width, int height);

}  // namespace skaldra::platform
