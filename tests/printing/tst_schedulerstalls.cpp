// The scheduler that answers a few connections and then stalls: a proxy in front of the real one
// passes the first N connections on and then takes every further one and never answers, for N
// from none to more than Printer SetUp and Print make; or passes the first N answers whole, then
// part of the next one and nothing more, for every answer they get. Whatever N, no command leaves
// the windows' thread without its events for longer than the scheduler bound, and Print ends in
// its page or its one message.

#include <cups/cups.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/QtServices.h"
#include "support/ExpectedTexts.h"
#include "support/MessageBoxAnswerer.h"
#include "support/PrinterDialogAnswerer.h"
#include "ui/Application.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Report1.h"
#include "ui/windows/Windows.h"

using namespace skaldra;

namespace {

constexpr auto kBound = std::chrono::milliseconds(500);
// What a command may take beyond the bound: drawing the page, building the dialog, and libcups'
// own wait of 1 s for the scheduler's go-ahead, which no timeout of the program's shortens.
constexpr qint64 kSlackMs = 1500;

int ListenOn(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_LOCAL;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    const int fd = socket(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 64) != 0)
        return -1;
    return fd;
}

int ConnectTo(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_LOCAL;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    const int fd = socket(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}

// Where the scheduler stalls: at a connection, which it takes and never reads from; or within an
// answer, after its status line, or after its headers and the first bytes of its body.
enum class StallsAt { Connection, StatusLine, Body };

// The number of bytes an answer's body holds, as its headers give it; an answer with no length runs
// to the end of its connection.
qint64 BodyLength(const QByteArray& headers) {
    for (const QByteArray& line : headers.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            return line.mid(colon + 1).trimmed().toLongLong();
    }
    return std::numeric_limits<qint64>::max();
}

// Passes the scheduler's first connections, or its first answers, on byte for byte, and then
// stalls: it takes every later connection and never reads from it, or passes part of the next
// answer and nothing more on any connection.
class StallingProxy {
public:
    StallingProxy(const QByteArray& scheduler, int passed, StallsAt at)
        : scheduler_(scheduler), passed_(passed), at_(at) {
        path_ = QFile::encodeName(folder_.filePath(QStringLiteral("cups.sock")));
        listener_ = ListenOn(path_);
        if (listener_ >= 0)
            accepting_ = std::thread([this] { accept(); });
    }
    ~StallingProxy() {
        done_ = true;
        shutdown(listener_, SHUT_RDWR);
        if (accepting_.joinable())
            accepting_.join();
        for (std::thread& pump : pumps_)
            pump.join();
        for (int fd : held_)
            close(fd);
        close(listener_);
    }

    QByteArray path() const { return listener_ >= 0 ? path_ : QByteArray(); }
    int connections() const { return connections_; }
    int answers() const { return answers_; }

private:
    void accept() {
        while (!done_) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            const bool held = at_ == StallsAt::Connection ? connections_ >= passed_ : stalled_.load();
            ++connections_;
            if (held) {
                held_.push_back(client);
                continue;
            }
            const int scheduler = ConnectTo(scheduler_);
            pumps_.emplace_back([this, client, scheduler] { pump(client, scheduler); });
        }
    }

    // How many of the scheduler's bytes not yet passed on may reach the client now. Left: what
    // remains of the body of the answer being passed.
    qsizetype passable(const QByteArray& pending, qint64& left) {
        if (at_ == StallsAt::Connection)
            return pending.size();
        qsizetype at = 0;
        std::lock_guard lock(answering_);
        while (at < pending.size() && !stalled_) {
            if (left > 0) {
                const qsizetype part = qsizetype(std::min<qint64>(left, pending.size() - at));
                at += part;
                left -= part;
                continue;
            }
            const qsizetype blank = pending.indexOf("\r\n\r\n", at);
            if (blank < 0)
                break;
            const qsizetype body = blank + 4;
            const QByteArray headers = pending.mid(at, body - at);
            // "100 Continue" comes before the answer itself.
            if (headers.startsWith("HTTP/1.1 1")) {
                at = body;
                continue;
            }
            if (answers_ < passed_) {
                ++answers_;
                left = BodyLength(headers);
                at = body;
                continue;
            }
            const qsizetype cut = at_ == StallsAt::StatusLine ? at + headers.indexOf("\r\n") + 2 : body + 8;
            if (cut > pending.size())
                break;
            ++answers_;
            stalled_ = true;
            return cut;
        }
        return at;
    }

    void pump(int client, int scheduler) {
        pollfd both[] = {{client, POLLIN, 0}, {scheduler, POLLIN, 0}};
        char buffer[64 * 1024];
        QByteArray pending;
        qint64 left = 0;
        while (!done_ && scheduler >= 0 && poll(both, 2, 100) >= 0) {
            bool open = true;
            if (both[0].revents) {
                // A scheduler that stalled reads nothing more.
                const ssize_t read = recv(client, buffer, sizeof buffer, 0);
                open = read > 0 && (stalled_ || send(scheduler, buffer, size_t(read), MSG_NOSIGNAL) == read);
            }
            if (open && both[1].revents) {
                const ssize_t read = recv(scheduler, buffer, sizeof buffer, 0);
                if (read <= 0) {
                    // Closed: what was held back stays so, and the client waits on.
                    both[1].fd = -1;
                    open = pending.isEmpty();
                } else {
                    pending.append(buffer, qsizetype(read));
                }
                const qsizetype passed = passable(pending, left);
                open =
                    open && (passed == 0 || send(client, pending.constData(), size_t(passed), MSG_NOSIGNAL) == passed);
                pending.remove(0, passed);
            }
            if (!open)
                break;
        }
        close(client);
        if (scheduler >= 0)
            close(scheduler);
    }

    QTemporaryDir folder_;
    QByteArray scheduler_;
    QByteArray path_;
    int passed_;
    StallsAt at_;
    int listener_ = -1;
    std::atomic<bool> done_{false};
    std::atomic<int> connections_{0};
    std::thread accepting_;
    std::vector<std::thread> pumps_;
    std::vector<int> held_;
    std::mutex answering_;  // one pump at a time counts and cuts the answers
    std::atomic<int> answers_{0};
    std::atomic<bool> stalled_{false};
};

// The longest time the windows' thread went without turning its event loop, measured by a timer
// that should fire every 10 ms.
class FreezeMeter : public QObject {
public:
    FreezeMeter() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { longest_ = std::max(longest_, clock_.restart()); });
        clock_.start();
        timer_.start();
    }
    qint64 longestMs() {
        longest_ = std::max(longest_, clock_.elapsed());
        return longest_;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

}  // namespace

Q_DECLARE_METATYPE(StallsAt)

class TestSchedulerStalls : public QObject {
    Q_OBJECT

    QByteArray scheduler_;

private slots:
    void initTestCase() {
        ui::ConfigureApplication(*qApp);
        QLoggingCategory::setFilterRules(QStringLiteral("skaldra.print.info=true"));
        scheduler_ = qgetenv("CUPS_SERVER");
        if (scheduler_.isEmpty() || !scheduler_.startsWith('/'))
            QSKIP("no CUPS scheduler of the tests' own on a local socket: scripts/test starts one");
    }

    void cleanup() {
        qputenv("CUPS_SERVER", scheduler_);
        cupsSetServer(nullptr);
    }

    // Passed: how many connections reach the scheduler before it stalls at the next, or how many
    // answers come whole before it stalls within the next. Set up: whether Printer SetUp comes
    // before Print.
    void everyWaitEndsAtTheBound_data() {
        QTest::addColumn<StallsAt>("at");
        QTest::addColumn<int>("passed");
        QTest::addColumn<bool>("setUp");
        for (int passed = 0; passed <= 6; ++passed)
            QTest::addRow("Printer SetUp, then Print, %d connections answered", passed)
                << StallsAt::Connection << passed << true;
        for (int passed = 0; passed <= 2; ++passed)
            QTest::addRow("Print alone, %d connections answered", passed) << StallsAt::Connection << passed << false;
        for (int passed = 0; passed <= 23; ++passed) {
            QTest::addRow("Printer SetUp, then Print, %d answers whole, the next one up to its status line", passed)
                << StallsAt::StatusLine << passed << true;
            QTest::addRow("Printer SetUp, then Print, %d answers whole, the next one into its body", passed)
                << StallsAt::Body << passed << true;
        }
    }

    void everyWaitEndsAtTheBound() {
        QFETCH(StallsAt, at);
        QFETCH(int, passed);
        QFETCH(bool, setUp);
        StallingProxy proxy(scheduler_, passed, at);
        QVERIFY2(!proxy.path().isEmpty(), "the proxy could not listen");
        // The worker threads read CUPS_SERVER when they first ask; this thread was told before.
        qputenv("CUPS_SERVER", proxy.path());
        cupsSetServer(proxy.path().constData());

        platform::QtServices services(&QDateTime::currentDateTime, kBound);
        ui::Windows windows(services);
        test::MessageBoxAnswerer answerer;
        ui::Form1& form = windows.showForm1();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.Cast, Qt::LeftButton);
        ui::Report1& report = windows.showReport1();
        QVERIFY(QTest::qWaitForWindowExposed(&report));

        FreezeMeter freeze;
        QElapsedTimer clock;
        if (setUp) {
            bool answered = false;
            test::AnswerPrinterDialog([&](QDialog& dialog, const test::PrintDialogParts&) {
                answered = true;
                dialog.accept();
            });
            clock.start();
            report.PrintSetUp->trigger();
            const qint64 tookMs = clock.elapsed();
            QVERIFY2(answered, "Printer SetUp showed no dialog");
            qInfo("Printer SetUp took %lld ms", static_cast<long long>(tookMs));
        }
        clock.restart();
        report.Print->trigger();
        const qint64 printMs = clock.elapsed();
        const qint64 frozenMs = freeze.longestMs();
        qInfo("Print took %lld ms; the longest freeze %lld ms; %d connections made, %d answers begun",
              static_cast<long long>(printMs), static_cast<long long>(frozenMs), proxy.connections(), proxy.answers());

        QVERIFY2(frozenMs <= kBound.count() + kSlackMs, qPrintable(QStringLiteral("frozen %1 ms").arg(frozenMs)));
        QVERIFY2(printMs <= kBound.count() + kSlackMs, qPrintable(QStringLiteral("Print took %1 ms").arg(printMs)));
        // The page went out, or the one message came.
        QVERIFY(answerer.seen.size() <= 1);
        for (const test::SeenMessage& message : answerer.seen)
            QCOMPARE(message.text, test::expected::FormCannotBePrinted());
        if (passed == 0)
            QCOMPARE(answerer.seen.size(), 1);
    }

    // A scheduler that answers every question in time is asked on, however long the dialog stays
    // open between its questions.
    void aSchedulerThatAnswersIsAskedOn() {
        platform::QtServices services(&QDateTime::currentDateTime, kBound);
        ui::Windows windows(services);
        ui::Form1& form = windows.showForm1();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ui::Report1& report = windows.showReport1();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        QStringList listed;
        test::AnswerPrinterDialog([&](QDialog& dialog, const test::PrintDialogParts&) {
            QTest::qWait(int(3 * kBound.count()));
            listed = QPrinterInfo::availablePrinterNames();
            dialog.reject();
        });
        report.PrintSetUp->trigger();
        QCOMPARE(listed, QStringList{QStringLiteral("skaldra-pdf")});
    }
};

int main(int argc, char* argv[]) {
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    // Whatever the dialog offers to print to stays in a home of the test's own.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication application(argc, argv);
    TestSchedulerStalls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_schedulerstalls.moc"
