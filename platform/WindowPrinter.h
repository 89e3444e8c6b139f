#pragma once
// The program's one current printer, and printing a window's image on it.

#include <memory>

class QPrinter;
class QWidget;

namespace skaldra::platform {

class WindowPrinter {
public:
    WindowPrinter();
    ~WindowPrinter();
    WindowPrinter(const WindowPrinter&) = delete;
    WindowPrinter& operator=(const WindowPrinter&) = delete;

    // Prints one page: the client area as it looks now, scaled to fit the printable page and
    // centred. False when the page did not reach a printer or a file.
    [[nodiscard]] bool print(QWidget& clientArea);

    // Qt's printer dialog, modal, on the current printer. What the user confirms stays current.
    void setUp(QWidget& owner);

    // Built on first use, on the system's default printer; a Print on a printerless fallback
    // builds it again.
    QPrinter& current();

private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace skaldra::platform
