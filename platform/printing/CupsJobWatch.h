#pragma once
// The program's own conversation with the CUPS scheduler. Qt hands a print job to CUPS and keeps
// CUPS's answer to itself, and libcups' default connection waits up to a minute at every request
// when the scheduler does not answer. Here every request goes over a connection of the program's
// own whose every wait ends at one deadline, on a worker thread while the windows keep painting;
// and the job that is checked is the one whose id CUPS gave this process. Qt's own questions, from
// its printer dialog, are asked only of a scheduler that has just answered, or of none.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>
#include <chrono>
#include <functional>

namespace skaldra::platform::cups {

using Deadline = std::chrono::steady_clock::time_point;
// Job options as CUPS names them ("media", "copies", "sides", ...).
using Options = QList<QPair<QByteArray, QByteArray>>;

// The queue a print goes to when none was chosen, and its own paper, as the scheduler tells them
// before the deadline.
struct DefaultQueue {
    bool answered = false;  // false: no answer in time; the cause is logged
    QString queue;          // "name" or "name/instance"; empty when there is no default queue
    QSizeF paperMm;         // the queue's default paper; empty when it is not known
};
DefaultQueue AskDefaultQueue(Deadline deadline);

// While it lives, libcups on this thread reaches no scheduler: every request fails at once, where
// the default connection would wait a minute on a scheduler that does not answer. Qt's own CUPS
// support, on the thread of the windows, then finds no queue.
class NoScheduler {
public:
    NoScheduler();
    ~NoScheduler();
    NoScheduler(const NoScheduler&) = delete;
    NoScheduler& operator=(const NoScheduler&) = delete;
};

// Hands a PDF to the queue as one job. True when CUPS gave the job an id, took the whole document
// and holds that job neither aborted nor cancelled, all before the deadline.
bool Submit(const QString& queue, const QString& title, const Options& options, const QByteArray& pdf,
            Deadline deadline);

// Runs work on a worker thread and returns when it is done. Meanwhile the windows are painted and
// timers run, but no input reaches them: the command that waits stays the one that runs.
void WhilePainting(const std::function<void()>& work);

}  // namespace skaldra::platform::cups
