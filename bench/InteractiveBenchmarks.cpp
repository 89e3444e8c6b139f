// What the user waits for inside the running program: a cast, from the click on "Cast Runes" (the
// release of the mouse button) until the three image boxes have been painted again, and a printed
// report, from "Print" in the report's menu until the PDF file is written. The windows are those the
// program shows, over the real services; only the printer is a PDF file, as if chosen in the
// printer dialog. Beside the printing, its floor: a plain QPdfWriter drawing the same page from plain
// Qt widgets of the report's size that show the same texts and the same large tiles.

#include <benchmark/benchmark.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "FigureReporter.h"
#include "Figures.h"
#include "art/RunePictureSet.h"
#include "platform/QtServices.h"
#include "platform/Twips.h"
#include "platform/printing/WindowPrinter.h"
#include "support/FakeServices.h"
#include "ui/Application.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/About.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Report1.h"
#include "ui/windows/Windows.h"

namespace skaldra::bench {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void Fail(const char* why) {
    std::fprintf(stderr, "benchmark: %s\n", why);
    std::exit(1);
}

// The tests' fake services with the real draws and clock: the printer writes a PDF file, and
// nothing modal may open.
class BenchServices {
public:
    explicit BenchServices(QString pdfPath) : pdfPath_(std::move(pdfPath)) {
        fake.randomSource = &real_.random();
        fake.clock = [this] { return real_.dateTimeText(); };
        fake.onMessage = [](const test::ShownMessage& message) {
            std::fprintf(stderr, "benchmark: message box \"%s\"\n", qPrintable(message.prompt));
            std::exit(1);
        };
        fake.onEndProgram = [] { Fail("the program was ended"); };
        fake.onPrinterDialog = [](QWidget&) { Fail("the printer dialog was opened"); };
        fake.onPrint = [this](QWidget& window) { return print(window); };
    }

    test::FakeServices fake;
    // The page the program printed on last.
    const QPageLayout& lastLayout() const { return printer_.lastLayout(); }

private:
    bool print(QWidget& window) {
        // Made on the first print, as the program makes its printer, so the first one pays the same.
        printer_.current().file = pdfPath_;
        return printer_.print(window);
    }

    QString pdfPath_;
    platform::QtServices real_;
    platform::WindowPrinter printer_;
};

// Notes which of the widgets it watches, or of all when it filters the application, were painted.
class PaintCounter final : public QObject {
public:
    void Watch(QWidget& widget) { widget.installEventFilter(this); }
    void Reset() { painted_.clear(); }
    bool Painted(const QWidget* widget) const { return painted_.contains(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted_.insert(watched);
        return false;
    }

private:
    QSet<const QObject*> painted_;
};

template <class Done>
void ProcessEventsUntil(Done done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (waited.elapsed() > 10000)
            Fail("the windows were not painted within 10 s");
    }
}

struct Program {
    QTemporaryDir scratch;
    BenchServices services{scratch.filePath(QStringLiteral("report.pdf"))};
    ui::Windows windows{services.fake};
    ui::Form1& form{windows.showForm1()};

    QString pdfPath() const { return scratch.filePath(QStringLiteral("report.pdf")); }
};

Program* program = nullptr;

// The measuring starts once the main window and the About window it opens have been painted.
void WaitUntilStartedUp(Program& started) {
    PaintCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    ProcessEventsUntil([&] {
        const ui::About* about = started.windows.about();
        return counter.Painted(&started.form) && about && counter.Painted(about);
    });
    QCoreApplication::instance()->removeEventFilter(&counter);
}

void SetFigure(benchmark::State& state, const char* figure, const std::vector<double>& samplesMs) {
    state.SetLabel(figure);
    state.counters["median_ms"] = Median(samplesMs);
    state.counters["p99_ms"] = Quantile(samplesMs, 0.99);
    // The first one in a process pays for what later ones find ready: the printer, fonts, caches.
    state.counters["first_ms"] = samplesMs.empty() ? NAN : samplesMs.front();
}

void Cast(benchmark::State& state) {
    ui::Form1& form = program->form;
    PaintCounter counter;
    for (ui::ImageBox* image : {form.Image1, form.Image2, form.Image3})
        counter.Watch(*image);
    const auto allPainted = [&] {
        return counter.Painted(form.Image1) && counter.Painted(form.Image2) && counter.Painted(form.Image3);
    };

    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        // The button shows itself pressed at once, long before a user lets go; the cast, like
        // every click, begins when the button is released.
        QTest::mousePress(form.Cast, Qt::LeftButton);
        counter.Reset();
        const auto start = Clock::now();
        QTest::mouseRelease(form.Cast, Qt::LeftButton);
        ProcessEventsUntil(allPainted);
        samples.push_back(MillisecondsSince(start));
        state.SetIterationTime(samples.back() / 1000);
        // What the program leaves for the event loop runs before the next click, as it does before
        // a user's next click reaches it.
        QCoreApplication::processEvents();
    }
    SetFigure(state, "a cast", samples);
}

// Opens the report on the cast shown, as "Print Casting" does, and waits until it is painted: the
// user sees it before choosing "Print".
QPointer<ui::Report1> OpenReport() {
    QTest::mouseClick(program->form.Command3, Qt::LeftButton);
    QPointer<ui::Report1> report = program->windows.report1();
    if (!report)
        Fail("\"Print Casting\" showed no report");
    PaintCounter counter;
    counter.Watch(*report);
    ProcessEventsUntil([&] { return counter.Painted(report); });
    return report;
}

void CloseReport(QPointer<ui::Report1>& report) {
    report->Back->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ProcessEventsUntil([&] { return report.isNull(); });
}

void PrintReport(benchmark::State& state) {
    const QString pdf = program->pdfPath();
    QTest::mouseClick(program->form.Cast, Qt::LeftButton);

    std::vector<double> samples;
    for (auto _ : state) {
        QPointer<ui::Report1> report = OpenReport();
        QFile::remove(pdf);
        const auto start = Clock::now();
        report->Print->trigger();
        samples.push_back(MillisecondsSince(start));
        state.SetIterationTime(samples.back() / 1000);
        if (QFileInfo(pdf).size() <= 0)
            Fail("the report left no PDF file");
        CloseReport(report);
    }
    SetFigure(state, "the report printed to PDF", samples);
}

// Plain Qt widgets in the report's client area, each where the report has its control, with the same
// text and face; its rune boxes become plain labels that scale their picture into the box.
struct PlainPage {
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
    std::vector<std::pair<QLabel*, art::RunePicture>> tiles;
};

PlainPage PlainCopy(const QWidget& clientArea) {
    PlainPage copy;
    copy.page->resize(clientArea.size());
    copy.page->setPalette(clientArea.palette());
    copy.page->setAutoFillBackground(clientArea.autoFillBackground());
    for (const QWidget* control : clientArea.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QWidget* plain = nullptr;
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            auto* copied = new QLabel(label->text(), copy.page.get());
            copied->setWordWrap(label->wordWrap());
            copied->setAlignment(label->alignment());
            copied->setFrameStyle(label->frameStyle());
            plain = copied;
        } else if (const auto* line = qobject_cast<const QLineEdit*>(control)) {
            plain = new QLineEdit(line->text(), copy.page.get());
        } else if (const auto* text = qobject_cast<const QPlainTextEdit*>(control)) {
            plain = new QPlainTextEdit(text->toPlainText(), copy.page.get());
        } else if (const auto* tile = qobject_cast<const ui::ImageBox*>(control)) {
            auto* picture = new QLabel(copy.page.get());
            picture->setScaledContents(true);
            copy.tiles.emplace_back(picture, tile->picture());
            plain = picture;
        } else {
            continue;
        }
        plain->setGeometry(control->geometry());
        plain->setFont(control->font());
        plain->setPalette(control->palette());
        plain->setAutoFillBackground(control->autoFillBackground());
    }
    return copy;
}

void PlainPdfWriter(benchmark::State& state) {
    const QString pdf = program->pdfPath();
    QPointer<ui::Report1> report = OpenReport();
    const PlainPage plain = PlainCopy(*report->ClientArea);
    CloseReport(report);
    // The page the program printed on, at the resolution it prints at.
    const QPageLayout layout = program->services.lastLayout();
    constexpr int kResolution = platform::WindowPrinter::kDotsPerInch;

    std::vector<double> samples;
    for (auto _ : state) {
        QFile::remove(pdf);
        const auto start = Clock::now();
        {
            // The same work as the program's: each page reads the large tiles from the program's
            // file, as the report keeps them compressed until it prints.
            for (const auto& [label, picture] : plain.tiles)
                label->setPixmap(QPixmap::fromImage(picture.large()));
            QPdfWriter writer(pdf);
            writer.setResolution(kResolution);
            writer.setPageLayout(layout);
            QPainter painter(&writer);
            const QRectF paper = layout.paintRectPixels(kResolution);
            const qreal scale = std::min(paper.width() / plain.page->width(), paper.height() / plain.page->height());
            painter.scale(scale, scale);
            plain.page->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
        samples.push_back(MillisecondsSince(start));
        state.SetIterationTime(samples.back() / 1000);
        if (QFileInfo(pdf).size() <= 0)
            Fail("the plain QPdfWriter left no PDF file");
    }
    SetFigure(state, "a plain QPdfWriter", samples);
}

}  // namespace
}  // namespace skaldra::bench

// Manual time: each iteration counts only the span it measures itself.
BENCHMARK(skaldra::bench::Cast)->Iterations(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(skaldra::bench::PrintReport)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
// After the report was printed: it draws on the page the program printed on.
BENCHMARK(skaldra::bench::PlainPdfWriter)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    skaldra::platform::UseScreenPixels();
    QApplication application(argc, argv);
    skaldra::ui::ConfigureApplication(application);
    skaldra::bench::Program program;
    skaldra::bench::program = &program;
    skaldra::bench::WaitUntilStartedUp(program);

    // Another build's rows, when bench/run compares one, say which build they are.
    std::string platform = QGuiApplication::platformName().toStdString();
    if (const QString build = qEnvironmentVariable("SKALDRA_BENCH_PROGRAM_LABEL"); !build.isEmpty())
        platform += ", " + build.toStdString();
    skaldra::bench::FigureReporter reporter(platform);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
