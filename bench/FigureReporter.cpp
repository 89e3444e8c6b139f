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
        PrintAbsoluteRow(run.report_label + ", " + platform_,
                         Format("%.3g ms, p99 %.3g, first %.3g", median, p99, counter("first_ms")),
                         Format("%s < %g ms", onP99 ? "p99" : "median", limit), (onP99 ? p99 : median) < limit);
    }
}

}  // namespace skaldra::bench
