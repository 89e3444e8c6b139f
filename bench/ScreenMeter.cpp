// Measures what a user sees on the bench's private X server: start-up from the spawn until the
// screen has been still for 400 ms, casts from the release of "Cast Runes" until the last change
// in the main window, and memory as the programs hold it, then prints those rows of the table.
//
//   skaldra_screen_meter RUNS CAST_ROUNDS SKALDRA SAME_WORK_FLOOR [TEXT_FLOOR EMPTY_FLOOR TEXT_FLOOR_PROBE]
//
// SKALDRA is the program as a user runs it; the floors are the ones that stay up. With the text and
// empty floors the meter measures the reference scale's whole set, the budget's targets among them;
// without them it takes the spot figures of another scale beside the same-work floor alone.
// TEXT_FLOOR_PROBE is the text floor with the paint probe, whose own figure shows how much the meter
// disturbs it. SKALDRA_BENCH_COMPARE names another build of Skaldra, and SKALDRA_BENCH_COMPARE_LABEL
// what the rows call it: it runs by turns with the others and its figures stand beside Skaldra's.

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
#include "FloorTitles.h"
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

// Spot figures at other scales take fewer rounds.
constexpr int kSpotRuns = 7;

// The targets: start-up fully painted no later than the same-work floor's, with no more than 2 MiB
// above its peak memory; each of the first 20 casts within half a frame at 60 Hz; 2 MiB at most
// grown once every picture was shown.
constexpr double kStartupRatio = 1.00;
constexpr double kCastMs = 8.3;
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
    std::string name;  // as the rows call it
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
    Area mainArea;
    Area aboutArea;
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
        startup.mainArea = main.area;
        startup.aboutArea = about.area;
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

bool SameArea(const Area& a, const Area& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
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

// The programs a start-up round runs by turns: Skaldra and the same-work floor first, then those
// the run has.
enum { kSkaldra, kSameWork };

void MeasureStartups(XScreen& screen, const std::vector<Program>& programs, int runs, const std::string& scale,
                     bool targets) {
    // One unmeasured round fills the page cache and the font cache for all.
    std::vector<Startup> warm;
    for (const Program& program : programs)
        warm.push_back(MeasureStartup(screen, program));
    // The floor is worth its name only if its windows stand where Skaldra's do, as large.
    if (!SameArea(warm[kSkaldra].mainArea, warm[kSameWork].mainArea) ||
        !SameArea(warm[kSkaldra].aboutArea, warm[kSameWork].aboutArea))
        MeterFailed("the same-work floor's windows do not stand where Skaldra's do, or are not as large");

    const std::size_t count = programs.size();
    std::vector<std::vector<Startup>> results(count);
    for (int i = 0; i < runs; ++i)
        // Who goes first turns round too, so none always runs on another's warm caches.
        for (std::size_t turn = 0; turn < count; ++turn) {
            const std::size_t which = (static_cast<std::size_t>(i) + turn) % count;
            results[which].push_back(MeasureStartup(screen, programs[which]));
        }

    const auto samples = [&](std::size_t which, double Startup::*field) {
        std::vector<double> values;
        for (const Startup& startup : results[which])
            values.push_back(startup.*field);
        return values;
    };
    // One row for each program beside Skaldra; the target, if any, on the same-work floor's.
    const auto rows = [&](const std::string& figure, double Startup::*field, const char* unit, bool ratios,
                          const std::string& target, bool withEmpty = true) {
        const auto skaldra = samples(kSkaldra, field);
        for (std::size_t which = kSameWork; which < count; ++which) {
            if (!programs[which].aboutTitle && !withEmpty)
                continue;
            const auto beside = samples(which, field);
            PrintRow(figure + ", " + scale, FormatSpread(SpreadOf(skaldra), unit), programs[which].name,
                     FormatSpread(SpreadOf(beside), unit),
                     ratios ? FormatSpread(SpreadOf(Ratios(skaldra, beside)), "", 2) : "-",
                     which == kSameWork ? target : "-");
        }
    };
    const auto sameWork = [&](double Startup::*field) { return samples(kSameWork, field); };
    rows("start-up on screen, first change", &Startup::firstMs, "ms", true, "-");
    const double paintedRatio =
        SpreadOf(Ratios(samples(kSkaldra, &Startup::lastMs), sameWork(&Startup::lastMs))).median;
    rows("start-up on screen, fully painted", &Startup::lastMs, "ms", true,
         targets ? Verdict(Format("<= %.2fx", kStartupRatio), paintedRatio <= kStartupRatio) : "-");
    rows("both windows whole: main's first to About's last", &Startup::bothWholeMs, "ms", false, "-", false);
    const double peakMargin = Median(samples(kSkaldra, &Startup::peakMiB)) - Median(sameWork(&Startup::peakMiB));
    rows("peak memory on screen (X)", &Startup::peakMiB, "MiB", true,
         targets ? Verdict(Format("<= floor + %g MiB", kMemoryMarginMiB), peakMargin <= kMemoryMarginMiB) : "-");
    rows("resident memory, start-up quiet", &Startup::residentMiB, "MiB", true, "-");
    rows("meter's CPU time per start-up", &Startup::meterCpuMs, "ms", false, "-");
}

// The figures of one program's casting rounds.
struct CastFigures {
    std::vector<std::vector<double>> firstCasts;  // of each of the first five casts, one per round
    std::vector<double> worst;                    // the worst of casts 1-20, one per round
    std::vector<double> later;                    // casts 6-20 of every round
    std::vector<double> warm;
    std::vector<double> growth;
};

CastFigures FiguresOf(const std::vector<CastRound>& rounds) {
    CastFigures figures;
    figures.firstCasts.resize(kFirstCastsShown);
    for (const CastRound& round : rounds) {
        const auto first = round.castsMs.begin();
        for (int cast = 0; cast < kFirstCastsShown; ++cast)
            figures.firstCasts[static_cast<std::size_t>(cast)].push_back(*(first + cast));
        figures.worst.push_back(*std::max_element(first, first + kMeasuredCasts));
        figures.later.insert(figures.later.end(), first + kFirstCastsShown, first + kMeasuredCasts);
        figures.warm.insert(figures.warm.end(), round.warmCastsMs.begin(), round.warmCastsMs.end());
        figures.growth.push_back(round.allShownResidentMiB - round.startupResidentMiB);
    }
    return figures;
}

// Skaldra's casts, in fresh processes; with another build to compare, a round of each by turns.
void MeasureCasting(XScreen& screen, const std::string& skaldra, const Program* compared, int rounds,
                    const std::string& scale) {
    std::vector<CastRound> ours, theirs;
    for (int i = 0; i < rounds; ++i) {
        const bool oursFirst = i % 2 == 0;
        if (compared && !oursFirst)
            theirs.push_back(MeasureCasts(screen, compared->path));
        ours.push_back(MeasureCasts(screen, skaldra));
        if (compared && oursFirst)
            theirs.push_back(MeasureCasts(screen, compared->path));
    }
    const CastFigures figures = FiguresOf(ours);
    const CastFigures other = FiguresOf(theirs);

    // Every one of the casts is held to the target, the slowest round's too.
    const auto row = [&](const std::string& figure, const std::vector<double>& samples,
                         const std::vector<double>& others, const char* unit, const std::string& target) {
        const Spread spread = SpreadOf(samples);
        PrintRow(figure + ", " + scale, FormatSpread(spread, unit), compared ? compared->name : "-",
                 compared ? FormatSpread(SpreadOf(others), unit) : "-",
                 compared ? Format("%.2f", spread.median / SpreadOf(others).median) : "-", target);
    };
    const auto castRow = [&](const std::string& figure, const std::vector<double>& samples,
                             const std::vector<double>& others) {
        row(figure, samples, others, "ms",
            Verdict(Format("every one <= %g ms", kCastMs), SpreadOf(samples).greatest <= kCastMs));
    };
    for (int cast = 0; cast < kFirstCastsShown; ++cast) {
        const auto index = static_cast<std::size_t>(cast);
        castRow(Format("cast %d on screen, fresh process", cast + 1), figures.firstCasts[index],
                compared ? other.firstCasts[index] : std::vector<double>{});
    }
    castRow("worst of casts 1-20 on screen, per process", figures.worst, other.worst);
    castRow("casts 6-20 on screen", figures.later, other.later);
    row("warm cast on screen, every picture shown", figures.warm, other.warm, "ms", "-");
    row("resident growth once all 41 pictures shown", figures.growth, other.growth, "MiB",
        Verdict(Format("<= %g MiB", kMemoryMarginMiB), SpreadOf(figures.growth).greatest <= kMemoryMarginMiB));
}

void MeasureDisturbance(XScreen& screen, const std::string& probe, int runs, const std::string& scale) {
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
    PrintRow("text floor's in-process start-up, meter watching, " + scale, "-", kTextFloor,
             FormatSpread(SpreadOf(watched), "ms"), FormatSpread(SpreadOf(Ratios(watched, alone)), "", 2), "-");
    PrintRow("text floor's in-process start-up, unwatched, " + scale, "-", kTextFloor,
             FormatSpread(SpreadOf(alone), "ms"), "-", "-");
}

}  // namespace
}  // namespace skaldra::bench

int main(int argc, char* argv[]) {
    using namespace skaldra::bench;
    if (argc != 5 && argc != 8) {
        std::fprintf(stderr,
                     "usage: %s RUNS CAST_ROUNDS SKALDRA SAME_WORK_FLOOR [TEXT_FLOOR EMPTY_FLOOR TEXT_FLOOR_PROBE]\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int castRounds = std::atoi(argv[2]);
    if (runs < 1 || castRounds < 1)
        MeterFailed("RUNS and CAST_ROUNDS must be at least 1");
    const bool whole = argc == 8;
    std::vector<Program> programs = {{argv[3], "Skaldra", kSkaldraMainTitle, kSkaldraAboutTitle},
                                     {argv[4], kSameWorkFloor, kSameWorkMainTitle, kSameWorkAboutTitle}};
    if (whole) {
        programs.push_back({argv[5], kTextFloor, kTextFloorMainTitle, kTextFloorAboutTitle});
        programs.push_back({argv[6], kEmptyFloor, nullptr, nullptr});
    }
    std::optional<Program> compared;
    if (const char* other = std::getenv("SKALDRA_BENCH_COMPARE"); other && *other) {
        const char* label = std::getenv("SKALDRA_BENCH_COMPARE_LABEL");
        compared = Program{other, label && *label ? label : "other build", kSkaldraMainTitle, kSkaldraAboutTitle};
        programs.push_back(*compared);
    }

    XScreen screen;
    const std::string scale = Format("%g dpi", screen.DotsPerInch());
    // Out of every window's way, so that none opens with a control under the pointer.
    screen.MovePointer(screen.Width() - 1, screen.Height() - 1);
    WaitUntilBare(screen);
    MeasureStartups(screen, programs, whole ? runs : kSpotRuns, scale, whole);
    MeasureCasting(screen, argv[3], compared ? &*compared : nullptr, castRounds, scale);
    if (whole)
        MeasureDisturbance(screen, argv[7], runs, scale);
    return 0;
}
