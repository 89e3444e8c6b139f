#include "platform/printing/WindowPrinter.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QWidget>
#include <chrono>
#include <optional>

#include "platform/printing/CupsJobWatch.h"
#include "platform/printing/PageDrawing.h"
#include "platform/printing/PrintLog.h"
#include "platform/printing/WholeFile.h"

namespace skaldra::platform {

Q_LOGGING_CATEGORY(lcPrint, "skaldra.print", QtWarningMsg)

namespace {

// With no printer installed Qt falls back to a PDF printer that has nowhere to write.
bool IsPrinterless(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
}

// Everything the set-up dialog can choose, from one printer onto another.
void CopySettings(const QPrinter& from, QPrinter& to) {
    if (from.outputFormat() == QPrinter::PdfFormat) {
        to.setOutputFormat(QPrinter::PdfFormat);
        to.setOutputFileName(from.outputFileName());
    } else {
        to.setOutputFormat(QPrinter::NativeFormat);
        to.setPrinterName(from.printerName());
        to.setOutputFileName(QString());
    }
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setDuplex(from.duplex());
    to.setColorMode(from.colorMode());
    to.setPageOrder(from.pageOrder());
    to.setDocName(from.docName());
}

// What the printer's settings ask of the queue, as job options.
cups::Options JobOptions(QPrinter& printer) {
    cups::Options options;
    auto add = [&](const QByteArray& name, const QByteArray& value) { options.append(qMakePair(name, value)); };
    add("media", printer.pageLayout().pageSize().key().toUtf8());
    if (printer.copyCount() > 1) {
        add("copies", QByteArray::number(printer.copyCount()));
        add("Collate", printer.collateCopies() ? "True" : "False");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: add("sides", "one-sided"); break;
    case QPrinter::DuplexLongSide: add("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: add("sides", "two-sided-short-edge"); break;
    case QPrinter::DuplexAuto: break;
    }
    if (printer.colorMode() == QPrinter::GrayScale)
        add("print-color-mode", "monochrome");
    return options;
}

// The page as a PDF in memory, laid out on the printer's page. Empty when it cannot be drawn.
QByteArray RenderPdf(QPrinter& printer, QWidget& clientArea) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        QPainter painter;
        if (!painter.begin(&writer)) {
            qCInfo(lcPrint, "the page could not be begun");
            return {};
        }
        DrawWindowOnPage(painter, printer, clientArea);
        if (!painter.end()) {
            qCInfo(lcPrint, "the page could not be finished");
            return {};
        }
    }
    return buffer.data();
}

}  // namespace

WindowPrinter::WindowPrinter(std::chrono::milliseconds schedulerBound) : schedulerBound_(schedulerBound) {}

WindowPrinter::~WindowPrinter() = default;

QPrinter& WindowPrinter::current() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Qt starts every printer on A4; the queue's own paper is the one to use until the user
        // chooses another.
        if (printer_->outputFormat() == QPrinter::NativeFormat) {
            const QPageSize paper = QPrinterInfo(*printer_).defaultPageSize();
            if (paper.isValid())
                printer_->setPageSize(paper);
        }
    }
    return *printer_;
}

bool WindowPrinter::print(QWidget& clientArea) {
    if (clientArea.width() <= 0 || clientArea.height() <= 0) {
        qCInfo(lcPrint, "the window has no area to print");
        return false;
    }
    const cups::Deadline deadline = std::chrono::steady_clock::now() + schedulerBound_;
    // A printerless fallback is built again, so that a printer installed meanwhile is used.
    if (printer_ && IsPrinterless(*printer_))
        printer_.reset();
    // Building a printer asks the scheduler through Qt, with libcups' long waits: only once it has
    // answered in time.
    if (!printer_) {
        bool answers = false;
        cups::WhilePainting([&] { answers = cups::QueueExists(QString(), deadline); });
        if (!answers)
            return false;
    }
    QPrinter& printer = current();
    if (IsPrinterless(printer)) {
        qCInfo(lcPrint, "no printer is installed");
        return false;
    }
    // The job is named after the window, unless someone named it already.
    if (printer.docName().isEmpty())
        printer.setDocName(clientArea.window()->windowTitle());

    const QByteArray pdf = RenderPdf(printer, clientArea);
    if (pdf.isEmpty())
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return WriteWhole(printer.outputFileName(), pdf);

    bool printed = false;
    const QString queue = printer.printerName();
    const QString title = printer.docName();
    const cups::Options options = JobOptions(printer);
    cups::WhilePainting([&] { printed = cups::Submit(queue, title, options, pdf, deadline); });
    return printed;
}

void WindowPrinter::setUp(QWidget& owner) {
    // Qt's dialog asks the scheduler on this thread, with libcups' long waits: it is built on the
    // scheduler only once that has answered in time. Otherwise it opens without it, listing no
    // queue: the file is still there to print to, and the printer in use stays on Cancel.
    bool answers = false;
    const cups::Deadline deadline = std::chrono::steady_clock::now() + schedulerBound_;
    cups::WhilePainting([&] { answers = cups::Answers(deadline); });
    std::optional<cups::NoScheduler> withoutScheduler;
    if (!answers) {
        qCInfo(lcPrint, "Printer SetUp lists no queue: the scheduler did not answer within %lld ms",
               static_cast<long long>(schedulerBound_.count()));
        withoutScheduler.emplace();
    }
    // The dialog works on a printer of its own, which becomes the current one only on OK: Qt's
    // dialog switches the printer it is given to a queue as soon as it is built, and would leave it
    // so on Cancel.
    QPrinter& inUse = current();
    auto chosen = std::make_unique<QPrinter>(QPrinter::HighResolution);
    CopySettings(inUse, *chosen);
    QPrintDialog dialog(chosen.get(), &owner);
    // Put back what the dialog undid, so that it opens on the printer in use: a print to file
    // shows "Print to File (PDF)" with its path.
    CopySettings(inUse, *chosen);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // It chooses the printer and prints nothing, so it should not offer to print.
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (buttons && buttons->button(QDialogButtonBox::Ok))
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    // On OK, Qt 6.4 opens the file to see that it can be written, which waits for ever on a named
    // pipe that no one reads. Holding the pipe's other end open lets the check pass at once; Print
    // then refuses the pipe with the one message. The file field is the one that completes paths.
    int reader = -1;
    if (buttons) {
        QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog, [&dialog, &reader] {
            for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
                const QCompleter* paths = field->completer();
                if (reader < 0 && field->isEnabled() && paths && qobject_cast<QFileSystemModel*>(paths->model()) &&
                    NotPlainFile(field->text()) == QLatin1String("a named pipe"))
                    reader = open(QFile::encodeName(RealFile(field->text())).constData(), O_RDONLY | O_NONBLOCK);
            }
        });
    }
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (reader >= 0)
        close(reader);
    if (confirmed)
        printer_ = std::move(chosen);
}

}  // namespace skaldra::platform
