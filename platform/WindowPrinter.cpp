#include "platform/WindowPrinter.h"

#include <QDialogButtonBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "platform/CupsJobWatch.h"
#include "platform/PageDrawing.h"
#include "platform/PrintDialogParts.h"

namespace skaldra::platform {
namespace {

// With no printer installed Qt falls back to a PDF printer that has nowhere to write.
bool IsPrinterless(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
}

}  // namespace

WindowPrinter::WindowPrinter() = default;

WindowPrinter::~WindowPrinter() = default;

QPrinter& WindowPrinter::current() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool WindowPrinter::print(QWidget& clientArea) {
    // A printerless fallback is built again, so that a printer installed meanwhile is used.
    if (printer_ && IsPrinterless(*printer_))
        printer_.reset();
    QPrinter& printer = current();
    if (IsPrinterless(printer) || clientArea.width() <= 0 || clientArea.height() <= 0)
        return false;
    // The job is named after the window, unless someone named it already.
    if (printer.docName().isEmpty())
        printer.setDocName(clientArea.window()->windowTitle());

    std::optional<CupsJobWatch> job;
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        job = CupsJobWatch::Start(printer.printerName(), printer.docName());
        if (!job)
            return false;
    }

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    DrawWindowOnPage(painter, printer, clientArea);
    if (!painter.end() || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return false;
    return !job || job->JobAccepted();
}

void WindowPrinter::setUp(QWidget& owner) {
    QPrintDialog dialog(&current(), &owner);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // It chooses the printer and prints nothing, so it should not offer to print.
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    if (QDialogButtonBox* buttons = PartsOf(dialog).buttons) {
        if (QPushButton* confirm = buttons->button(QDialogButtonBox::Ok))
            confirm->setText(QStringLiteral("OK"));
    }
    dialog.exec();
}

}  // namespace skaldra::platform
