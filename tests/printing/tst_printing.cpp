/*
 * Drives the report's Print and Printer SetUp actions and inspects what comes out, both as PDF
 * files and as jobs on CUPS queues. A test builds its own report on a stand-alone setup, fills it
 * in, points the printer at a file or queue, triggers the action and then reads the messages, the
 * report's state and the output. Two helpers carry the shared checks: one compares a finished PDF
 * with the report on screen, the other confirms that a failure gave one message and left the
 * report alone. The queue tests skip themselves when CUPS_SERVER is unset or empty. The files go
 * to one temporary folder that the tests share, so their names have to stay distinct.
 */
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include "Printout.h"
#include "support/ExpectedTexts.h"
#include "support/PrinterDialogAnswerer.h"
#include "ui/Application.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Report1.h"

using namespace skaldra;

namespace {

// Grows an empty rectangle by one pixel at a time, so the result is the smallest box around the
// dark pixels. Ink at (3, 4) and (10, 6) alone gives left 3, top 4, width 8, height 3. A blank
// page gives a null rectangle.
QRect InkBounds(const QImage& page) {
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // Grey levels run from 0 to 255; the cut at 240 leaves out white paper and the
            // faintest smoothing at edges, which would otherwise widen the box.
            if (qGray(page.pixel(x, y)) < 240)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The area has to lie inside the image, since the pixels are read without clipping. QRect's right
// and bottom are the last column and row inside it, hence the <= in both loops.
QColor Average(const QImage& image, const QRect& area) {
    qint64 red = 0, green = 0, blue = 0, count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            ++count;
        }
    }
    // An empty area counts no pixels and gives an invalid colour instead of dividing by zero.
    return count ? QColor(int(red / count), int(green / count), int(blue / count)) : QColor();
}

// Each channel must be within the tolerance by itself; a large error in one is not evened out by
// the other two.
bool Near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Mean absolute difference per colour channel, from 0 for equal images to 255 for black against
// white. The loops follow the size of a, so b must be at least as large, and a must not be empty
// or the division has no meaningful result.
double MeanDifference(const QImage& a, const QImage& b) {
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return double(sum) / (3.0 * a.width() * a.height());
}

bool CupsProvided() { return !qEnvironmentVariableIsEmpty("CUPS_SERVER"); }

}  // namespace

class TestPrinting : public QObject {
    Q_OBJECT

    QTemporaryDir files;

    // One page, with every text typed and looked up, and the three pictures in the right column.
    static void checkPrintout(const QString& pdf, test::PrintableReport& setup, const QStringList& typed) {
        QCOMPARE(test::PdfPageCount(pdf), 1);
        // Text taken from a PDF breaks where the lines break on paper. Collapsing each run of
        // white space to one space, here and in the entries looked up, lets a wrapped sentence
        // still match.
        const QString text = test::PdfText(pdf).simplified();
        QVERIFY2(text.contains(QStringLiteral("Skaldra 1.0")), qPrintable(text));
        for (const QString& entry : typed)
            QVERIFY2(text.contains(entry.simplified()), qPrintable(entry + QStringLiteral(" not in ") + text));
        for (const QLabel* description :
             {setup.report->DescPresent, setup.report->DescAction, setup.report->DescFuture})
            QVERIFY2(text.contains(description->text().simplified()), qPrintable(description->text()));

        // Crisp: the text went to paper as text, the pictures with detail to spare.
        QVERIFY(test::PdfFontCount(pdf) >= 2);
        const QList<int> resolutions = test::PdfPictureResolutions(pdf);
        QVERIFY(resolutions.size() >= 3);
        for (int resolution : resolutions)
            QVERIFY2(resolution >= 300, qPrintable(QString::number(resolution)));
        // Each tile went to paper as its large tile, with the grain and the groove that the
        // standard picture has too few pixels for.
        const QList<QImage> pictures = test::PdfPictures(pdf);
        // The printed picture is found by pixel size alone; the difference check after it shows
        // that it is the right picture.
        for (ui::ImageBox* tile : {setup.report->Image1, setup.report->Image2, setup.report->Image3}) {
            const QImage large = tile->picture().large();
            const auto printed = std::find_if(pictures.begin(), pictures.end(),
                                              [&](const QImage& picture) { return picture.size() == large.size(); });
            QVERIFY2(printed != pictures.end(), qPrintable(tile->objectName()));
            const double difference = MeanDifference(*printed, large);
            QVERIFY2(difference < 2.0, qPrintable(QStringLiteral("%1: %2").arg(tile->objectName()).arg(difference)));
            // A control for the check above: the standard picture blown up to the same size must
            // be more than twice as far from the print as the large tile is. With a difference of
            // 1.5, the enlarged one has to differ by more than 3. This catches a print made from
            // the standard picture and merely scaled up.
            const QImage enlarged = tile->picture()
                                        .standard()
                                        .toImage()
                                        .scaled(large.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                        .convertToFormat(QImage::Format_RGB32);
            QVERIFY2(MeanDifference(*printed, enlarged) > 2 * difference, qPrintable(tile->objectName()));
        }

        // At 60 dpi one pixel is 1.2 points, so the two pixels of slack allowed below are 2.4
        // points on paper.
        constexpr int dpi = 60;
        const QImage page = test::PdfPage(pdf, dpi).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!page.isNull());
        // Where the page should stand: scaled to fit the printable area, kept 15 mm clear of the
        // paper's edges, and centred.
        const QPageLayout layout = setup.printer.lastLayout();
        // 15 mm in points: 15 / 25.4 * 72 is about 42.5.
        const qreal margin = 15.0 / 25.4 * 72.0;
        const QRectF paper = layout.fullRect(QPageLayout::Point);
        // The intersection takes the stricter limit on each side: the printer's own margin where
        // it is wider than 15 mm, and 15 mm elsewhere.
        const QRectF paint = layout.paintRect(QPageLayout::Point)
                                 .translated(paper.topLeft())
                                 .intersected(paper.adjusted(margin, margin, -margin, -margin));
        const QSizeF source = setup.report->ClientArea->size();
        // The smaller ratio makes both sides fit. With a 500 x 700 point area at (50, 50) and a
        // 1000 x 700 source, the ratios are 0.5 and 1, so the scale is 0.5 and the print 500 x
        // 350. The 350 points left over in height are halved, which puts the origin at (50, 225).
        const qreal scale = std::min(paint.width() / source.width(), paint.height() / source.height());
        const QPointF origin =
            paint.topLeft() +
            QPointF(paint.width() - source.width() * scale, paint.height() - source.height() * scale) / 2;
        // Maps a control's rectangle, taken as lying in ClientArea's coordinates, to pixels of the
        // rendered page. With scale 0.5 and origin (50, 225), a control at (100, 20) stands at
        // (100, 235) points, which at 60 / 72 pixels per point rounds to (83, 196).
        auto onPage = [&](const QRect& control) {
            const QRectF points(origin + QPointF(control.topLeft()) * scale, QSizeF(control.size()) * scale);
            const qreal perPoint = dpi / 72.0;
            return QRect(qRound(points.left() * perPoint), qRound(points.top() * perPoint),
                         qRound(points.width() * perPoint), qRound(points.height() * perPoint));
        };
        // The ink starts at the date box, whose left edge the present row's label shares.
        const QRect ink = InkBounds(page);
        QVERIFY(std::abs(ink.left() - onPage(setup.report->CastDate->geometry()).left()) <= 2);
        QVERIFY(std::abs(ink.top() - onPage(setup.report->CastDate->geometry()).top()) <= 2);
        const QRect lastTile = onPage(setup.report->Image3->geometry());
        // Image3 is the control furthest to the right and bottom, so its corner must be where the
        // ink ends. A mismatch means a wrong scale or origin, or something drawn beyond it.
        QVERIFY2(std::abs(ink.right() - lastTile.right()) <= 2 && std::abs(ink.bottom() - lastTile.bottom()) <= 2,
                 qPrintable(QStringLiteral("ink %1,%2 tile %3,%4")
                                .arg(ink.right())
                                .arg(ink.bottom())
                                .arg(lastTile.right())
                                .arg(lastTile.bottom())));
        QVERIFY2(ink.width() > page.width() * 0.6, "the page is not scaled up to fit");
        // About 35.4 pixels, rounded down to 35 so that a partly covered pixel on the boundary
        // does not fail the check. The right and bottom gaps subtract one more because ink.right()
        // and ink.bottom() are themselves inked.
        const int clear = qFloor(margin * dpi / 72.0);
        QVERIFY2(ink.left() >= clear && ink.top() >= clear && page.width() - 1 - ink.right() >= clear &&
                     page.height() - 1 - ink.bottom() >= clear,
                 "the printout reaches into the paper's margin");
        for (ui::ImageBox* tile : {setup.report->Image1, setup.report->Image2, setup.report->Image3}) {
            // Two pixels come off each side, so rounding in onPage and blended tile edges do not
            // let the surroundings into the average.
            const QRect box = onPage(tile->geometry()).adjusted(2, 2, -2, -2);
            QImage expected(box.size(), QImage::Format_RGB32);
            // White stands for the paper: a transparent part of the picture then averages as it
            // would in print, and no uninitialised pixels are read.
            expected.fill(Qt::white);
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(expected.rect(), tile->picture().standard());
            painter.end();
            const QColor printed = Average(page, box);
            const QColor shown = Average(expected, expected.rect());
            // Averages are compared, not single pixels, since the PDF renderer and QPainter scale
            // differently. The check against white after it keeps a pale tile from passing when
            // nothing was printed there.
            QVERIFY2(Near(printed, shown, 24), qPrintable(printed.name() + QStringLiteral(" vs ") + shown.name()));
            QVERIFY(!Near(printed, Qt::white, 24));
        }
    }

    // The -E has to follow -p: there it enables the queue and makes it accept jobs, whereas ahead
    // of it lpadmin reads it as a request for encryption.
    static bool addQueue(const QString& queue) {
        return test::Cups(
            QStringLiteral("lpadmin"),
            {QStringLiteral("-p"), queue, QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
             QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-E")});
    }

    // Expects exactly one message in the setup's whole life, so it suits only a setup that has
    // shown none before. The state passed in must be taken just before Print is triggered.
    static void checkOneFailure(test::PrintableReport& setup, const QString& before) {
        QCOMPARE(setup.services.messages.size(), 1);
        QCOMPARE(setup.services.messages[0].prompt, test::expected::FormCannotBePrinted());
        QCOMPARE(setup.services.messages[0].style, platform::MessageStyle::Plain);
        QVERIFY(setup.services.messages[0].title.isEmpty());
        QCOMPARE(setup.state(), before);
    }

private slots:
    void initTestCase() {
        ui::ConfigureApplication(*qApp);
        QVERIFY(files.isValid());
        test::KeepPrintoutsIfAsked(files);
    }

    // The last row types 2,800, 10,000 and 25,000 characters, so its entries are not looked up
    // whole. Its false flag makes the test search for the first 30 characters of the two names and
    // leave the question out.
    void printsToAPdfFile_data() {
        QTest::addColumn<QString>("caster");
        QTest::addColumn<QString>("seeker");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("wholeEntries");
        QTest::newRow("plain") << "Ingrid Halvorsen"
                               << "Sven Aldous"
                               << "Will the harvest be good this year?" << true;
        QTest::newRow("beyond ASCII") << QString::fromUtf8("Åsa Þórsdóttir") << QString::fromUtf8("Bjørn Ødegård")
                                      << QString::fromUtf8("Что принесёт зима? 冬は何をもたらす？") << true;
        QTest::newRow("very long") << QStringLiteral("Ingrid ").repeated(400) << QStringLiteral("Sven ").repeated(2000)
                                   << QStringLiteral("Why? ").repeated(5000) << false;
    }

    void printsToAPdfFile() {
        QFETCH(QString, caster);
        QFETCH(QString, seeker);
        QFETCH(QString, question);
        QFETCH(bool, wholeEntries);
        test::PrintableReport setup;
        QVERIFY(setup.open());
        setup.type(caster, seeker, question);
        setup.report->CastDate->setText(QStringLiteral("Midsummer Eve"));
        // The row's name becomes the file name, with hyphens for spaces, as in beyond-ASCII.pdf,
        // so that rows do not overwrite one another.
        const QString pdf = files.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'));
        setup.printer.current().file = pdf;
        // Printing leaves the report as it was, down to the box being typed in.
        setup.report->Question->setFocus();
        // Taken after the text is typed and the focus moved, so a difference later can only come
        // from printing.
        const QString before = setup.state();
        setup.report->Print->trigger();
        QVERIFY(setup.services.messages.isEmpty());
        QCOMPARE(setup.state(), before);
        QCOMPARE(QApplication::focusWidget(), setup.report->Question);
        if (wholeEntries)
            checkPrintout(pdf, setup, {QStringLiteral("Midsummer Eve"), caster, seeker, question});
        else
            checkPrintout(pdf, setup, {QStringLiteral("Midsummer Eve"), caster.left(30), seeker.left(30)});
    }

    void unwritablePdfPathFailsOnce() {
        test::PrintableReport setup;
        QVERIFY(setup.open());
        setup.type(QStringLiteral("Ingrid"), QStringLiteral("Sven"), QStringLiteral("Rain?"));
        const QString before = setup.state();
        // The folder is not created, so the file cannot be opened for writing.
        setup.printer.current().file = files.filePath(QStringLiteral("no such folder/report.pdf"));
        setup.report->Print->trigger();
        checkOneFailure(setup, before);
        // Print may be chosen again, and works once the printer can.
        const QString pdf = files.filePath(QStringLiteral("again.pdf"));
        setup.printer.current().file = pdf;
        setup.report->Print->trigger();
        // Still the one message from the first attempt: the second print added none.
        QCOMPARE(setup.services.messages.size(), 1);
        QCOMPARE(test::PdfPageCount(pdf), 1);
    }

    void printerSetUpChoosesPrintToFile() {
        test::PrintableReport setup;
        QVERIFY(setup.open());
        setup.type(QStringLiteral("Ingrid"), QStringLiteral("Sven"), QStringLiteral("Rain?"));
        const QString chosen = files.filePath(QStringLiteral("chosen.pdf"));
        // The answer is registered before the action is triggered, because the dialog is modal and
        // has to be answered while it is open.
        test::AnswerPrinterDialog([&](QDialog& dialog, const test::PrintDialogParts& parts) {
            QVERIFY(dialog.isModal());
            QVERIFY(parts.buttons && parts.buttons->button(QDialogButtonBox::Ok));
            QCOMPARE(parts.buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
            QVERIFY(parts.printers && parts.fileName);
            // findText gives -1 when there is no such entry, and setCurrentIndex(-1) would merely
            // clear the choice, so the index is checked first.
            const int toFile = parts.printers->findText(QStringLiteral("Print to File (PDF)"));
            QVERIFY(toFile >= 0);
            parts.printers->setCurrentIndex(toFile);
            parts.fileName->setText(chosen);
            dialog.accept();
        });
        setup.report->PrintSetUp->trigger();
        QCOMPARE(setup.printer.current().file, chosen);
        setup.report->Print->trigger();
        QVERIFY(setup.services.messages.isEmpty());
        QCOMPARE(test::PdfPageCount(chosen), 1);
    }

    // The file name is edited before the dialog is rejected, so there is a change to discard.
    // Printing afterwards shows that the old choice is really used, beyond merely being still
    // stored.
    void cancelledPrinterSetUpChangesNothing() {
        test::PrintableReport setup;
        QVERIFY(setup.open());
        const QString current = files.filePath(QStringLiteral("current.pdf"));
        setup.printer.current().file = current;
        test::AnswerPrinterDialog([&](QDialog& dialog, const test::PrintDialogParts& parts) {
            parts.fileName->setText(files.filePath(QStringLiteral("not chosen.pdf")));
            dialog.reject();
        });
        setup.report->PrintSetUp->trigger();
        QCOMPARE(setup.printer.current().file, current);
        setup.report->Print->trigger();
        QCOMPARE(test::PdfPageCount(current), 1);
        QVERIFY(!QFile::exists(files.filePath(QStringLiteral("not chosen.pdf"))));
    }

    void printsThroughTheDefaultQueue() {
        if (!CupsProvided())
            QSKIP("CUPS_SERVER names no scheduler; scripts/test provides one");
        const QString outDir = qEnvironmentVariable("SKALDRA_TEST_PDF_DIR");
        QVERIFY2(!outDir.isEmpty(), "SKALDRA_TEST_PDF_DIR should name where the queue's PDFs land");
        test::PrintableReport setup;
        QVERIFY(setup.open());
        // An empty file name sends the page to a queue; with one set, the test would pass the
        // queue by.
        QVERIFY(setup.printer.current().file.isEmpty());
        // The test printer's folder is its own, but the suite prints into it from several tests at
        // once: the token tells this job's PDF from theirs.
        const QString caster = QStringLiteral("Ingrid ") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        setup.type(caster, QStringLiteral("Sven Aldous"), QStringLiteral("Will the harvest be good this year?"));
        // The title carries the token as well, so the job can be told apart by its name and by the
        // text on its page.
        setup.printer.current().docName = caster;
        // Noted before Print, so that PDFs already in the folder can be told from the new one.
        const QDateTime started = QDateTime::currentDateTime();
        setup.report->Print->trigger();
        QVERIFY(setup.services.messages.isEmpty());
        // The queue does its work after Print has returned, so the PDF has to be waited for,
        // unlike a print to a file.
        const QString pdf = test::WaitForPdf(outDir, started, caster, 60000);
        QVERIFY2(!pdf.isEmpty(), "no PDF arrived from the queue");
        // Runs on every way out of the test, also after a failed check, so the shared folder does
        // not fill up.
        auto removePdf = qScopeGuard([&] { QFile::remove(pdf); });
        checkPrintout(pdf, setup,
                      {caster, QStringLiteral("Sven Aldous"), QStringLiteral("Will the harvest be good this year?")});
    }

    void printerSetUpChoosesAnotherQueue() {
        if (!CupsProvided())
            QSKIP("CUPS_SERVER names no scheduler; scripts/test provides one");
        const QString queue = QStringLiteral("skaldra-second");
        QVERIFY(addQueue(queue));
        // Declared before the report's setup and so run after that is destroyed. Removing the
        // queue also drops the job held on it.
        auto removeQueue = qScopeGuard([&] { test::Cups(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}); });
        // Held jobs stay on the queue, where they can be counted.
        QVERIFY(test::Cups(QStringLiteral("cupsdisable"), {queue}));

        test::PrintableReport setup;
        QVERIFY(setup.open());
        test::AnswerPrinterDialog([&](QDialog& dialog, const test::PrintDialogParts& parts) {
            const int second = parts.printers->findText(queue);
            QVERIFY(second >= 0);
            parts.printers->setCurrentIndex(second);
            dialog.accept();
        });
        setup.report->PrintSetUp->trigger();
        QCOMPARE(setup.printer.current().queue, queue);
        setup.report->Print->trigger();
        QVERIFY(setup.services.messages.isEmpty());
        const QString jobs = test::CupsOutput(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
        // lpstat names a job by its queue and number, such as skaldra-second-17. Counting the name
        // with its hyphen therefore counts jobs, and one print must leave exactly one.
        QCOMPARE(jobs.count(queue + QLatin1Char('-')), 1);
    }

    void queueFaultsFailOnce_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");  // what the program says of why, for whoever asks
        QTest::newRow("queue rejects jobs") << "reject"
                                            << "^queue skaldra-fault refused the job: .*not accepting";
        QTest::newRow("queue removed after set-up") << "remove"
                                                    << "^queue skaldra-fault refused the job: .*not exist";
    }

    void queueFaultsFailOnce() {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        if (!CupsProvided())
            QSKIP("CUPS_SERVER names no scheduler; scripts/test provides one");
        const QString queue = QStringLiteral("skaldra-fault");
        QVERIFY(addQueue(queue));
        // In the row that removes the queue itself, this second removal finds nothing; its result
        // is ignored.
        auto removeQueue = qScopeGuard([&] { test::Cups(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}); });

        test::PrintableReport setup;
        QVERIFY(setup.open());
        setup.type(QStringLiteral("Ingrid"), QStringLiteral("Sven"), QStringLiteral("Rain?"));
        // As Printer SetUp leaves it when the user picks that queue.
        setup.printer.current().queue = queue;
        QCOMPARE(setup.printer.current().queue, queue);
        // The two faults differ in what is left: a rejecting queue still exists but takes no jobs,
        // while a removed one is gone although the printer settings still name it.
        if (fault == QLatin1String("reject"))
            QVERIFY(test::Cups(QStringLiteral("cupsreject"), {queue}));
        else
            QVERIFY(test::Cups(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}));
        const QString before = setup.state();
        // The cause is logged at info level, so the category has to be switched on before Print or
        // no message would appear. ignoreMessage then does more than silence it: the test fails if
        // no matching message comes.
        QLoggingCategory::setFilterRules(QStringLiteral("skaldra.print.info=true"));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(cause));
        setup.report->Print->trigger();
        checkOneFailure(setup, before);
    }
};

// Creates the application that initTestCase configures through qApp. The moc output is included
// after it because a class with Q_OBJECT defined in a .cpp file needs its meta-object code
// compiled where the class is visible.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
