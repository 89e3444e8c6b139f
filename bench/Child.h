#pragma once
// A program the meter starts in a fresh process, as a user starts it, and ends again.

#include <sys/types.h>

#include <string>

#include "Meter.h"

namespace skaldra::bench {

class Child {
public:
    // Starts the program with the meter's environment. Its standard output goes to the meter's
    // standard error, so the table stays clean, unless `keepOutput` asks for it to be kept.
    Child(const std::string& program, bool keepOutput = false);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The moment just before the program was spawned.
    Clock::time_point started() const { return started_; }
    // VmRSS from /proc/PID/status.
    double ResidentMiB() const;

    // Sends SIGTERM and reaps the process; its peak memory (ru_maxrss). Fails if it had ended.
    double Terminate();
    // Waits for the program to quit by itself and returns what it wrote; fails unless it ended cleanly.
    std::string WaitForExit();

private:
    double Reap(int expectedSignal);

    std::string program_;
    Clock::time_point started_;
    pid_t pid_ = 0;
    int output_ = -1;
};

}  // namespace skaldra::bench
