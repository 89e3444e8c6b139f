#pragma once
// What every part of the screen meter shares: its clock, and how it gives up.

#include <chrono>
#include <string>

namespace skaldra::bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Ends the program the meter started, if one runs, and the meter with a line on standard error
// and exit status 1: a figure it cannot trust is no figure.
[[noreturn]] void MeterFailed(const std::string& why);

}  // namespace skaldra::bench
