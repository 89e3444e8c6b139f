#pragma once
// Pearson's chi-square test of observed counts against the probabilities a fair draw gives them.

#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace skaldra::test {

// Q(a, x), the regularised upper incomplete gamma function: the series for P below a + 1,
// Lentz's continued fraction for Q above (Numerical Recipes, 6.2).
inline double UpperIncompleteGamma(double a, double x) {
    if (x <= 0.0)
        return 1.0;
    constexpr double kEpsilon = 1e-15;
    constexpr double kTiny = 1e-300;
    const double front = std::exp(-x + a * std::log(x) - std::lgamma(a));
    if (x < a + 1.0) {
        double term = 1.0 / a;
        double sum = term;
        for (double n = a + 1.0; std::abs(term) > std::abs(sum) * kEpsilon; n += 1.0) {
            term *= x / n;
            sum += term;
        }
        return 1.0 - sum * front;
    }
    double b = x + 1.0 - a;
    double c = 1.0 / kTiny;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i < 10000; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::abs(d) < kTiny)
            d = kTiny;
        c = b + an / c;
        if (std::abs(c) < kTiny)
            c = kTiny;
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        if (std::abs(step - 1.0) < kEpsilon)
            break;
    }
    return front * h;
}

// The chance that a chi-square variable with df degrees of freedom reaches x.
inline double ChiSquareTail(double x, int df) { return UpperIncompleteGamma(df / 2.0, x / 2.0); }

// The value that a chi-square variable with df degrees of freedom exceeds with chance alpha,
// found by bisection on the tail, which falls steadily with x.
inline double ChiSquareCritical(double alpha, int df) {
    double low = 0.0;
    double high = df + 10.0;
    while (ChiSquareTail(high, df) > alpha)
        high *= 2.0;
    for (int i = 0; i < 200 && high - low > 1e-9 * high; ++i) {
        const double middle = (low + high) / 2.0;
        (ChiSquareTail(middle, df) > alpha ? low : high) = middle;
    }
    return (low + high) / 2.0;
}

struct ChiSquareResult {
    double statistic;
    int degreesOfFreedom;
    double tail;  // the chance of a statistic at least this large from a fair draw
};

// observed[i] counts the outcomes of kind i; probability[i] is its chance in a fair draw.
inline ChiSquareResult ChiSquare(const std::vector<std::int64_t>& observed, const std::vector<double>& probability) {
    const double total = static_cast<double>(std::accumulate(observed.begin(), observed.end(), std::int64_t{0}));
    double statistic = 0.0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double expected = total * probability[i];
        const double difference = static_cast<double>(observed[i]) - expected;
        statistic += difference * difference / expected;
    }
    const int df = static_cast<int>(observed.size()) - 1;
    return {statistic, df, ChiSquareTail(statistic, df)};
}

}  // namespace skaldra::test
