#pragma once
// The table bench/run prints: one row per figure, Skaldra beside the floor where a floor exists.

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
    std::printf("| %-40s | %-32s | %-12s | %-6s | %-20s |\n", "figure", "Skaldra", "floor", "ratio", "target");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(34, '-').c_str(),
                std::string(14, '-').c_str(), std::string(8, '-').c_str(), std::string(22, '-').c_str());
    std::fflush(stdout);
}

template <class... Values>
std::string Format(const char* format, Values... values) {
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

inline void PrintRow(const std::string& figure, const std::string& skaldra, const std::string& floor,
                     const std::string& ratio, const std::string& target) {
    std::printf("| %-40s | %-32s | %-12s | %-6s | %-20s |\n", figure.c_str(), skaldra.c_str(), floor.c_str(),
                ratio.c_str(), target.c_str());
    std::fflush(stdout);
}

// A figure with a floor: the ratio of the medians against the target ratio.
inline void PrintRatioRow(const std::string& figure, double skaldra, double floor, const char* unit,
                          double targetRatio) {
    const double ratio = skaldra / floor;
    PrintRow(figure, Format("%.1f %s", skaldra, unit), Format("%.1f %s", floor, unit), Format("%.2f", ratio),
             Format("<= %.2fx %s", targetRatio, ratio <= targetRatio ? "met" : "MISSED"));
}

// A figure without a floor: its own value against an absolute limit.
inline void PrintAbsoluteRow(const std::string& figure, const std::string& value, const std::string& limit, bool met) {
    PrintRow(figure, value, "-", "-", limit + (met ? " met" : " MISSED"));
}

}  // namespace skaldra::bench
