#pragma once
// The table bench/run prints: one row per figure, Skaldra beside both floors where floors exist.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace skaldra::bench {

// The value at fraction q (0..1) of the sorted samples, nearest rank.
inline double Quantile(std::vector<double> samples, double q) {
    if (samples.empty())
        return NAN;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

inline double Median(const std::vector<double>& samples) {
    if (samples.empty())
        return NAN;
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

inline void PrintHeader() {
    std::printf("| %-40s | %-32s | %-12s | %-5s | %-12s | %-5s | %-28s |\n", "figure", "Skaldra", "empty window",
                "ratio", "text floor", "ratio", "target");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(34, '-').c_str(),
                std::string(14, '-').c_str(), std::string(7, '-').c_str(), std::string(14, '-').c_str(),
                std::string(7, '-').c_str(), std::string(30, '-').c_str());
    std::fflush(stdout);
}

template <class... Values>
std::string Format(const char* format, Values... values) {
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

inline void PrintRow(const std::string& figure, const std::string& skaldra, const std::string& empty,
                     const std::string& emptyRatio, const std::string& text, const std::string& textRatio,
                     const std::string& target) {
    std::printf("| %-40s | %-32s | %-12s | %-5s | %-12s | %-5s | %-28s |\n", figure.c_str(), skaldra.c_str(),
                empty.c_str(), emptyRatio.c_str(), text.c_str(), textRatio.c_str(), target.c_str());
    std::fflush(stdout);
}

// The medians of Skaldra and of both floors: the empty window, which shows no text, and the text
// floor, which shows the windows' faces. The target is on the text floor.
struct FloorFigure {
    double skaldra;
    double empty;
    double text;
};

inline void PrintFloorRow(const std::string& figure, FloorFigure medians, const char* unit, const std::string& target,
                          bool met) {
    PrintRow(figure, Format("%.1f %s", medians.skaldra, unit), Format("%.1f %s", medians.empty, unit),
             Format("%.2f", medians.skaldra / medians.empty), Format("%.1f %s", medians.text, unit),
             Format("%.2f", medians.skaldra / medians.text), target + (met ? " met" : " MISSED"));
}

// At most the given fraction of the text floor.
inline void PrintRatioRow(const std::string& figure, FloorFigure medians, const char* unit, double targetRatio) {
    PrintFloorRow(figure, medians, unit, Format("<= %.2fx text floor", targetRatio),
                  medians.skaldra <= targetRatio * medians.text);
}

// At most the given amount above the text floor.
inline void PrintMarginRow(const std::string& figure, FloorFigure medians, const char* unit, double margin) {
    PrintFloorRow(figure, medians, unit, Format("<= text floor + %g %s", margin, unit),
                  medians.skaldra <= medians.text + margin);
}

// A figure without a floor: its own value against an absolute limit.
inline void PrintAbsoluteRow(const std::string& figure, const std::string& value, const std::string& limit, bool met) {
    PrintRow(figure, value, "-", "-", "-", "-", limit + (met ? " met" : " MISSED"));
}

}  // namespace skaldra::bench
