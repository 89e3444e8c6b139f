/*
 * Turns finished benchmark runs into rows of the figures table. What it remembers between calls
 * pairs two benchmarks: the report's printing is held back without a row until the plain writer's
 * run arrives, and then both share one row with their ratio and a verdict. The printing must
 * therefore run first.
 */
#include "FigureReporter.h"

#include "Figures.h"

namespace skaldra::bench {
namespace {

// The report printed by Skaldra, and the floor that draws the same page.
constexpr const char* kPrinted = "the report printed to PDF";
constexpr const char* kPlainWriter = "a plain QPdfWriter";
constexpr double kPrintRatio = 1.2;

}  // namespace

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const auto counter = [&run](const char* name) { return static_cast<double>(run.counters.at(name)); };
        const std::string& label = run.report_label;
        shown_[label] =
            Format("%.3g ms, p99 %.3g, first %.3g", counter("median_ms"), counter("p99_ms"), counter("first_ms"));
        medians_[label] = counter("median_ms");
        if (label == kPrinted)
            continue;  // shown beside its floor, which comes after it
        const std::string figure =
            "in-process: " + (label == kPlainWriter ? std::string(kPrinted) : label) + ", " + platform_;
        if (label == kPlainWriter && medians_.contains(kPrinted)) {
            // Program over floor, so smaller is better: medians of 110 ms and 100 ms give 1.10,
            // which meets the 1.2 limit.
            const double ratio = medians_[kPrinted] / medians_[kPlainWriter];
            PrintRow(figure, shown_[kPrinted], kPlainWriter, shown_[kPlainWriter], Format("%.2f", ratio),
                     Verdict(Format("<= %.2fx", kPrintRatio), ratio <= kPrintRatio));
        } else {
            PrintRow(figure, shown_[label], "-", "-", "-", "-");
        }
    }
}

}  // namespace skaldra::bench
