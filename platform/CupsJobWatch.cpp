#include "platform/CupsJobWatch.h"

#include <cups/cups.h>

#include <algorithm>

namespace skaldra::platform {
namespace {

// Hands each of the queue's jobs, current and finished, to visit.
template <class Visit>
void ForEachJob(const QByteArray& name, Visit&& visit) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i)
        visit(jobs[i]);
    cupsFreeJobs(count, jobs);
}

}  // namespace

std::optional<CupsJobWatch> CupsJobWatch::Start(const QString& queue, const QString& title) {
    // A queue may be named with an instance ("name/instance"); jobs go to the queue itself.
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = queue.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return std::nullopt;
    cupsFreeDests(1, dest);
    int newest = 0;
    ForEachJob(name, [&](const cups_job_t& job) { newest = std::max(newest, job.id); });
    return CupsJobWatch(name, title.toLocal8Bit(), newest);
}

bool CupsJobWatch::JobAccepted() const {
    bool accepted = false;
    ForEachJob(name_, [&](const cups_job_t& job) {
        if (job.id > newestJob_ && title_ == job.title && job.state != IPP_JSTATE_ABORTED &&
            job.state != IPP_JSTATE_CANCELED)
            accepted = true;
    });
    return accepted;
}

}  // namespace skaldra::platform
