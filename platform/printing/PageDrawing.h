#pragma once
// Drawing a window's client area onto a printed page.

class QPainter;
class QPageLayout;
class QWidget;

namespace skaldra::platform {

// Draws the client area as it looks now, scaled to fit the printable part of the page and
// centred, on a painter already begun on a page of that layout and resolution.
void DrawWindowOnPage(QPainter& painter, const QPageLayout& layout, int resolution, QWidget& clientArea);

}  // namespace skaldra::platform
