/*
 * Reads a printed PDF back by running poppler's command line tools and parsing what they write,
 * runs CUPS tools the same way, and sets up the report that gets printed. The PDF readers go
 * through Run without asking whether the tool succeeded, so a failure shows up as a missing value:
 * -1 pages, no words or a null image. In PrintableReport, open has to succeed before type or state
 * is called, as report is null until then.
 */
#include "Printout.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "support/Casts.h"
#include "support/ReportSnapshot.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/About.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Report1.h"

namespace skaldra::test {
namespace {

QByteArray Run(const QString& program, const QStringList& arguments, bool* ok = nullptr) {
    QProcess process;
    process.start(program, arguments);
    // False after 30 seconds, and also when the program could not be started; what was written
    // until then is still returned.
    const bool finished = process.waitForFinished(30000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

}  // namespace

int PdfPageCount(const QString& pdf) {
    for (const QByteArray& line : Run(QStringLiteral("pdfinfo"), {pdf}).split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    // No "Pages:" line, as when pdfinfo is missing or can't read the file; -1 keeps that apart
    // from a real count.
    return -1;
}

QString PdfText(const QString& pdf) {
    return QString::fromUtf8(
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
}

QList<PdfWord> PdfWords(const QString& pdf) {
    const QString page =
        QString::fromUtf8(Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                            QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (const QRegularExpressionMatch& match : word.globalMatch(page)) {
        QString text = match.captured(5);
        // The ampersand comes last: "&amp;lt;" has to end as the typed "&lt;", and decoding it
        // first would turn it into "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({text, QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                                   QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()))});
    }
    return words;
}

QList<int> PdfPictureResolutions(const QString& pdf) {
    // Columns: page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio,
    // where an inline image has the one word "[inline]" for its object and ID: counted from the end.
    QList<int> resolutions;
    const QList<QByteArray> lines = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split('\n');
    // The first two lines are the header and its rule. The empty piece after the last newline has
    // too few columns and drops out below.
    for (const QByteArray& line : lines.mid(2)) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        // A full row has 16 columns, an inline image's 15, so x-ppi and y-ppi are fourth and third
        // from the end in both. The smaller one counts: 300 by 150 gives 150.
        if (columns.size() >= 15)
            resolutions << std::min(columns[columns.size() - 4].toInt(), columns[columns.size() - 3].toInt());
    }
    return resolutions;
}

QList<QImage> PdfPictures(const QString& pdf) {
    QTemporaryDir dir;
    Run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("picture"))});
    QList<QImage> pictures;
    // The files are numbered, so sorting by name keeps pdfimages' order. They are loaded here
    // because the folder goes when the function returns.
    for (const QString& file : QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        pictures << QImage(dir.filePath(file)).convertToFormat(QImage::Format_RGB32);
    return pictures;
}

int PdfFontCount(const QString& pdf) {
    const QList<QByteArray> lines = Run(QStringLiteral("pdffonts"), {pdf}).trimmed().split('\n');
    // Two header lines, then one per font: five lines make 3. Empty output still splits into one
    // piece, and the max turns that -1 into 0.
    return std::max(0, int(lines.size()) - 2);
}

QImage PdfPage(const QString& pdf, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    // With -singlefile the output is named stem.png, with no page number added, which is the name
    // read below.
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

void KeepPrintoutsIfAsked(QTemporaryDir& files) {
    if (!qEnvironmentVariableIsSet("SKALDRA_KEEP_PRINTOUTS"))
        return;
    files.setAutoRemove(false);
    qInfo("printouts in %s", qPrintable(files.path()));
}

QString WaitForPdf(const QString& dir, const QDateTime& since, const QString& token, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QFileInfoList pdfs = QDir(dir).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        for (const QFileInfo& pdf : pdfs) {
            // The second of grace admits a file whose time was rounded down: with since at 5.7 s,
            // a stamp of 5.0 s still passes. A PDF still being written lacks the token and is read
            // again in the next round.
            if (pdf.lastModified() >= since.addSecs(-1) && PdfText(pdf.filePath()).contains(token))
                return pdf.filePath();
        }
        QTest::qWait(200);
    }
    return {};
}

bool Cups(const QString& program, const QStringList& arguments) {
    bool ok = false;
    Run(program, arguments, &ok);
    return ok;
}

QString CupsOutput(const QString& program, const QStringList& arguments) {
    return QString::fromLocal8Bit(Run(program, arguments));
}

PrintableReport::PrintableReport() {
    // The services only point at the printer; members are destroyed in reverse order, so windows
    // goes before both.
    services.realPrinter = &printer;
    windows = std::make_unique<ui::Windows>(services);
    form = &windows->showForm1();
}

bool PrintableReport::open() {
    // Start-up's About window comes first, so that it does not come up in front of the report.
    if (!QTest::qWaitForWindowExposed(form) || !QTest::qWaitFor([this] { return windows->about() != nullptr; }))
        return false;
    services.scripted().script(casts::KanoReversedIsaPertho);
    QTest::mouseClick(form->Cast, Qt::LeftButton);
    report = &windows->showReport1();
    return QTest::qWaitForWindowActive(report);
}

PrintableReport::~PrintableReport() = default;

void PrintableReport::type(const QString& caster, const QString& seeker, const QString& question) {
    report->CasterName->setText(caster);
    // setText leaves the caret at the end, which would scroll a long name; back at 0, the box
    // shows its beginning.
    report->CasterName->setCursorPosition(0);
    report->WisdomSeeker->setText(seeker);
    report->WisdomSeeker->setCursorPosition(0);
    report->Question->setPlainText(question);
}

QString PrintableReport::state() const {
    // Comparing pointers too means a report that was closed and replaced by a new one does not
    // count as open.
    const bool open = windows->report1() == report && report->isVisible();
    return (QStringList{QStringLiteral("open=%1").arg(open)} + ReportSnapshot(*report)).join(QLatin1Char('\n'));
}

}  // namespace skaldra::test
