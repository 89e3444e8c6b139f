#include "platform/CupsJobWatch.h"

#include <cups/cups.h>

#include <QLibrary>
#include <algorithm>

namespace skaldra::platform {
namespace {

// libcups is opened on the first print, not linked: start-up then pays nothing for it, and by the
// time anything prints Qt's own printing support has loaded it already.
struct Cups {
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsGetJobs2) getJobs = nullptr;
    decltype(&::cupsFreeJobs) freeJobs = nullptr;

    bool loaded() const { return getNamedDest && freeDests && getJobs && freeJobs; }
};

const Cups& Library() {
    static const Cups cups = [] {
        QLibrary library(QStringLiteral("cups"), 2);
        Cups resolved;
        if (!library.load())
            return resolved;
        resolved.getNamedDest = reinterpret_cast<decltype(&::cupsGetNamedDest)>(library.resolve("cupsGetNamedDest"));
        resolved.freeDests = reinterpret_cast<decltype(&::cupsFreeDests)>(library.resolve("cupsFreeDests"));
        resolved.getJobs = reinterpret_cast<decltype(&::cupsGetJobs2)>(library.resolve("cupsGetJobs2"));
        resolved.freeJobs = reinterpret_cast<decltype(&::cupsFreeJobs)>(library.resolve("cupsFreeJobs"));
        return resolved;
    }();
    return cups;
}

// Hands each of the queue's jobs, current and finished, to visit.
template <class Visit>
void ForEachJob(const Cups& cups, const QByteArray& name, Visit&& visit) {
    cups_job_t* jobs = nullptr;
    const int count = cups.getJobs(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i)
        visit(jobs[i]);
    cups.freeJobs(count, jobs);
}

}  // namespace

std::optional<CupsJobWatch> CupsJobWatch::Start(const QString& queue, const QString& title) {
    const Cups& cups = Library();
    if (!cups.loaded())
        return std::nullopt;
    // A queue may be named with an instance ("name/instance"); jobs go to the queue itself.
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = queue.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t* dest =
        cups.getNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return std::nullopt;
    cups.freeDests(1, dest);
    int newest = 0;
    ForEachJob(cups, name, [&](const cups_job_t& job) { newest = std::max(newest, job.id); });
    return CupsJobWatch(name, title.toLocal8Bit(), newest);
}

bool CupsJobWatch::JobAccepted() const {
    bool accepted = false;
    ForEachJob(Library(), name_, [&](const cups_job_t& job) {
        if (job.id > newestJob_ && title_ == job.title && job.state != IPP_JSTATE_ABORTED &&
            job.state != IPP_JSTATE_CANCELED)
            accepted = true;
    });
    return accepted;
}

}  // namespace skaldra::platform
