#pragma once
// What the windows take from the run time beneath them. Windows reach every modal service through
// this interface, so tests can answer message boxes and printer dialogs without blocking.

#include <QString>

class QWidget;

namespace skaldra::core {
class RandomSource;
}

namespace skaldra::platform {

// The style number of a message box gives its icon; every box has an OK button alone.
enum class MessageStyle : int { Plain = 0, Critical = 16, Information = 64 };

class Services {
public:
    virtual ~Services() = default;

    // Modal; returns when the user has closed the box. An empty title shows the program's name.
    virtual void messageBox(const QString& prompt, MessageStyle style, const QString& title = QString()) = 0;

    virtual core::RandomSource& random() = 0;

    // The current local date and time together in one text.
    virtual QString dateTimeText() = 0;

    // Every window goes at once.
    virtual void endProgram() = 0;

    // Prints a window's client area, given as the widget that holds it, as it looks now on the current
    // printer; false when it cannot print.
    [[nodiscard]] virtual bool printWindowImage(QWidget& clientArea) = 0;

    // The file a print writes the page into, as Printer SetUp chose it; empty while it goes to a printer.
    virtual QString printFile() = 0;

    // The printer dialog, modal, on the program's current printer; what the user confirms is used next time.
    virtual void printerDialog(QWidget& owner) = 0;
};

}  // namespace skaldra::platform
