// Starts Skaldra's start-up driver and the floors by turns, each run in a fresh process, and prints
// the medians of start-up time (process start until every window has had its first paint, as the
// program itself sees it) and of peak memory, beside each floor. The screen meter measures start-up
// as a user sees it; these rows break it down. With --memory-target the peak memory row beside the
// same-work floor is held to its target: on the offscreen platform, where there is no screen to
// measure. SKALDRA_BENCH_COMPARE names another build's start-up driver, SKALDRA_BENCH_COMPARE_LABEL
// what the rows call it: it runs by turns with the others.
//
//   skaldra_bench_startup_runner --header
//   skaldra_bench_startup_runner [--memory-target] RUNS LABEL SKALDRA SAME_WORK_FLOOR TEXT_FLOOR EMPTY_FLOOR

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Figures.h"

extern char** environ;

namespace {

struct Run {
    double startupMs;
    double peakMiB;
};

long long SteadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

[[noreturn]] void Fail(const std::string& program, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
    std::exit(1);
}

Run RunOnce(const std::string& program) {
    int out[2];
    if (pipe(out) != 0)
        Fail(program, std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    const long long started = SteadyNowNs();
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0)
        Fail(program, std::strerror(spawned));

    std::string output;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);

    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        Fail(program, std::strerror(errno));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(program, "did not end cleanly (status " + std::to_string(status) + ")");

    const std::size_t at = output.rfind("painted ");
    if (at == std::string::npos)
        Fail(program, "reported no paint");
    const long long painted = std::atoll(output.c_str() + at + std::strlen("painted "));
    return {static_cast<double>(painted - started) / 1e6, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--header") == 0) {
        skaldra::bench::PrintHeader();
        return 0;
    }
    const char* self = argv[0];
    const bool memoryTarget = argc > 1 && std::strcmp(argv[1], "--memory-target") == 0;
    if (memoryTarget) {
        --argc;
        ++argv;
    }
    if (argc != 7) {
        std::fprintf(
            stderr,
            "usage: %s --header | [--memory-target] RUNS LABEL SKALDRA SAME_WORK_FLOOR TEXT_FLOOR EMPTY_FLOOR\n", self);
        return 2;
    }
    using namespace skaldra::bench;
    const int runs = std::atoi(argv[1]);
    const std::string label = argv[2];
    std::vector<std::string> programs = {argv[3], argv[4], argv[5], argv[6]};
    std::vector<std::string> names = {"Skaldra", kSameWorkFloor, kTextFloor, kEmptyFloor};
    if (const char* other = std::getenv("SKALDRA_BENCH_COMPARE"); other && *other) {
        const char* name = std::getenv("SKALDRA_BENCH_COMPARE_LABEL");
        programs.push_back(other);
        names.push_back(name && *name ? name : "other build");
    }
    const std::size_t count = programs.size();

    // One unmeasured run of each fills the page cache and the font cache for all.
    for (const std::string& program : programs)
        RunOnce(program);

    std::vector<std::vector<double>> startup(count), peak(count);
    for (int i = 0; i < runs; ++i) {
        // Who goes first turns round too, so none always runs on another's warm caches.
        for (std::size_t turn = 0; turn < count; ++turn) {
            const std::size_t which = (static_cast<std::size_t>(i) + turn) % count;
            const Run run = RunOnce(programs[which]);
            startup[which].push_back(run.startupMs);
            peak[which].push_back(run.peakMiB);
        }
    }

    const auto rows = [&](const std::string& figure, const std::vector<std::vector<double>>& samples, const char* unit,
                          const std::string& target) {
        const double skaldra = Median(samples[0]);
        for (std::size_t which = 1; which < count; ++which) {
            const double beside = Median(samples[which]);
            PrintRow(figure, Format("%.1f %s", skaldra, unit), names[which], Format("%.1f %s", beside, unit),
                     Format("%.2f", skaldra / beside), which == 1 ? target : "-");
        }
    };
    rows("in-process: start-up, " + label, startup, "ms", "-");
    constexpr double kMarginMiB = 2.0;
    const double margin = Median(peak[0]) - Median(peak[1]);
    rows("in-process: peak memory, " + label, peak, "MiB",
         memoryTarget ? Verdict(Format("<= floor + %g MiB", kMarginMiB), margin <= kMarginMiB) : "-");
    return 0;
}
