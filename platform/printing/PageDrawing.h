#pragma once
// Drawing a window's client area onto a printed page.

class QPainter;
class QPrinter;
class QWidget;

namespace skaldra::platform {

// Draws the client area as it looks now, scaled to fit the printable part of the page and
// centred, on a painter already begun on the page: the printer itself, or a PDF writer laid out
// as the printer's page. Only the printer's page layout and resolution are read.
void DrawWindowOnPage(QPainter& painter, const QPrinter& printer, QWidget& clientArea);

}  // namespace skaldra::platform
