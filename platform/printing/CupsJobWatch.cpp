#include "platform/printing/CupsJobWatch.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/printing/PrintLog.h"

namespace skaldra::platform::cups {
namespace {

using Clock = std::chrono::steady_clock;

// Called by libcups each time a wait on the scheduler has lasted a fifth of a second: it waits on
// while the deadline is ahead.
int KeepWaiting(http_t*, void* deadline) { return Clock::now() < *static_cast<const Deadline*>(deadline) ? 1 : 0; }

// A connection of the program's own to the scheduler that CUPS_SERVER or the client's settings
// name, every wait on it ending at the deadline.
class Connection {
public:
    explicit Connection(const Deadline& deadline) : deadline_(deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            qCInfo(lcPrint, "no time was left to ask the scheduler");
            return;
        }
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, int(left), nullptr);
        if (!http_) {
            qCInfo(lcPrint, "the scheduler at %s:%d took no connection within %lld ms: %s", cupsServer(), ippPort(),
                   static_cast<long long>(left), std::strerror(errno));
            return;
        }
        httpSetTimeout(http_, 0.2, &KeepWaiting, &deadline_);
    }
    ~Connection() {
        if (http_)
            httpClose(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return http_; }

    // Why the last request failed: the deadline, or what the scheduler said.
    const char* why() const {
        return Clock::now() >= deadline_ ? "the scheduler did not answer in time" : cupsLastErrorString();
    }

private:
    Deadline deadline_;
    http_t* http_ = nullptr;
};

// A queue may be named with an instance ("name/instance"); jobs go to the queue itself.
QByteArray QueueOf(const QString& queue) { return queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit(); }

// Creates a job on the queue and returns its id, or 0 when CUPS refuses it. Written out rather than
// left to cupsCreateJob, which looks the queue up again over libcups' default connection and its
// minute-long waits.
int CreateJob(const Connection& connection, const QByteArray& name, const QByteArray& title, int count,
              cups_option_t* options) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.constData());
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
    cupsEncodeOptions2(request, count, options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, options, IPP_TAG_JOB);
    const QByteArray resource = "/printers/" + name;
    ipp_t* response = cupsDoRequest(connection.http(), request, resource.constData());  // takes the request
    if (!response) {
        qCInfo(lcPrint, "queue %s: no new job: %s", name.constData(), connection.why());
        return 0;
    }
    int job = 0;
    if (ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING) {
        if (ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER))
            job = ippGetInteger(id, 0);
        if (job <= 0)
            qCInfo(lcPrint, "queue %s: the new job has no id", name.constData());
    } else {
        qCInfo(lcPrint, "queue %s refused the job: %s", name.constData(), connection.why());
    }
    ippDelete(response);
    return job;
}

}  // namespace

bool Answers(Deadline deadline) {
    Connection connection(deadline);
    if (!connection.http())
        return false;
    // Any answer will do, "there is no default queue" among them.
    ipp_t* response = cupsDoRequest(connection.http(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    if (!response)
        return false;
    ippDelete(response);
    return Clock::now() < deadline;
}

// A path that always exists and is never a socket: a connection to it is refused at once.
NoScheduler::NoScheduler() { cupsSetServer("/dev/null"); }

// Back to the scheduler that CUPS_SERVER or the client's settings name.
NoScheduler::~NoScheduler() { cupsSetServer(nullptr); }

bool QueueExists(const QString& queue, Deadline deadline) {
    Connection connection(deadline);
    if (!connection.http())
        return false;
    const QByteArray name = QueueOf(queue);
    const QByteArray instance = queue.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(connection.http(), name.isEmpty() ? nullptr : name.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) {
        qCInfo(lcPrint, "no queue %s: %s", name.isEmpty() ? "by default" : name.constData(), connection.why());
        return false;
    }
    cupsFreeDests(1, dest);
    if (Clock::now() >= deadline) {
        qCInfo(lcPrint, "the scheduler did not answer in time");
        return false;
    }
    return true;
}

bool Submit(const QString& queue, const QString& title, const Options& options, const QByteArray& pdf,
            Deadline deadline) {
    Connection connection(deadline);
    http_t* http = connection.http();
    if (!http)
        return false;
    const QByteArray name = QueueOf(queue);
    const QByteArray jobTitle = title.toUtf8();
    int count = 0;
    cups_option_t* list = nullptr;
    for (const auto& [option, value] : options)
        count = cupsAddOption(option.constData(), value.constData(), count, &list);
    const int job = CreateJob(connection, name, jobTitle, count, list);
    cupsFreeOptions(count, list);
    if (job <= 0)
        return false;

    bool sent = cupsStartDocument(http, name.constData(), job, jobTitle.constData(), CUPS_FORMAT_PDF, 1) ==
                HTTP_STATUS_CONTINUE;
    constexpr qsizetype kChunk = 64 * 1024;
    for (qsizetype at = 0; sent && at < pdf.size(); at += kChunk) {
        const size_t length = size_t(std::min(kChunk, pdf.size() - at));
        sent = cupsWriteRequestData(http, pdf.constData() + at, length) == HTTP_STATUS_CONTINUE;
    }
    if (!sent)
        qCInfo(lcPrint, "queue %s, job %d: the document was not sent whole: %s", name.constData(), job,
               connection.why());
    // A queue that ignores an option it lacks (no duplex unit, say) still takes the job.
    if (cupsFinishDocument(http, name.constData()) > IPP_STATUS_OK_CONFLICTING) {
        qCInfo(lcPrint, "queue %s, job %d: the document was not taken: %s", name.constData(), job, connection.why());
        sent = false;
    }
    if (!sent) {
        // A job that lacks its document must not come out later as a blank or a cut page.
        Connection again(Clock::now() + std::chrono::seconds(1));
        if (again.http())
            cupsCancelJob2(again.http(), name.constData(), job, 0);
        return false;
    }

    // The job this process created, by its id: a job of another user with the same title says
    // nothing about this one.
    bool alive = true;
    cups_job_t* jobs = nullptr;
    const int listed = cupsGetJobs2(http, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < listed; ++i) {
        if (jobs[i].id == job)
            alive = jobs[i].state != IPP_JSTATE_ABORTED && jobs[i].state != IPP_JSTATE_CANCELED;
    }
    cupsFreeJobs(listed, jobs);
    if (!alive)
        qCInfo(lcPrint, "queue %s, job %d: the scheduler stopped the job", name.constData(), job);
    return alive;
}

namespace {

// Keeps every window open while a command waits: the window manager's close button is no user
// input to the event loop, and the command still needs its window when the wait ends.
class NoWindowCloses : public QObject {
public:
    NoWindowCloses() { qApp->installEventFilter(this); }
    ~NoWindowCloses() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }
};

}  // namespace

void WhilePainting(const std::function<void()>& work) {
    const NoWindowCloses keepOpen;
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
}

}  // namespace skaldra::platform::cups
