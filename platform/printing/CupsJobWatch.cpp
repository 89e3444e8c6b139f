#include "platform/printing/CupsJobWatch.h"

#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

// libcups keeps to itself why a connection failed (errno comes back as EBADF). A scheduler on a
// local socket is asked once more with a plain connect(), which says why; the usual causes are a
// socket that is not there and one that nothing listens on.
QString WhyNoConnection(const char* server) {
    if (server[0] != '/')
        return QString::fromUtf8(cupsLastErrorString());
    sockaddr_un address{};
    address.sun_family = AF_LOCAL;
    std::strncpy(address.sun_path, server, sizeof address.sun_path - 1);
    const int probe = socket(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    errno = 0;
    const bool connected = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const int cause = errno;
    if (probe >= 0)
        close(probe);
    return connected ? QStringLiteral("it took one only now") : QString::fromLocal8Bit(std::strerror(cause));
}

qint64 MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

// A connection of the program's own to the scheduler that CUPS_SERVER or the client's settings
// name, every wait on it ending at the deadline.
class Connection {
public:
    explicit Connection(const Deadline& deadline) : deadline_(deadline), opened_(Clock::now()) {
        const qint64 left = MsBetween(opened_, deadline);
        if (left <= 0) {
            qCInfo(lcPrint, "no time was left to ask the scheduler");
            return;
        }
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, int(left), nullptr);
        if (!http_) {
            const QString why = Clock::now() >= deadline ? QStringLiteral("timed out after %1 ms").arg(left)
                                                         : WhyNoConnection(cupsServer());
            qCInfo(lcPrint, "the scheduler at %s took no connection: %s", cupsServer(), qPrintable(why));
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
    QByteArray why() const {
        if (Clock::now() >= deadline_)
            return QByteArray("the scheduler did not answer within ") +
                   QByteArray::number(MsBetween(opened_, deadline_)) + " ms";
        return cupsLastErrorString();
    }

private:
    Deadline deadline_;
    Clock::time_point opened_;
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
        qCInfo(lcPrint, "queue %s: no new job: %s", name.constData(), connection.why().constData());
        return 0;
    }
    int job = 0;
    if (ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING) {
        if (ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER))
            job = ippGetInteger(id, 0);
        if (job <= 0)
            qCInfo(lcPrint, "queue %s: the new job has no id", name.constData());
    } else {
        qCInfo(lcPrint, "queue %s refused the job: %s", name.constData(), connection.why().constData());
    }
    ippDelete(response);
    return job;
}

}  // namespace

DefaultQueue AskDefaultQueue(Deadline deadline) {
    DefaultQueue found;
    Connection connection(deadline);
    if (!connection.http())
        return found;
    // The user's own default (LPDEST, PRINTER, lpoptions) before the scheduler's, as lp finds it.
    cups_dest_t* dest = cupsGetNamedDest(connection.http(), nullptr, nullptr);
    if (!dest) {
        // "There is no default queue" is an answer too.
        found.answered = Clock::now() < deadline && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
        qCInfo(lcPrint, "no queue by default: %s", found.answered ? "none is set up" : connection.why().constData());
        return found;
    }
    found.queue = QString::fromLocal8Bit(dest->name);
    if (dest->instance)
        found.queue += QLatin1Char('/') + QString::fromLocal8Bit(dest->instance);
    const QByteArray name = dest->name;
    cupsFreeDests(1, dest);

    // Its own paper, which Qt would not give: it starts every printer on A4.
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    const char* const wanted[] = {"media-col-default", "media-default"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    ipp_t* response = cupsDoRequest(connection.http(), request, "/");
    if (!response || Clock::now() >= deadline) {
        qCInfo(lcPrint, "queue %s: its paper is not known: %s", name.constData(), connection.why().constData());
        ippDelete(response);
        return found;
    }
    // The size itself first: a queue with a driver of its own may name its paper with no keyword.
    ipp_attribute_t* collection = ippFindAttribute(response, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
    ipp_attribute_t* size =
        collection ? ippFindAttribute(ippGetCollection(collection, 0), "media-size", IPP_TAG_BEGIN_COLLECTION)
                   : nullptr;
    ipp_t* dimensions = size ? ippGetCollection(size, 0) : nullptr;
    ipp_attribute_t* width = dimensions ? ippFindAttribute(dimensions, "x-dimension", IPP_TAG_INTEGER) : nullptr;
    ipp_attribute_t* length = dimensions ? ippFindAttribute(dimensions, "y-dimension", IPP_TAG_INTEGER) : nullptr;
    if (width && length && ippGetInteger(width, 0) > 0 && ippGetInteger(length, 0) > 0)
        found.paperMm = QSizeF(ippGetInteger(width, 0) / 100.0, ippGetInteger(length, 0) / 100.0);
    else if (ipp_attribute_t* media = ippFindAttribute(response, "media-default", IPP_TAG_ZERO)) {
        const char* keyword = ippGetString(media, 0, nullptr);
        const pwg_media_t* paper = keyword ? pwgMediaForPWG(keyword) : nullptr;
        if (!paper && keyword)
            paper = pwgMediaForLegacy(keyword);
        if (paper)
            found.paperMm = QSizeF(paper->width / 100.0, paper->length / 100.0);
    }
    ippDelete(response);
    found.answered = true;
    return found;
}

// A path that always exists and is never a socket: a connection to it is refused at once.
NoScheduler::NoScheduler() { cupsSetServer("/dev/null"); }

// Back to the scheduler that CUPS_SERVER or the client's settings name.
NoScheduler::~NoScheduler() { cupsSetServer(nullptr); }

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
               connection.why().constData());
    // A queue that ignores an option it lacks (no duplex unit, say) still takes the job.
    if (cupsFinishDocument(http, name.constData()) > IPP_STATUS_OK_CONFLICTING) {
        qCInfo(lcPrint, "queue %s, job %d: the document was not taken: %s", name.constData(), job,
               connection.why().constData());
        sent = false;
    }
    if (!sent) {
        // A job that lacks its document must not come out later as a blank or a cut page.
        Connection again(Clock::now() + std::chrono::seconds(1));
        if (!again.http() || cupsCancelJob2(again.http(), name.constData(), job, 0) > IPP_STATUS_OK_CONFLICTING)
            qCInfo(lcPrint, "queue %s, job %d: the job could not be cancelled: %s", name.constData(), job,
                   again.http() ? again.why().constData() : "no connection");
        return false;
    }

    // The job this process created, by its id: a job of another user with the same title says
    // nothing about this one.
    bool alive = true;
    cups_job_t* jobs = nullptr;
    const int listed = cupsGetJobs2(http, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
    if (listed < 0)
        qCInfo(lcPrint, "queue %s, job %d: taken, but its state is not known: %s", name.constData(), job,
               connection.why().constData());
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
