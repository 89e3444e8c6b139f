#pragma once

#include <benchmark/benchmark.h>
#include <string>

namespace skaldra::bench {

// Prints each benchmark as one row of the figures table, from its median, p99 and first counters:
// what the program does inside, a breakdown of the casts and prints measured on the screen.
class FigureReporter final : public benchmark::BenchmarkReporter {
public:
    explicit FigureReporter(std::string platform) : platform_(std::move(platform)) {}
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override;

private:
    std::string platform_;
};

}  // namespace skaldra::bench
