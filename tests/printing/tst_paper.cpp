// The printed page against the report on the screen: what the boxes show, in every script and
// direction, only what lies inside each box in sight, and the boxes left as they were.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QUuid>
#include <QtTest>

#include "Printout.h"
#include "ui/Application.h"
#include "ui/windows/Report1.h"

using namespace skaldra;

namespace {

const QChar kRightToLeftOverride(0x202E);
const QChar kPopDirectionalFormatting(0x202C);

// Text typed with its middle word forced to run right to left, as some users mark a word.
QString Overridden(const QString& before, const QString& word, const QString& after) {
    return before + kRightToLeftOverride + word + kPopDirectionalFormatting + after;
}

enum class Box { CastDate, CasterName, WisdomSeeker, Question };

QWidget* BoxOf(ui::Report1& report, Box box) {
    switch (box) {
    case Box::CastDate: return report.CastDate;
    case Box::CasterName: return report.CasterName;
    case Box::WisdomSeeker: return report.WisdomSeeker;
    case Box::Question: return report.Question;
    }
    return nullptr;
}

void SetText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* area = qobject_cast<QPlainTextEdit*>(box))
        area->setPlainText(text);
}

QString TextOf(const QWidget* control) {
    if (auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (auto* area = qobject_cast<const QPlainTextEdit*>(control))
        return area->toPlainText();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

// What a box holds, down to its caret and selection: what printing must leave alone.
QString BoxState(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return QStringLiteral("%1 caret %2 at x %3 selected '%4' from %5")
            .arg(line->text())
            .arg(line->cursorPosition())
            .arg(line->inputMethodQuery(Qt::ImCursorRectangle).toRect().left())
            .arg(line->selectedText())
            .arg(line->selectionStart());
    auto* area = qobject_cast<QPlainTextEdit*>(box);
    const QTextCursor cursor = area->textCursor();
    return QStringLiteral("%1 caret %2 selected '%3' from %4 scrolled %5")
        .arg(area->toPlainText())
        .arg(cursor.position())
        .arg(cursor.selectedText())
        .arg(cursor.selectionStart())
        .arg(area->verticalScrollBar()->value());
}

QString WithoutDirectionMarks(QString text) {
    for (const char16_t mark : {u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u202E', u'\u200E', u'\u200F'})
        text.remove(QChar(mark));
    return text;
}

// Whether a word read off the page is one of the text's: in the order typed, or reversed where it
// ran right to left; punctuation at a word's ends may stand at its other end when it runs so, and
// joined letters come back as their presentation forms.
bool IsWordOf(const QString& pageWord, const QString& typed) {
    const QString word = pageWord.normalized(QString::NormalizationForm_KC);
    const QString text = typed.normalized(QString::NormalizationForm_KC);
    qsizetype first = 0;
    qsizetype last = word.size();
    while (first < last && !word[first].isLetterOrNumber())
        ++first;
    while (last > first && !word[last - 1].isLetterOrNumber())
        --last;
    const QString core = word.mid(first, last - first);
    if (core.isEmpty())
        return std::all_of(word.begin(), word.end(), [&](QChar mark) { return text.contains(mark); });
    QString reversed = core;
    std::reverse(reversed.begin(), reversed.end());
    return text.contains(core) || text.contains(reversed);
}

}  // namespace

class TestPaper : public QObject {
    Q_OBJECT

    QTemporaryDir files;

    // Where a control of the report lands on the page, in points: the report is scaled to fit the
    // printable area, kept 15 mm clear of the paper's edges, and centred.
    static QRectF OnPage(test::PrintableReport& setup, const QWidget* control) {
        const QPageLayout layout = setup.printer.lastLayout();
        const qreal margin = 15.0 / 25.4 * 72.0;
        const QRectF paper = layout.fullRect(QPageLayout::Point);
        const QRectF paint = layout.paintRect(QPageLayout::Point)
                                 .translated(paper.topLeft())
                                 .intersected(paper.adjusted(margin, margin, -margin, -margin));
        const QSizeF source = setup.report->ClientArea->size();
        const qreal scale = std::min(paint.width() / source.width(), paint.height() / source.height());
        const QPointF origin =
            paint.topLeft() +
            QPointF(paint.width() - source.width() * scale, paint.height() - source.height() * scale) / 2;
        const QRect box(control->mapTo(setup.report->ClientArea, QPoint()), control->size());
        return QRectF(origin + QPointF(box.topLeft()) * scale, QSizeF(box.size()) * scale);
    }

    // Every word of the page's text is the text of the control it is drawn in, and lies in it, a
    // line cut by the box's edge partly: what a box hides at its edge is not on the page at all.
    static void checkEveryWordInItsBox(const QString& pdf, test::PrintableReport& setup) {
        const QList<test::PdfWord> words = test::PdfWords(pdf);
        QVERIFY(!words.isEmpty());
        const QList<QWidget*> controls = setup.report->ClientArea->findChildren<QWidget*>();
        constexpr qreal kTolerance = 0.5;  // points
        for (const test::PdfWord& word : words) {
            const bool inside = std::any_of(controls.begin(), controls.end(), [&](const QWidget* control) {
                const QString text = WithoutDirectionMarks(TextOf(control));
                return !text.isEmpty() && IsWordOf(word.text, text) &&
                       OnPage(setup, control)
                           .adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance)
                           .intersects(word.box);
            });
            QVERIFY2(inside, qPrintable(QStringLiteral("'%1' lies in no box of its text").arg(word.text)));
        }
    }

    // Whether a box shows only part of its text: a line longer than the box, lines below its edge.
    static bool HidesPartOfItsText(const QWidget* control) {
        if (const auto* line = qobject_cast<const QLineEdit*>(control))
            return line->fontMetrics().horizontalAdvance(line->text()) > line->contentsRect().width();
        if (const auto* area = qobject_cast<const QPlainTextEdit*>(control))
            return area->verticalScrollBar()->maximum() > 0;
        return false;
    }

    QString printToFile(test::PrintableReport& setup, const QString& name = QString()) {
        const QString pdf = files.filePath(
            QStringLiteral("%1.pdf").arg(name.isEmpty() ? QTest::currentDataTag() : name).replace(' ', '-'));
        setup.printer.current().file = pdf;
        setup.report->Print->trigger();
        return pdf;
    }

private slots:
    void initTestCase() {
        ui::ConfigureApplication(*qApp);
        QVERIFY(files.isValid());
        test::KeepPrintoutsIfAsked(files);
    }

    // What a box shows on the screen, the page reads the same: as the glyphs stand, left to right.
    void pageShowsWhatTheScreenShows_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("scrolledToEnd");
        QTest::addColumn<bool>("throughQueue");
        QTest::newRow("right-to-left override in the date box")
            << Box::CastDate << Overridden("ABC ", "XYZ123", " DEF") << "ABC 321ZYX DEF" << false << false;
        QTest::newRow("right-to-left override in the date box, through the queue")
            << Box::CastDate << Overridden("ABC ", "XYZ123", " DEF") << "ABC 321ZYX DEF" << false << true;
        QTest::newRow("right-to-left override in the question box")
            << Box::Question << Overridden("Will ", "rain", " come?") << "Will niar come?" << false << false;
        QTest::newRow("right-to-left override in a name")
            << Box::WisdomSeeker << Overridden("Sven ", "Aldous", "") << "Sven suodlA" << false << false;
        QTest::newRow("Nordic letters in a name") << Box::CasterName << QString::fromUtf8("Åsa Þórsdóttir")
                                                  << QString::fromUtf8("Åsa Þórsdóttir") << false << false;
        QTest::newRow("Cyrillic and Japanese in the question")
            << Box::Question << QString::fromUtf8("Что принесёт зима? 冬は何をもたらす？")
            << QString::fromUtf8("Что принесёт зима? 冬は何をもたらす？") << false << false;
        QTest::newRow("Hebrew in the question") << Box::Question << QString::fromUtf8("שלום עולם, Ingrid?")
                                                << QString::fromUtf8("?Ingrid ,שלום עולם") << false << false;
        QTest::newRow("Hebrew in a name") << Box::CasterName << QString::fromUtf8("Ingrid שלום עולם")
                                          << QString::fromUtf8("Ingrid שלום עולם") << false << false;
        QTest::newRow("Arabic in the question") << Box::Question << QString::fromUtf8("مرحبا بالعالم")
                                                << QString::fromUtf8("مرحبا بالعالم") << false << false;
        // Runic letters, which only the face with the Runic block draws.
        QTest::newRow("runes in the question")
            << Box::Question << QString::fromUtf8("ᚠᚢᚦ ᚨᚱᚲ?") << QString::fromUtf8("ᚠᚢᚦ ᚨᚱᚲ?") << false << false;
        QTest::newRow("runes in a name") << Box::WisdomSeeker << QString::fromUtf8("Sven ᛋᚢᛖᚾ")
                                         << QString::fromUtf8("Sven ᛋᚢᛖᚾ") << false << false;
        // Every line in sight is text, the last one cut by the box's edge too.
        QTest::newRow("question's last line cut by the box's edge")
            << Box::Question << QStringLiteral("alpha beta gamma\ndelta epsilon zeta\ntheta iota kappa lambda")
            << "theta iota kappa lambda" << false << false;
        QTest::newRow("long name scrolled to its end")
            << Box::CasterName << QStringLiteral("Ingrid Halvorsen of the Northern Fjords and the Western Isles")
            << "Isles" << true << false;
        QTest::newRow("long name scrolled to its end, through the queue")
            << Box::CasterName << QStringLiteral("Ingrid Halvorsen of the Northern Fjords and the Western Isles")
            << "Isles" << true << true;
    }

    void pageShowsWhatTheScreenShows() {
        QFETCH(Box, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, scrolledToEnd);
        QFETCH(bool, throughQueue);
        if (throughQueue && qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            QSKIP("CUPS_SERVER names no scheduler; scripts/test provides one");
        test::PrintableReport setup;
        QVERIFY(setup.open());
        // The queue's folder takes the PDFs of the whole suite: the token tells this one's apart.
        const QString token = QStringLiteral("Token") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        setup.type(QStringLiteral("Ingrid"), token, QStringLiteral("Rain?"));
        setup.report->CastDate->setText(QStringLiteral("Midsummer Eve"));
        QWidget* target = BoxOf(*setup.report, box);
        SetText(target, typed);
        if (auto* line = qobject_cast<QLineEdit*>(target))
            line->setCursorPosition(scrolledToEnd ? int(typed.size()) : 0);
        QString pdf;
        if (throughQueue) {
            QVERIFY(setup.printer.current().file.isEmpty());
            setup.printer.current().docName = token;
            const QDateTime started = QDateTime::currentDateTime();
            setup.report->Print->trigger();
            pdf = test::WaitForPdf(qEnvironmentVariable("SKALDRA_TEST_PDF_DIR"), started, token, 60000);
            QVERIFY2(!pdf.isEmpty(), "no PDF arrived from the queue");
        } else {
            pdf = printToFile(setup);
        }
        auto removeQueued = qScopeGuard([&] {
            if (throughQueue)
                QFile::remove(pdf);
        });
        QVERIFY(setup.services.messages.isEmpty());
        QCOMPARE(test::PdfPageCount(pdf), 1);
        // Joined letters come back from the PDF as their presentation forms, which compatibility
        // normalisation turns back into the letters typed.
        const QString text =
            WithoutDirectionMarks(test::PdfText(pdf)).normalized(QString::NormalizationForm_KC).simplified();
        shown = shown.normalized(QString::NormalizationForm_KC);
        QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" not in ") + text));
        checkEveryWordInItsBox(pdf, setup);
        // The text stays text: sharp, and found by a search.
        QVERIFY(test::PdfFontCount(pdf) >= 2);
    }

    // Runes typed into any box show as runes on the screen: each drawn from a face that has its
    // glyph, not as the empty box a face draws for a letter it lacks.
    void runesShowOnTheScreen_data() {
        QTest::addColumn<Box>("box");
        QTest::newRow("date") << Box::CastDate;
        QTest::newRow("caster") << Box::CasterName;
        QTest::newRow("seeker") << Box::WisdomSeeker;
        QTest::newRow("question") << Box::Question;
    }

    void runesShowOnTheScreen() {
        QFETCH(Box, box);
        test::PrintableReport setup;
        QVERIFY(setup.open());
        QWidget* target = BoxOf(*setup.report, box);
        const QString runes = QString::fromUtf8("ᚠᚢᚦ ᚨᚱᚲ ᛟ");
        SetText(target, runes);
        QCOMPARE(TextOf(target), runes);
        // Laid out as the box lays out its text: its font, with the faces Qt falls back on.
        QTextLayout layout(runes, target->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        qsizetype drawn = 0;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (const quint32 glyph : run.glyphIndexes()) {
                QVERIFY2(glyph != 0, qPrintable(run.rawFont().familyName() + QStringLiteral(" has no rune")));
                ++drawn;
            }
        QCOMPARE(drawn, runes.size());
    }

    // Printing leaves each box as it was: its text, its selection, its caret and the focus, so
    // that what the user types next lands where it would have without the print.
    void printingLeavesEveryBoxAsItWas_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("onPage");
        QTest::addColumn<QString>("afterTyping");
        const QString letters = QStringLiteral("ABCDEF");
        QTest::newRow("date, selection") << Box::CastDate << letters << 2 << 4 << letters << "ABXEF";
        QTest::newRow("caster, selection") << Box::CasterName << letters << 2 << 4 << letters << "ABXEF";
        QTest::newRow("caster, selection made backwards") << Box::CasterName << letters << 4 << 2 << letters << "ABXEF";
        QTest::newRow("seeker, selection") << Box::WisdomSeeker << letters << 2 << 4 << letters << "ABXEF";
        QTest::newRow("seeker, caret alone") << Box::WisdomSeeker << letters << 3 << 3 << letters << "ABCXDEF";
        const QString name = QStringLiteral("Ingrid Halvorsen of the Northern Fjords and the Western Isles");
        const int end = int(name.size());
        QTest::newRow("caster, long name scrolled, selection at its end")
            << Box::CasterName << name << end << end - 5 << "Western" << name.left(end - 5) + QLatin1Char('X');
        QTest::newRow("question, selection") << Box::Question << letters << 2 << 4 << letters << "ABXEF";
        QTest::newRow("question, selection made backwards") << Box::Question << letters << 4 << 2 << letters << "ABXEF";
        QStringList lines;
        for (int line = 1; line <= 12; ++line)
            lines << QStringLiteral("Line %1").arg(line);
        const QString question = lines.join(QLatin1Char('\n'));
        const int last = int(question.size());
        QTest::newRow("question scrolled down, caret at its end")
            << Box::Question << question << last << last << "Line 12" << question + QLatin1Char('X');
    }

    void printingLeavesEveryBoxAsItWas() {
        QFETCH(Box, box);
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QString, onPage);
        QFETCH(QString, afterTyping);
        test::PrintableReport setup;
        QVERIFY(setup.open());
        setup.type(QStringLiteral("Ingrid"), QStringLiteral("Sven"), QStringLiteral("Rain?"));
        QWidget* target = BoxOf(*setup.report, box);
        SetText(target, text);
        target->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return target->hasFocus(); }));
        if (auto* line = qobject_cast<QLineEdit*>(target)) {
            line->setSelection(anchor, caret - anchor);
        } else {
            auto* area = qobject_cast<QPlainTextEdit*>(target);
            QTextCursor cursor = area->textCursor();
            cursor.setPosition(anchor);
            cursor.setPosition(caret, QTextCursor::KeepAnchor);
            area->setTextCursor(cursor);
        }
        // A one-line box scrolls as it paints: the state is the one on the screen.
        setup.report->repaint();
        const QString before = BoxState(target);
        const QString report = setup.state();

        const QString pdf = printToFile(setup);
        QVERIFY(setup.services.messages.isEmpty());
        QCOMPARE(test::PdfPageCount(pdf), 1);
        QCOMPARE(BoxState(target), before);
        QCOMPARE(setup.state(), report);
        QCOMPARE(QApplication::focusWidget(), target);
        // The caret and the selection belong to the screen: the page shows the text alone.
        QVERIFY2(test::PdfText(pdf).contains(onPage), qPrintable(test::PdfText(pdf)));

        QTest::keyClicks(target, QStringLiteral("X"));
        QCOMPARE(TextOf(target), afterTyping);
    }

    // A question scrolled down reads on the page, copied or by ear, as the box shows it: the lines
    // in sight and no other, the last one cut by the box's edge among them.
    void scrolledQuestionReadsAsItShows_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("toEnd");
        QTest::newRow("twelve lines, scrolled to the end") << 12 << true;
        QTest::newRow("twelve lines, scrolled to the middle") << 12 << false;
        QTest::newRow("one paragraph of many wrapped lines, scrolled to the end") << 1 << true;
    }

    void scrolledQuestionReadsAsItShows() {
        QFETCH(int, lines);
        QFETCH(bool, toEnd);
        test::PrintableReport setup;
        QVERIFY(setup.open());
        setup.type(QStringLiteral("Ingrid"), QStringLiteral("Sven"), QString());
        QPlainTextEdit* question = setup.report->Question;
        // Numbered words, so that each one says where it stands: one line each, or one paragraph
        // that the box wraps.
        QStringList words;
        for (int word = 1; word <= (lines == 1 ? 60 : lines); ++word)
            words << QStringLiteral("w%1").arg(word);
        question->setPlainText(words.join(lines == 1 ? QLatin1Char(' ') : QLatin1Char('\n')));
        QTextCursor cursor(question->document());
        cursor.setPosition(toEnd ? question->document()->characterCount() - 1
                                 : question->document()->characterCount() / 2);
        question->setTextCursor(cursor);
        question->ensureCursorVisible();
        setup.report->repaint();
        QVERIFY(question->verticalScrollBar()->value() > 0);
        // The words in sight: the box scrolls by lines, the line its scroll bar counts to at the top,
        // then every line that starts above its bottom edge.
        QStringList lineTexts;
        qreal lineHeight = 0;
        for (QTextBlock block = question->document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int i = 0; layout && i < layout->lineCount(); ++i) {
                lineTexts << block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
                lineHeight = layout->lineAt(i).height();
            }
        }
        const int top = question->verticalScrollBar()->value();
        const qreal margin = question->document()->documentMargin();
        QStringList shown;
        for (int line = top;
             line < lineTexts.size() && (line - top) * lineHeight + margin < question->viewport()->height(); ++line)
            shown += lineTexts[line].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        qInfo("in sight: %s", qPrintable(shown.join(QLatin1Char(' '))));
        QVERIFY(!shown.isEmpty() && shown.size() < words.size());

        const QString pdf = printToFile(setup);
        QStringList read;
        static const QRegularExpression numbered(QStringLiteral("\\bw\\d+\\b"));
        for (const QRegularExpressionMatch& match : numbered.globalMatch(test::PdfText(pdf)))
            read << match.captured();
        QCOMPARE(read, shown);
    }

    // What a box's edge hides on the screen, the paper hides too: a long name scrolled to its end
    // leaves the page beside its box as an empty box does.
    void hiddenTextStaysOutOfSight() {
        test::PrintableReport setup;
        QVERIFY(setup.open());
        setup.type(QString(), QStringLiteral("Sven"), QStringLiteral("Rain?"));
        setup.report->CastDate->setText(QStringLiteral("Midsummer Eve"));
        const QString empty = printToFile(setup, QStringLiteral("empty"));
        const QString name = QStringLiteral("Ingrid Halvorsen of the Northern Fjords and the Western Isles");
        setup.report->CasterName->setText(name);
        setup.report->CasterName->setCursorPosition(int(name.size()));
        QVERIFY(HidesPartOfItsText(setup.report->CasterName));
        const QString scrolled = printToFile(setup, QStringLiteral("scrolled"));
        // The text layer holds what the box shows, its end, and not its scrolled-away start.
        const QString text = test::PdfText(scrolled);
        QVERIFY2(text.contains(QStringLiteral("Isles")) && !text.contains(QStringLiteral("Ingrid")), qPrintable(text));

        constexpr int dpi = 150;
        const QImage without = test::PdfPage(empty, dpi).convertToFormat(QImage::Format_RGB32);
        const QImage with = test::PdfPage(scrolled, dpi).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!without.isNull() && with.size() == without.size());
        const QRectF points = OnPage(setup, setup.report->CasterName);
        const qreal perPoint = dpi / 72.0;
        const QRect box =
            QRectF(points.topLeft() * perPoint, points.size() * perPoint).toAlignedRect().adjusted(-1, -1, 1, 1);
        int differing = 0;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                if (!box.contains(x, y) && with.pixel(x, y) != without.pixel(x, y))
                    ++differing;
            }
        }
        QCOMPARE(differing, 0);
    }
};

QTEST_MAIN(TestPaper)
#include "tst_paper.moc"
