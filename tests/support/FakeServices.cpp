/*
 * Messages, exits, prints and printer dialogs are recorded before their hooks run, so a hook
 * already finds its own call counted; for printing, a hook outranks the real printer, which
 * outranks the plain answer.
 */
#include "support/FakeServices.h"

#include "platform/printing/WindowPrinter.h"

namespace skaldra::test {

void FakeServices::messageBox(const QString& prompt, platform::MessageStyle style, const QString& title) {
    messages.append({prompt, style, title});
    if (onMessage)
        onMessage(messages.last());
}

void FakeServices::endProgram() {
    ++endProgramCalls;
    if (onEndProgram)
        onEndProgram();
}

bool FakeServices::printWindowImage(QWidget& window) {
    printed.append(&window);
    if (onPrint)
        return onPrint(window);
    return realPrinter ? realPrinter->print(window) : printSucceeds;
}

// Not recorded, and onPrint has no say here: with both it and realPrinter set, the file still
// comes from the real printer.
QString FakeServices::printFile() { return realPrinter ? realPrinter->file() : fileToPrintTo; }

void FakeServices::printerDialog(QWidget& owner) {
    ++printerDialogs;
    if (onPrinterDialog)
        onPrinterDialog(owner);
    else if (realPrinter)
        realPrinter->setUp(owner);
}

}  // namespace skaldra::test
