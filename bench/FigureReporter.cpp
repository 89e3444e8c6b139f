#include "FigureReporter.h"

#include "Figures.h"

namespace skaldra::bench {

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const auto counter = [&run](const char* name) { return static_cast<double>(run.counters.at(name)); };
        const double median = counter("median_ms");
        const double p99 = counter("p99_ms");
        const double limit = counter("limit_ms");
        const bool onP99 = counter("limit_on_p99") != 0;
        char limitText[32];
        std::snprintf(limitText, sizeof limitText, "%s < %g ms", onP99 ? "p99" : "median", limit);
        PrintAbsoluteRow(run.report_label + ", " + platform_, median, p99, "ms", limitText,
                         (onP99 ? p99 : median) < limit);
    }
}

}  // namespace skaldra::bench
