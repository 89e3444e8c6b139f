#pragma once
// Reading a printed PDF back with poppler's tools, and the report set up to print it.

#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/printing/WindowPrinter.h"
#include "support/FakeServices.h"
#include "ui/windows/Windows.h"

namespace skaldra::ui {
class Form1;
class Report1;
}  // namespace skaldra::ui

namespace skaldra::test {

int PdfPageCount(const QString& pdf);
QString PdfText(const QString& pdf);
// A word of the pages' text and where it stands, in points from the page's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};
QList<PdfWord> PdfWords(const QString& pdf);
// The resolution, in pixels per inch on paper, of each picture on the pages.
QList<int> PdfPictureResolutions(const QString& pdf);
// The pictures on the pages as they are stored in the file, in the order of pdfimages -list.
QList<QImage> PdfPictures(const QString& pdf);
// How many fonts the pages use: none when the text went to paper as pixels or outlines.
int PdfFontCount(const QString& pdf);
// The first page as pixels, at the given resolution.
QImage PdfPage(const QString& pdf, int dpi);

// With SKALDRA_KEEP_PRINTOUTS set, the folder of printouts stays after the test, to look at them.
void KeepPrintoutsIfAsked(QTemporaryDir& files);

// Waits for a PDF written after since in dir whose text holds token; empty when none came.
QString WaitForPdf(const QString& dir, const QDateTime& since, const QString& token, int timeoutMs);

// Runs a CUPS command line tool against the scheduler in CUPS_SERVER; false when it failed.
bool Cups(const QString& program, const QStringList& arguments);
// What such a tool writes out.
QString CupsOutput(const QString& program, const QStringList& arguments);

// A cast, a report open on it with typed entries, and a real printer behind the services.
class PrintableReport {
public:
    PrintableReport();
    ~PrintableReport();

    // Casts, opens the report and waits until it is the active window; call it with QVERIFY.
    [[nodiscard]] bool open();

    void type(const QString& caster, const QString& seeker, const QString& question);
    // Whether the report is open, and all it shows: what a failed print must leave alone.
    QString state() const;

    FakeServices services;
    platform::WindowPrinter printer;
    std::unique_ptr<ui::Windows> windows;
    ui::Form1* form = nullptr;
    ui::Report1* report = nullptr;
};

}  // namespace skaldra::test
