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
#include <QPushButton>
#include <QWidget>

#include "platform/printing/CupsJobWatch.h"
#include "platform/printing/PageDrawing.h"
#include "platform/printing/PrintLog.h"
#include "platform/printing/SchedulerGate.h"
#include "platform/printing/WholeFile.h"

namespace skaldra::platform {

Q_LOGGING_CATEGORY(lcPrint, "skaldra.print", QtWarningMsg)

namespace {

// The settings onto Qt's printer for its dialog. An unchosen paper is the queue's own.
void Apply(const PrintSettings& settings, const QSizeF& queuePaperMm, QPrinter& printer) {
    if (!settings.file.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(settings.file);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!settings.queue.isEmpty())
            printer.setPrinterName(settings.queue);
        printer.setOutputFileName(QString());
    }
    if (settings.layout)
        printer.setPageLayout(*settings.layout);
    else if (!queuePaperMm.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat)
        printer.setPageSize(QPageSize(queuePaperMm, QPageSize::Millimeter));
    printer.setCopyCount(settings.copies);
    printer.setCollateCopies(settings.collate);
    switch (settings.sides) {
    case PrintSettings::Sides::OneSided: printer.setDuplex(QPrinter::DuplexNone); break;
    case PrintSettings::Sides::LongEdge: printer.setDuplex(QPrinter::DuplexLongSide); break;
    case PrintSettings::Sides::ShortEdge: printer.setDuplex(QPrinter::DuplexShortSide); break;
    }
    printer.setColorMode(settings.grayscale ? QPrinter::GrayScale : QPrinter::Color);
}

// What the dialog confirmed, off Qt's printer.
PrintSettings SettingsOf(const QPrinter& printer, const QString& docName) {
    PrintSettings settings;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        settings.file = printer.outputFileName();
    else
        settings.queue = printer.printerName();
    settings.layout = printer.pageLayout();
    settings.copies = printer.copyCount();
    settings.collate = printer.collateCopies();
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: settings.sides = PrintSettings::Sides::OneSided; break;
    case QPrinter::DuplexShortSide: settings.sides = PrintSettings::Sides::ShortEdge; break;
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto: settings.sides = PrintSettings::Sides::LongEdge; break;
    }
    settings.grayscale = printer.colorMode() == QPrinter::GrayScale;
    settings.docName = docName;
    return settings;
}

// What the settings ask of the queue, as job options.
cups::Options JobOptions(const PrintSettings& settings, const QPageLayout& layout) {
    cups::Options options;
    auto add = [&](const QByteArray& name, const QByteArray& value) { options.append(qMakePair(name, value)); };
    add("media", layout.pageSize().key().toUtf8());
    if (settings.copies > 1) {
        add("copies", QByteArray::number(settings.copies));
        add("Collate", settings.collate ? "True" : "False");
    }
    switch (settings.sides) {
    case PrintSettings::Sides::OneSided: add("sides", "one-sided"); break;
    case PrintSettings::Sides::LongEdge: add("sides", "two-sided-long-edge"); break;
    case PrintSettings::Sides::ShortEdge: add("sides", "two-sided-short-edge"); break;
    }
    if (settings.grayscale)
        add("print-color-mode", "monochrome");
    return options;
}

// The page as a PDF in memory. Empty when it cannot be drawn.
QByteArray RenderPdf(const QPageLayout& layout, const QString& title, QWidget& clientArea) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(WindowPrinter::kDotsPerInch);
        writer.setPageLayout(layout);
        writer.setTitle(title);
        writer.setCreator(QString());
        QPainter painter;
        if (!painter.begin(&writer)) {
            qCInfo(lcPrint, "the page could not be begun");
            return {};
        }
        DrawWindowOnPage(painter, layout, WindowPrinter::kDotsPerInch, clientArea);
        if (!painter.end()) {
            qCInfo(lcPrint, "the page could not be finished");
            return {};
        }
    }
    return buffer.data();
}

}  // namespace

WindowPrinter::WindowPrinter(std::chrono::milliseconds schedulerBound) : schedulerBound_(schedulerBound) {}

bool WindowPrinter::print(QWidget& clientArea) {
    if (clientArea.width() <= 0 || clientArea.height() <= 0) {
        qCInfo(lcPrint, "the window has no area to print");
        return false;
    }
    const cups::Deadline deadline = std::chrono::steady_clock::now() + schedulerBound_;
    PrintSettings job = settings_;
    QSizeF queuePaperMm;
    // Nothing chosen: the default queue of this moment, so that a queue set up meanwhile is used,
    // on its own paper.
    if (job.file.isEmpty() && job.queue.isEmpty()) {
        cups::DefaultQueue found;
        cups::WhilePainting([&] { found = cups::AskDefaultQueue(deadline); });
        if (!found.answered)
            return false;
        if (found.queue.isEmpty()) {
            qCInfo(lcPrint, "no printer is installed");
            return false;
        }
        job.queue = found.queue;
        queuePaperMm = found.paperMm;
    }
    const QPageLayout layout = job.layout.value_or(
        QPageLayout(queuePaperMm.isEmpty() ? QPageSize(QPageSize::A4) : QPageSize(queuePaperMm, QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF()));
    lastLayout_ = layout;
    // The job is named after the window, unless someone named it already.
    const QString title = job.docName.isEmpty() ? clientArea.window()->windowTitle() : job.docName;

    const QByteArray pdf = RenderPdf(layout, title, clientArea);
    if (pdf.isEmpty())
        return false;
    if (!job.file.isEmpty())
        return WriteWhole(job.file, pdf);

    bool printed = false;
    const cups::Options options = JobOptions(job, layout);
    cups::WhilePainting([&] { printed = cups::Submit(job.queue, title, options, pdf, deadline); });
    return printed;
}

void WindowPrinter::setUp(QWidget& owner) {
    // Qt's dialog asks the scheduler on this thread, through libcups' connection of this thread,
    // which waits up to a minute at every question. So the scheduler is asked first on a worker
    // thread, and then Qt's questions go through a gate that ends every wait at the bound. When
    // the scheduler does not answer, the dialog opens without it, listing no queue: the file is
    // still there to print to, and the printer in use stays on Cancel.
    const cups::Deadline deadline = std::chrono::steady_clock::now() + schedulerBound_;
    cups::DefaultQueue found;
    cups::WhilePainting([&] { found = cups::AskDefaultQueue(deadline); });
    std::optional<cups::NoScheduler> withoutScheduler;
    std::optional<SchedulerGate> gate;
    if (!found.answered) {
        qCInfo(lcPrint, "Printer SetUp lists no queue: the scheduler did not answer");
        withoutScheduler.emplace();
    } else {
        gate.emplace(schedulerBound_);
    }
    // The dialog works on a printer of its own, which becomes the current one only on OK: Qt's
    // dialog switches the printer it is given to a queue as soon as it is built, and would leave it
    // so on Cancel.
    QPrinter chosen(QPrinter::HighResolution);
    Apply(settings_, found.paperMm, chosen);
    QPrintDialog dialog(&chosen, &owner);
    // Put back what the dialog undid, so that it opens on the printer in use: a print to file
    // shows "Print to File (PDF)" with its path.
    Apply(settings_, found.paperMm, chosen);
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
        settings_ = SettingsOf(chosen, settings_.docName);
}

}  // namespace skaldra::platform
