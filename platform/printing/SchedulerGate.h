#pragma once
// Qt's printer dialog and QPrinter ask the scheduler on the windows' thread, through libcups'
// connection of that thread, which has no public way to set a timeout and waits up to a minute
// at every question, and without end for an answer whose body stops halfway (libcups 2.4). While
// a gate lives, that connection goes through a socket of the program's own that passes every byte
// on to the scheduler and ends any wait for a whole answer at the bound, however much of it came:
// once the scheduler has let a question wait that long, the gate closes that connection and turns
// every later one away at once, so that each of Qt's questions fails quickly instead. The windows
// do not paint while Qt waits; no wait lasts longer than the bound.

#include <chrono>
#include <memory>

namespace skaldra::platform {

class SchedulerGate {
public:
    // On the thread whose libcups questions it is to bound.
    explicit SchedulerGate(std::chrono::milliseconds bound);
    ~SchedulerGate();
    SchedulerGate(const SchedulerGate&) = delete;
    SchedulerGate& operator=(const SchedulerGate&) = delete;

private:
    struct Passage;
    std::unique_ptr<Passage> passage_;
};

}  // namespace skaldra::platform
