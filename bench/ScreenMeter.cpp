// Measures what a user sees on the bench's private X server: start-up from the spawn until the
// screen has been still for 400 ms, casts from the release of "Cast Runes" until the last change
// in the main window, and memory as the programs hold it, then prints those rows of the table.
//
//   skaldra_screen_meter RUNS CAST_ROUNDS SKALDRA EMPTY_FLOOR TEXT_FLOOR TEXT_FLOOR_PROBE
//
// SKALDRA is the program as a user runs it; the floors are the ones that stay up; TEXT_FLOOR_PROBE
// is the text floor with the paint probe, whose own figure shows how much the meter disturbs it.

#include <sys/resource.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Child.h"
#include "Figures.h"
#include "TextFloorTitles.h"
#include "XScreen.h"
#include "support/ExpectedLayout.h"

namespace skaldra::bench {
namespace {

using namespace std::chrono_literals;

// A program has started once nothing on the screen has changed for this long.
constexpr auto kStartupQuiet = 400ms;
// Far longer than any program here takes to show its first pixels, even on a loaded machine.
constexpr auto kFirstPixelsWithin = 10s;
// The paint probe's text floor has painted and quit long before this.
constexpr auto kProbeQuitsWithin = 1s;
// A cast is over once the screen has been still for this long: ten times the slowest first cast
// (under 30 ms). So far each cast has reached the screen in at most two looks, the button rising
// within 2 ms and the boxes after it, and nothing later.
constexpr auto kCastQuiet = 300ms;
// A click that shows nothing within this long changed nothing.
constexpr auto kCastShowsWithin = 2s;
// The button is held until its pressed face has been on the screen this long, as in a quick click.
constexpr auto kHeld = 100ms;
// Presses further apart than Qt's double-click interval (400 ms), so each one is a click of its own.
constexpr auto kPressesApart = 500ms;

constexpr int kMeasuredCasts = 20;
constexpr int kFirstCastsShown = 5;
constexpr int kWarmCasts = 10;
// 25 runes, 16 of them also reversed. A cast shows three of them: all 41 take about 70 casts, so
// not having seen them after this many is a fault.
constexpr int kPictures = 41;
constexpr int kMostCasts = 400;

// The targets.
constexpr double kStartupRatio = 0.90;
constexpr double kCastMs = 16.7;
constexpr double kMemoryMarginMiB = 2.0;

// The main window's controls where its layout puts them: "Cast Runes", and the three rune boxes
// left to right.
using Twips = skaldra::test::expected::ControlBox;
constexpr const Twips& kCastRunes = skaldra::test::expected::MainWindowControl("Cast");
constexpr const Twips* kRuneBoxes[] = {&skaldra::test::expected::MainWindowControl("Image1"),
                                       &skaldra::test::expected::MainWindowControl("Image2"),
                                       &skaldra::test::expected::MainWindowControl("Image3")};
// Inside each box's one-pixel border and the two-pixel focus frame that a box with the focus
// draws within it (ui/controls/ImageBox.cpp).
constexpr int kBoxInset = 3;

// The windows' titles as ui/windows/Form1.cpp and ui/windows/About.cpp set them.
constexpr const char* kSkaldraMainTitle = "Skaldra 1.10";
constexpr const char* kSkaldraAboutTitle = "About Skaldra 1.10";

struct Program {
    std::string path;
    // The titles of the main and About windows; null for the empty floor, which has only one.
    const char* mainTitle;
    const char* aboutTitle;
};

double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The server takes a dead client's windows away once it notices; the next run begins on a bare screen.
void WaitUntilBare(XScreen& screen) {
    const Clock::time_point until = Clock::now() + 5s;
    while (screen.AnyWindowShown()) {
        if (Clock::now() > until)
            MeterFailed("a window stayed on the screen after its program ended");
        std::this_thread::sleep_for(1ms);
    }
}

struct Startup {
    double firstMs;
    double lastMs;
    double bothWholeMs;  // the main window's first pixels to the About window's last
    double peakMiB;
    double residentMiB;
    double meterCpuMs;
};

Startup MeasureStartup(XScreen& screen, const Program& program) {
    screen.StartWatching();
    const double cpuBefore = CpuMs();
    Child child(program.path);
    const std::vector<Change> changes = screen.WatchUntilQuiet(child.started(), kStartupQuiet, kFirstPixelsWithin);
    Startup startup{};
    startup.meterCpuMs = CpuMs() - cpuBefore;
    if (changes.empty())
        MeterFailed(program.path + " showed nothing within 10 s");
    startup.firstMs = MillisecondsBetween(child.started(), changes.front().seen);
    startup.lastMs = MillisecondsBetween(child.started(), changes.back().seen);

    // Without a window manager the windows stack as they were shown, the About window on top, so
    // the main window's pixels are those outside it.
    startup.bothWholeMs = NAN;
    if (program.aboutTitle) {
        const ShownWindow main = screen.FindWindow(program.mainTitle);
        const ShownWindow about = screen.FindWindow(program.aboutTitle);
        const auto mainFirst = std::find_if(changes.begin(), changes.end(),
                                            [&](const Change& c) { return c.TouchesOutside(main.area, about.area); });
        const auto aboutLast =
            std::find_if(changes.rbegin(), changes.rend(), [&](const Change& c) { return c.Touches(about.area); });
        if (mainFirst == changes.end() || aboutLast == changes.rend())
            MeterFailed(program.path + ": a window showed nothing of its own");
        startup.bothWholeMs = MillisecondsBetween(mainFirst->seen, aboutLast->seen);
    }
    screen.StopWatching();
    startup.residentMiB = child.ResidentMiB();
    startup.peakMiB = child.Terminate();
    WaitUntilBare(screen);
    return startup;
}

struct CastRound {
    std::vector<double> castsMs;  // every cast in order
    std::vector<double> warmCastsMs;
    double startupResidentMiB;
    double allShownResidentMiB;
};

Area OnScreen(const ShownWindow& window, const Twips& place, double dotsPerInch, int inset = 0) {
    // Each value on its own, as the program turns twips into pixels (platform/Twips.cpp).
    const auto pixels = [dotsPerInch](int twips) { return static_cast<int>(std::lround(twips * dotsPerInch / 1440)); };
    return {window.area.x + pixels(place.left) + inset, window.area.y + pixels(place.top) + inset,
            pixels(place.width) - 2 * inset, pixels(place.height) - 2 * inset};
}

class CastingSession {
public:
    CastingSession(XScreen& screen, const ShownWindow& main) : screen_(screen), main_(main) {
        const double dpi = screen.DotsPerInch();
        const Area button = OnScreen(main, kCastRunes, dpi);
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            boxes_[i] = OnScreen(main, *kRuneBoxes[i], dpi, kBoxInset);
        screen.MovePointer(button.x + button.width / 2, button.y + button.height / 2);
        screen.WatchUntilQuiet(Clock::now(), kCastQuiet, kCastQuiet);  // the button's hover look, if any
        for (const Area& box : boxes_)
            empty_.insert(screen.Hash(box));
    }

    // Clicks "Cast Runes"; the time from the release to the last change in the main window.
    double Cast() {
        std::this_thread::sleep_until(lastPress_ + kPressesApart);
        const auto before = Pictures();
        lastPress_ = Clock::now();
        screen_.PressButton();
        screen_.WatchUntilQuiet(lastPress_, kHeld, kHeld);
        const Clock::time_point released = Clock::now();
        screen_.ReleaseButton();
        const std::vector<Change> changes = screen_.WatchUntilQuiet(released, kCastQuiet, kCastShowsWithin);
        const auto last =
            std::find_if(changes.rbegin(), changes.rend(), [&](const Change& c) { return c.Touches(main_.area); });
        if (last == changes.rend())
            MeterFailed("a click on \"Cast Runes\" changed nothing on the screen");
        const auto after = Pictures();
        if (after == before)
            MeterFailed("a click on \"Cast Runes\" changed no rune box");
        for (std::uint64_t picture : after)
            if (!empty_.contains(picture))
                seen_.insert(picture);
        // Boxes of one size show a picture alike; a picture shown two ways would count twice.
        if (seen_.size() > kPictures)
            MeterFailed("the rune boxes showed more than 41 different pictures: boxes show one picture differently");
        return MillisecondsBetween(released, last->seen);
    }

    bool AllPicturesShown() const { return seen_.size() == kPictures; }

private:
    std::array<std::uint64_t, 3> Pictures() const {
        return {screen_.Hash(boxes_[0]), screen_.Hash(boxes_[1]), screen_.Hash(boxes_[2])};
    }

    XScreen& screen_;
    ShownWindow main_;
    std::array<Area, 3> boxes_;
    std::set<std::uint64_t> empty_;
    std::set<std::uint64_t> seen_;
    Clock::time_point lastPress_;
};

CastRound MeasureCasts(XScreen& screen, const std::string& skaldra) {
    screen.StartWatching();
    Child child(skaldra);
    if (screen.WatchUntilQuiet(child.started(), kStartupQuiet, kFirstPixelsWithin).empty())
        MeterFailed(skaldra + " showed nothing within 10 s");
    CastRound round{};
    round.startupResidentMiB = child.ResidentMiB();

    // The About window opens over the rune boxes. A user brings the main window to the front
    // before casting, as a window manager does on a click in it; with none here, the meter does.
    const ShownWindow main = screen.FindWindow(kSkaldraMainTitle);
    screen.Raise(main);
    CastingSession session(screen, main);
    std::optional<double> allShownMiB;
    for (int cast = 0; cast < kMostCasts && (cast < kMeasuredCasts || !allShownMiB); ++cast) {
        round.castsMs.push_back(session.Cast());
        if (!allShownMiB && session.AllPicturesShown())
            allShownMiB = child.ResidentMiB();
    }
    if (!allShownMiB)
        MeterFailed("the rune boxes had not shown all 41 pictures after 400 casts");
    round.allShownResidentMiB = *allShownMiB;
    for (int cast = 0; cast < kWarmCasts; ++cast)
        round.warmCastsMs.push_back(session.Cast());

    screen.StopWatching();
    child.Terminate();
    WaitUntilBare(screen);
    return round;
}

// The text floor with the paint probe, from the spawn until it reports its windows painted. It
// quits at once, so its windows may come and go between two looks: watched, it need show nothing.
double ProbedStartupMs(XScreen& screen, const std::string& probe, bool watched) {
    if (watched)
        screen.StartWatching();
    Child child(probe, true);
    if (watched)
        screen.WatchUntilQuiet(child.started(), kStartupQuiet, kProbeQuitsWithin);
    const std::string output = child.WaitForExit();
    if (watched)
        screen.StopWatching();
    WaitUntilBare(screen);
    const std::size_t at = output.rfind("painted ");
    if (at == std::string::npos)
        MeterFailed(probe + " reported no paint");
    const long long painted = std::atoll(output.c_str() + at + 8);
    const auto started = std::chrono::duration_cast<std::chrono::nanoseconds>(child.started().time_since_epoch());
    return static_cast<double>(painted - started.count()) / 1e6;
}

std::vector<double> Ratios(const std::vector<double>& over, const std::vector<double>& under) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < over.size() && i < under.size(); ++i)
        ratios.push_back(over[i] / under[i]);
    return ratios;
}

enum { kSkaldra, kEmpty, kText, kPrograms };

void MeasureStartups(XScreen& screen, const Program (&programs)[kPrograms], int runs) {
    for (const Program& program : programs)
        MeasureStartup(screen, program);  // fills the page cache and the font cache for all

    std::vector<Startup> results[kPrograms];
    for (int i = 0; i < runs; ++i)
        // Who goes first turns round too, so none always runs on another's warm caches.
        for (int turn = 0; turn < kPrograms; ++turn) {
            const int which = (i + turn) % kPrograms;
            results[which].push_back(MeasureStartup(screen, programs[which]));
        }

    const auto samples = [&](int which, double Startup::*field) {
        std::vector<double> values;
        for (const Startup& startup : results[which])
            values.push_back(startup.*field);
        return values;
    };
    const auto floorRow = [&](const std::string& figure, double Startup::*field, const char* unit,
                              const std::string& target, bool ratios = true) {
        const auto skaldra = samples(kSkaldra, field), empty = samples(kEmpty, field), text = samples(kText, field);
        const auto ratio = [&](const std::vector<double>& under) {
            return ratios ? FormatSpread(SpreadOf(Ratios(skaldra, under)), "", 2) : "-";
        };
        PrintRow(figure, FormatSpread(SpreadOf(skaldra), unit), FormatSpread(SpreadOf(empty), unit), ratio(empty),
                 FormatSpread(SpreadOf(text), unit), ratio(text), target);
    };
    floorRow("start-up on screen, first change", &Startup::firstMs, "ms", "-");
    const double lastRatio =
        SpreadOf(Ratios(samples(kSkaldra, &Startup::lastMs), samples(kText, &Startup::lastMs))).median;
    floorRow("start-up on screen, last change", &Startup::lastMs, "ms",
             Verdict(Format("<= %.2fx text floor", kStartupRatio), lastRatio <= kStartupRatio));
    PrintRow("both windows whole: main's first to About's last",
             FormatSpread(SpreadOf(samples(kSkaldra, &Startup::bothWholeMs)), "ms"), "-", "-",
             FormatSpread(SpreadOf(samples(kText, &Startup::bothWholeMs)), "ms"), "-", "-");
    const double peakMargin = Median(samples(kSkaldra, &Startup::peakMiB)) - Median(samples(kText, &Startup::peakMiB));
    floorRow("peak memory on screen (X)", &Startup::peakMiB, "MiB",
             Verdict(Format("<= text floor + %g MiB", kMemoryMarginMiB), peakMargin <= kMemoryMarginMiB));
    floorRow("resident memory, start-up quiet", &Startup::residentMiB, "MiB", "-");
    floorRow("meter's CPU time per start-up", &Startup::meterCpuMs, "ms", "-", false);
}

void MeasureCasting(XScreen& screen, const std::string& skaldra, int rounds) {
    std::vector<CastRound> results;
    for (int i = 0; i < rounds; ++i)
        results.push_back(MeasureCasts(screen, skaldra));

    const auto castRow = [](const std::string& figure, const std::vector<double>& samples) {
        const Spread spread = SpreadOf(samples);
        PrintRow(figure, FormatSpread(spread, "ms"), "-", "-", "-", "-",
                 Verdict(Format("<= %g ms", kCastMs), spread.median <= kCastMs));
    };
    for (int cast = 0; cast < kFirstCastsShown; ++cast) {
        std::vector<double> samples;
        for (const CastRound& round : results)
            samples.push_back(round.castsMs[static_cast<std::size_t>(cast)]);
        castRow(Format("cast %d on screen, fresh process", cast + 1), samples);
    }
    std::vector<double> worst, later, warm, growth;
    for (const CastRound& round : results) {
        const auto first = round.castsMs.begin();
        worst.push_back(*std::max_element(first, first + kMeasuredCasts));
        later.insert(later.end(), first + kFirstCastsShown, first + kMeasuredCasts);
        warm.insert(warm.end(), round.warmCastsMs.begin(), round.warmCastsMs.end());
        growth.push_back(round.allShownResidentMiB - round.startupResidentMiB);
    }
    castRow("worst of casts 1-20 on screen, per process", worst);
    castRow("casts 6-20 on screen", later);
    PrintRow("warm cast on screen, every picture shown", FormatSpread(SpreadOf(warm), "ms"), "-", "-", "-", "-", "-");
    const Spread grown = SpreadOf(growth);
    PrintRow("resident growth once all 41 pictures shown", FormatSpread(grown, "MiB"), "-", "-", "-", "-",
             Verdict(Format("<= start-up + %g MiB", kMemoryMarginMiB), grown.median <= kMemoryMarginMiB));
}

void MeasureDisturbance(XScreen& screen, const std::string& probe, int runs) {
    ProbedStartupMs(screen, probe, true);
    ProbedStartupMs(screen, probe, false);
    std::vector<double> watched, alone;
    for (int i = 0; i < runs; ++i) {
        const bool watchedFirst = i % 2 == 0;
        const double first = ProbedStartupMs(screen, probe, watchedFirst);
        const double second = ProbedStartupMs(screen, probe, !watchedFirst);
        watched.push_back(watchedFirst ? first : second);
        alone.push_back(watchedFirst ? second : first);
    }
    PrintRow("text floor's in-process start-up, meter watching", "-", "-", "-", FormatSpread(SpreadOf(watched), "ms"),
             FormatSpread(SpreadOf(Ratios(watched, alone)), "", 2), "-");
    PrintRow("text floor's in-process start-up, unwatched", "-", "-", "-", FormatSpread(SpreadOf(alone), "ms"), "-",
             "-");
}

}  // namespace
}  // namespace skaldra::bench

int main(int argc, char* argv[]) {
    using namespace skaldra::bench;
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s RUNS CAST_ROUNDS SKALDRA EMPTY_FLOOR TEXT_FLOOR TEXT_FLOOR_PROBE\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int castRounds = std::atoi(argv[2]);
    if (runs < 1 || castRounds < 1)
        MeterFailed("RUNS and CAST_ROUNDS must be at least 1");
    const Program programs[kPrograms] = {{argv[3], kSkaldraMainTitle, kSkaldraAboutTitle},
                                         {argv[4], nullptr, nullptr},
                                         {argv[5], kTextFloorMainTitle, kTextFloorAboutTitle}};

    XScreen screen;
    // Out of every window's way, so that none opens with a control under the pointer.
    screen.MovePointer(screen.Width() - 1, screen.Height() - 1);
    WaitUntilBare(screen);
    MeasureStartups(screen, programs, runs);
    MeasureCasting(screen, argv[3], castRounds);
    MeasureDisturbance(screen, argv[6], runs);
    return 0;
}
