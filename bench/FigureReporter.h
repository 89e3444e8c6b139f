#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace skaldra::bench {

// Prints each benchmark as one row of the figures table, from its median, p99 and first counters:
// what the program does inside, a breakdown of the casts and prints measured on the screen. The
// plain QPdfWriter's row stands beside the report's printing, held to its target.
class FigureReporter final : public benchmark::BenchmarkReporter {
public:
    explicit FigureReporter(std::string platform) : platform_(std::move(platform)) {}
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override;

private:
    std::string platform_;
    std::map<std::string, std::string> shown_;  // each figure as its row shows it
    std::map<std::string, double> medians_;
};

}  // namespace skaldra::bench
