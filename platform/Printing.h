#pragma once
// Printing as the program reaches it: Qt Print Support and the page drawing live in a module of
// their own (libskaldra-print.so), opened at the first print, so that a program that never prints
// never maps them.

class QWidget;

namespace skaldra::platform {

class Printing {
public:
    virtual ~Printing() = default;

    // One page of the client area as it looks now, on the current printer; false when the page
    // reached neither a queue nor a file.
    [[nodiscard]] virtual bool print(QWidget& clientArea) = 0;

    // Qt's printer dialog, modal, on the printer in use; what the user confirms becomes current.
    virtual void setUp(QWidget& owner) = 0;
};

// The module's one entry: it makes the printing object, which the caller owns and deletes.
inline constexpr char kMakePrintingEntry[] = "skaldra_make_printing";
using MakePrinting = Printing* (*)();

}  // namespace skaldra::platform
