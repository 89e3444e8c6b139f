#include "platform/printing/SchedulerGate.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>
#include <optional>
#include <thread>
#include <vector>

#include "platform/printing/AnswerReader.h"
#include "platform/printing/PrintLog.h"

namespace skaldra::platform {
namespace {

using Clock = std::chrono::steady_clock;

// One of libcups' connections, passed on to the scheduler.
struct Pair {
    int client = -1;
    int scheduler = -1;
    QByteArray toScheduler;  // taken from the client, not yet passed on
    QByteArray toClient;
    // Since when the client has waited for an answer that is not whole yet: from its connection or
    // its question on, whatever part of the answer came meanwhile.
    std::optional<Clock::time_point> waiting;
    bool asking = false;     // a question went out whose answer is not whole yet
    bool askedHead = false;  // that question is a HEAD request, whose answer has no body
    AnswerReader answers;
    bool done = false;

    ~Pair() {
        if (client >= 0)
            close(client);
        if (scheduler >= 0)
            close(scheduler);
    }
};

// Moves what one side sent on to the other; false when the side is gone.
bool Take(int from, QByteArray& pending) {
    char buffer[64 * 1024];
    const ssize_t read = recv(from, buffer, sizeof buffer, MSG_DONTWAIT);
    if (read < 0)
        return errno == EAGAIN || errno == EINTR;
    pending.append(buffer, qsizetype(read));
    return read > 0;
}

// Reads the scheduler's bytes that just came, those from `from` on in toClient: the client waits
// no more once its answer is whole.
void Follow(Pair& pair, qsizetype from) {
    if (pair.answers.take(pair.toClient.constData() + from, pair.toClient.size() - from, pair.askedHead))
        pair.asking = false;
    // An answer the gate cannot read (after a switch to TLS) is waited for up to its first byte.
    if (!pair.asking || pair.answers.lost())
        pair.waiting.reset();
}

bool Give(int to, QByteArray& pending) {
    const ssize_t written = send(to, pending.constData(), size_t(pending.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (written < 0)
        return errno == EAGAIN || errno == EINTR;
    pending.remove(0, qsizetype(written));
    return true;
}

}  // namespace

struct SchedulerGate::Passage {
    std::chrono::milliseconds bound;
    QTemporaryDir folder;
    QByteArray path;
    http_addrlist_t* scheduler = nullptr;
    int listener = -1;
    int wake[2] = {-1, -1};
    std::thread thread;
    // Set by the gate's thread once the scheduler let a question wait the bound; read after it ends.
    bool stalled = false;

    void run();
    int connectScheduler() const {
        int fd = -1;
        return httpAddrConnect2(scheduler, &fd, int(bound.count()), nullptr) ? fd : -1;
    }
};

void SchedulerGate::Passage::run() {
    std::list<Pair> pairs;
    bool waitedTooLong = false;
    for (;;) {
        std::vector<pollfd> watched{{wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
        Clock::time_point next = Clock::time_point::max();
        for (Pair& pair : pairs) {
            watched.push_back({pair.client, short(pair.toClient.isEmpty() ? POLLIN : POLLOUT), 0});
            watched.push_back({pair.scheduler, short(pair.toScheduler.isEmpty() ? POLLIN : POLLOUT), 0});
            if (pair.waiting)
                next = std::min(next, *pair.waiting + bound);
        }
        const auto now = Clock::now();
        const int timeout =
            next == Clock::time_point::max()
                ? -1
                : int(std::max<qint64>(0,
                                       std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1));
        if (poll(watched.data(), nfds_t(watched.size()), timeout) < 0 && errno != EINTR)
            return;
        if (watched[0].revents)
            return;
        std::size_t at = 2;
        for (Pair& pair : pairs) {
            const short fromClient = watched[at++].revents;
            const short fromScheduler = watched[at++].revents;
            if (fromClient & POLLOUT)
                pair.done |= !Give(pair.client, pair.toClient);
            else if (fromClient & (POLLIN | POLLHUP | POLLERR)) {
                pair.done |= !Take(pair.client, pair.toScheduler);
                if (!pair.toScheduler.isEmpty() && (!pair.asking || pair.answers.lost())) {
                    if (!pair.asking)
                        pair.askedHead = pair.toScheduler.startsWith("HEAD ");
                    pair.asking = true;
                    if (!pair.waiting)
                        pair.waiting = Clock::now();
                }
            }
            if (fromScheduler & POLLOUT)
                pair.done |= !Give(pair.scheduler, pair.toScheduler);
            else if (fromScheduler & (POLLIN | POLLHUP | POLLERR)) {
                const qsizetype before = pair.toClient.size();
                pair.done |= !Take(pair.scheduler, pair.toClient);
                if (pair.toClient.size() > before)
                    Follow(pair, before);
            }
            if (pair.waiting && Clock::now() >= *pair.waiting + bound) {
                waitedTooLong = true;
                pair.done = true;
            }
        }
        for (Pair& pair : pairs)
            if (pair.done && !pair.toClient.isEmpty())
                Give(pair.client, pair.toClient);
        pairs.remove_if([](const Pair& pair) { return pair.done; });
        // A scheduler that let a question wait is asked nothing more: the gate takes no connection
        // at all, so that libcups' connect() is refused at once.
        if (waitedTooLong && !stalled) {
            stalled = true;
            unlink(path.constData());
            close(listener);
            listener = -1;
            pairs.clear();
        }
        // Last, so that the pairs above are those that were watched.
        if (listener >= 0 && (watched[1].revents & POLLIN)) {
            const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client >= 0) {
                const int scheduler = connectScheduler();
                if (scheduler < 0) {
                    close(client);
                } else {
                    fcntl(scheduler, F_SETFL, fcntl(scheduler, F_GETFL) | O_NONBLOCK);
                    pairs.emplace_back();
                    pairs.back().client = client;
                    pairs.back().scheduler = scheduler;
                    // libcups connects to ask at once.
                    pairs.back().waiting = Clock::now();
                }
            }
        }
    }
}

SchedulerGate::SchedulerGate(std::chrono::milliseconds bound) : passage_(std::make_unique<Passage>()) {
    Passage& p = *passage_;
    p.bound = bound;
    p.scheduler = httpAddrGetList(cupsServer(), AF_UNSPEC, QByteArray::number(ippPort()).constData());
    p.path = QFile::encodeName(p.folder.filePath(QStringLiteral("s")));
    sockaddr_un address{};
    address.sun_family = AF_LOCAL;
    if (!p.scheduler || !p.folder.isValid() || size_t(p.path.size()) >= sizeof address.sun_path ||
        pipe2(p.wake, O_CLOEXEC) != 0) {
        qCInfo(lcPrint, "no gate to the scheduler could be made: Qt's questions wait as long as libcups lets them");
        return;
    }
    std::memcpy(address.sun_path, p.path.constData(), size_t(p.path.size()));
    p.listener = socket(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (p.listener < 0 || bind(p.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(p.listener, 16) != 0) {
        qCInfo(lcPrint, "no gate to the scheduler could be made: %s", std::strerror(errno));
        return;
    }
    p.thread = std::thread([&p] { p.run(); });
    cupsSetServer(p.path.constData());
}

SchedulerGate::~SchedulerGate() {
    Passage& p = *passage_;
    if (p.thread.joinable()) {
        // Back to the scheduler that CUPS_SERVER or the client's settings name; this also closes
        // this thread's connection through the gate.
        cupsSetServer(nullptr);
        [[maybe_unused]] const ssize_t woken = write(p.wake[1], "x", 1);
        p.thread.join();
        if (p.stalled)
            qCInfo(lcPrint, "the scheduler let a question of Qt's wait %lld ms: it was asked nothing more",
                   static_cast<long long>(p.bound.count()));
    }
    for (int fd : {p.listener, p.wake[0], p.wake[1]})
        if (fd >= 0)
            close(fd);
    httpAddrFreeList(p.scheduler);
}

}  // namespace skaldra::platform
