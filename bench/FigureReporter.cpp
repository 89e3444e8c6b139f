/*
 * Fills a table row from each run's counters, with dashes for floors, ratios and target.
 */
#include "FigureReporter.h"

#include "Figures.h"

namespace skaldra::bench {

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // at() throws on a missing name, so each benchmark must set all three counters.
        const auto counter = [&run](const char* name) { return static_cast<double>(run.counters.at(name)); };
        PrintRow("in-process: " + run.report_label + ", " + platform_,
                 Format("%.3g ms, p99 %.3g, first %.3g", counter("median_ms"), counter("p99_ms"), counter("first_ms")),
                 "-", "-", "-", "-", "-");
    }
}

}  // namespace skaldra::bench
