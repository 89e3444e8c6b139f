/*
 * Runs a program for the meter and measures its memory. The constructor spawns it and notes its
 * pid in the object and in the file-wide `running`, through which MeterFailed can kill it.
 * Terminate and WaitForExit both finish in Reap, which clears the two pids; the destructor kills
 * and collects a process that neither has reaped.
 */
#include "Child.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

extern char** environ;

namespace skaldra::bench {
namespace {

// The program the meter runs now, ended with the meter if it fails.
pid_t running = 0;

}  // namespace

void MeterFailed(const std::string& why) {
    // std::exit does not destroy local Child objects, so their destructors cannot end the program.
    if (running > 0)
        kill(running, SIGKILL);
    std::fprintf(stderr, "screen meter: %s\n", why.c_str());
    std::exit(1);
}

Child::Child(const std::string& program, bool keepOutput) : program_(program) {
    int out[2] = {-1, -1};
    if (keepOutput && pipe(out) != 0)
        MeterFailed(program + ": " + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (keepOutput) {
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
    } else {
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    }
    char* argv[] = {program_.data(), nullptr};
    started_ = Clock::now();
    const int spawned = posix_spawn(&pid_, program_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (keepOutput) {
        // While the meter held this write end, the read in WaitForExit would never reach end of
        // file.
        close(out[1]);
        output_ = out[0];
    }
    // posix_spawn returns its error number instead of setting errno.
    if (spawned != 0)
        MeterFailed(program + ": " + std::strerror(spawned));
    running = pid_;
}

Child::~Child() {
    if (output_ >= 0)
        close(output_);
    // Zero once Reap has run, so a pid the system may have reused is not signalled.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        running = 0;
    }
}

double Child::ResidentMiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    // A process that has ended but is not yet reaped has no VmRSS line and lands here.
    MeterFailed(program_ + ": no VmRSS in /proc/" + std::to_string(pid_) + "/status");
}

double Child::Terminate() {
    // Signalling an unreaped process that has already ended still succeeds; Reap notices from the
    // wait status.
    if (kill(pid_, SIGTERM) != 0)
        MeterFailed(program_ + ": " + std::strerror(errno));
    return Reap(SIGTERM);
}

std::string Child::WaitForExit() {
    std::string output;
    char buffer[256];
    // Drained before waiting, since a full pipe would block the program and it would never exit.
    // Needs keepOutput: otherwise the descriptor is -1 and the result stays empty.
    for (ssize_t got; (got = read(output_, buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    Reap(0);
    return output;
}

double Child::Reap(int expectedSignal) {
    int status = 0;
    rusage usage{};
    if (wait4(pid_, &status, 0, &usage) != pid_)
        MeterFailed(program_ + ": " + std::strerror(errno));
    // Cleared before the check, so that MeterFailed does not kill a pid already reaped.
    pid_ = running = 0;
    const bool asExpected = expectedSignal ? WIFSIGNALED(status) && WTERMSIG(status) == expectedSignal
                                           : WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!asExpected)
        MeterFailed(program_ + ": ended on its own or badly (wait status " + std::to_string(status) + ")");
    // Linux gives ru_maxrss in kilobytes: 51200 becomes 50 MiB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace skaldra::bench
