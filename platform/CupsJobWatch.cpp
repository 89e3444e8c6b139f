#include "platform/CupsJobWatch.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLibrary>
#include <algorithm>
#include <atomic>
#include <thread>

namespace skaldra::platform::cups {
namespace {

using Clock = std::chrono::steady_clock;

// libcups is opened on the first print, not linked: start-up then pays nothing for it, and by the
// time anything prints Qt's own printing support has loaded it already.
struct Cups {
    decltype(&::httpConnect2) connect = nullptr;
    decltype(&::httpSetTimeout) setTimeout = nullptr;
    decltype(&::httpClose) close = nullptr;
    decltype(&::cupsServer) server = nullptr;
    decltype(&::ippPort) port = nullptr;
    decltype(&::cupsEncryption) encryption = nullptr;
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsAddOption) addOption = nullptr;
    decltype(&::cupsFreeOptions) freeOptions = nullptr;
    decltype(&::ippNewRequest) newRequest = nullptr;
    decltype(&::httpAssembleURIf) assembleUri = nullptr;
    decltype(&::ippAddString) addString = nullptr;
    decltype(&::cupsEncodeOptions2) encodeOptions = nullptr;
    decltype(&::cupsUser) user = nullptr;
    decltype(&::cupsDoRequest) doRequest = nullptr;
    decltype(&::ippFindAttribute) findAttribute = nullptr;
    decltype(&::ippGetInteger) getInteger = nullptr;
    decltype(&::ippGetStatusCode) statusCode = nullptr;
    decltype(&::ippDelete) deleteIpp = nullptr;
    decltype(&::cupsStartDocument) startDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsFinishDocument) finishDocument = nullptr;
    decltype(&::cupsCancelJob2) cancelJob = nullptr;
    decltype(&::cupsGetJobs2) getJobs = nullptr;
    decltype(&::cupsFreeJobs) freeJobs = nullptr;
    bool loaded = false;
};

const Cups& Library() {
    static const Cups cups = [] {
        QLibrary library(QStringLiteral("cups"), 2);
        Cups c;
        if (!library.load())
            return c;
        bool all = true;
        auto resolve = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            all = all && function;
        };
        resolve(c.connect, "httpConnect2");
        resolve(c.setTimeout, "httpSetTimeout");
        resolve(c.close, "httpClose");
        resolve(c.server, "cupsServer");
        resolve(c.port, "ippPort");
        resolve(c.encryption, "cupsEncryption");
        resolve(c.getNamedDest, "cupsGetNamedDest");
        resolve(c.freeDests, "cupsFreeDests");
        resolve(c.addOption, "cupsAddOption");
        resolve(c.freeOptions, "cupsFreeOptions");
        resolve(c.newRequest, "ippNewRequest");
        resolve(c.assembleUri, "httpAssembleURIf");
        resolve(c.addString, "ippAddString");
        resolve(c.encodeOptions, "cupsEncodeOptions2");
        resolve(c.user, "cupsUser");
        resolve(c.doRequest, "cupsDoRequest");
        resolve(c.findAttribute, "ippFindAttribute");
        resolve(c.getInteger, "ippGetInteger");
        resolve(c.statusCode, "ippGetStatusCode");
        resolve(c.deleteIpp, "ippDelete");
        resolve(c.startDocument, "cupsStartDocument");
        resolve(c.writeRequestData, "cupsWriteRequestData");
        resolve(c.finishDocument, "cupsFinishDocument");
        resolve(c.cancelJob, "cupsCancelJob2");
        resolve(c.getJobs, "cupsGetJobs2");
        resolve(c.freeJobs, "cupsFreeJobs");
        c.loaded = all;
        return c;
    }();
    return cups;
}

// Called by libcups each time a wait on the scheduler has lasted a fifth of a second: it waits on
// while the deadline is ahead.
int KeepWaiting(http_t*, void* deadline) { return Clock::now() < *static_cast<const Deadline*>(deadline) ? 1 : 0; }

// A connection of the program's own to the scheduler that CUPS_SERVER or the client's settings
// name, every wait on it ending at the deadline.
class Connection {
public:
    Connection(const Cups& cups, const Deadline& deadline) : cups_(cups), deadline_(deadline) {
        if (!cups.loaded)
            return;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return;
        http_ = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1, int(left), nullptr);
        if (http_)
            cups.setTimeout(http_, 0.2, &KeepWaiting, &deadline_);
    }
    ~Connection() {
        if (http_)
            cups_.close(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return http_; }

private:
    const Cups& cups_;
    Deadline deadline_;
    http_t* http_ = nullptr;
};

// A queue may be named with an instance ("name/instance"); jobs go to the queue itself.
QByteArray QueueOf(const QString& queue) { return queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit(); }

// Creates a job on the queue and returns its id, or 0 when CUPS refuses it. Written out rather than
// left to cupsCreateJob, which looks the queue up again over libcups' default connection and its
// minute-long waits.
int CreateJob(const Cups& cups, http_t* http, const QByteArray& name, const QByteArray& title, int count,
              cups_option_t* options) {
    char uri[HTTP_MAX_URI];
    cups.assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.port(), "/printers/%s",
                     name.constData());
    ipp_t* request = cups.newRequest(IPP_OP_CREATE_JOB);
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.user());
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
    cups.encodeOptions(request, count, options, IPP_TAG_OPERATION);
    cups.encodeOptions(request, count, options, IPP_TAG_JOB);
    const QByteArray resource = "/printers/" + name;
    ipp_t* response = cups.doRequest(http, request, resource.constData());  // takes the request
    if (!response)
        return 0;
    int job = 0;
    if (cups.statusCode(response) <= IPP_STATUS_OK_CONFLICTING) {
        if (ipp_attribute_t* id = cups.findAttribute(response, "job-id", IPP_TAG_INTEGER))
            job = cups.getInteger(id, 0);
    }
    cups.deleteIpp(response);
    return job;
}

}  // namespace

bool QueueExists(const QString& queue, Deadline deadline) {
    const Cups& cups = Library();
    Connection connection(cups, deadline);
    if (!connection.http())
        return false;
    const QByteArray name = QueueOf(queue);
    const QByteArray instance = queue.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t* dest = cups.getNamedDest(connection.http(), name.isEmpty() ? nullptr : name.constData(),
                                          instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return false;
    cups.freeDests(1, dest);
    return Clock::now() < deadline;
}

bool Submit(const QString& queue, const QString& title, const Options& options, const QByteArray& pdf,
            Deadline deadline) {
    const Cups& cups = Library();
    Connection connection(cups, deadline);
    http_t* http = connection.http();
    if (!http)
        return false;
    const QByteArray name = QueueOf(queue);
    const QByteArray jobTitle = title.toUtf8();
    int count = 0;
    cups_option_t* list = nullptr;
    for (const auto& [option, value] : options)
        count = cups.addOption(option.constData(), value.constData(), count, &list);
    const int job = CreateJob(cups, http, name, jobTitle, count, list);
    cups.freeOptions(count, list);
    if (job <= 0)
        return false;

    bool sent = cups.startDocument(http, name.constData(), job, jobTitle.constData(), CUPS_FORMAT_PDF, 1) ==
                HTTP_STATUS_CONTINUE;
    constexpr qsizetype kChunk = 64 * 1024;
    for (qsizetype at = 0; sent && at < pdf.size(); at += kChunk) {
        const size_t length = size_t(std::min(kChunk, pdf.size() - at));
        sent = cups.writeRequestData(http, pdf.constData() + at, length) == HTTP_STATUS_CONTINUE;
    }
    // A queue that ignores an option it lacks (no duplex unit, say) still takes the job.
    sent = cups.finishDocument(http, name.constData()) <= IPP_STATUS_OK_CONFLICTING && sent;
    if (!sent) {
        // A job that lacks its document must not come out later as a blank or a cut page.
        Connection again(cups, Clock::now() + std::chrono::seconds(1));
        if (again.http())
            cups.cancelJob(again.http(), name.constData(), job, 0);
        return false;
    }

    // The job this process created, by its id: a job of another user with the same title says
    // nothing about this one.
    bool alive = true;
    cups_job_t* jobs = nullptr;
    const int listed = cups.getJobs(http, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < listed; ++i) {
        if (jobs[i].id == job)
            alive = jobs[i].state != IPP_JSTATE_ABORTED && jobs[i].state != IPP_JSTATE_CANCELED;
    }
    cups.freeJobs(listed, jobs);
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
