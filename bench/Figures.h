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

// The median of the samples with the least and the greatest, the spread every screen figure shows.
struct Spread {
    double median;
    double least;
    double greatest;
};

inline Spread SpreadOf(const std::vector<double>& samples) {
    if (samples.empty())
        return {NAN, NAN, NAN};
    const auto [least, greatest] = std::minmax_element(samples.begin(), samples.end());
    return {Median(samples), *least, *greatest};
}

// The columns' widths: wide enough for a median with its least and greatest in brackets.
constexpr int kFigureWidth = 58;
constexpr int kValueWidth = 34;
constexpr int kBesideWidth = 22;
constexpr int kRatioWidth = 17;
constexpr int kTargetWidth = 34;

// One row: Skaldra's figure, and beside it the figure of a floor (or of another build) with the
// ratio between them, then the target. A row with no floor shows "-" there.
inline void PrintRow(const std::string& figure, const std::string& skaldra, const std::string& beside,
                     const std::string& besideValue, const std::string& ratio, const std::string& target) {
    std::printf("| %-*s | %-*s | %-*s | %-*s | %-*s | %-*s |\n", kFigureWidth, figure.c_str(), kValueWidth,
                skaldra.c_str(), kBesideWidth, beside.c_str(), kValueWidth, besideValue.c_str(), kRatioWidth,
                ratio.c_str(), kTargetWidth, target.c_str());
    std::fflush(stdout);
}

inline void PrintHeader() {
    PrintRow("figure", "Skaldra", "beside", "its figure", "ratio", "target");
    const auto rule = [](int width) { return std::string(static_cast<std::size_t>(width) + 2, '-'); };
    std::printf("|%s|%s|%s|%s|%s|%s|\n", rule(kFigureWidth).c_str(), rule(kValueWidth).c_str(),
                rule(kBesideWidth).c_str(), rule(kValueWidth).c_str(), rule(kRatioWidth).c_str(),
                rule(kTargetWidth).c_str());
    std::fflush(stdout);
}

template <class... Values>
std::string Format(const char* format, Values... values) {
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// "86.1 ms (79.4-95.0)": the median, then the least and the greatest in brackets.
inline std::string FormatSpread(Spread spread, const char* unit, int decimals = 1) {
    return Format("%.*f%s%s (%.*f-%.*f)", decimals, spread.median, *unit ? " " : "", unit, decimals, spread.least,
                  decimals, spread.greatest);
}

inline std::string Verdict(const std::string& target, bool met) { return target + (met ? " met" : " MISSED"); }

// The floors' names as the rows show them.
inline constexpr const char* kSameWorkFloor = "same-work floor";
inline constexpr const char* kTextFloor = "text floor";
inline constexpr const char* kEmptyFloor = "empty window";

}  // namespace skaldra::bench
