// The scheduler that answers a few connections and then stalls: a proxy in front of the real one
// passes the first N connections on and then takes every further one and never answers, for N
// from none to more than Printer SetUp and Print make. Whatever N, no command leaves the windows'
// thread without its events for longer than the scheduler bound, and Print ends in its page or
// its one message.

#include <cups/cups.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <cstring>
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

// Passes the first connections on to the scheduler, byte for byte; takes the later ones and
// never reads from them.
class StallingProxy {
public:
    StallingProxy(const QByteArray& scheduler, int passed) : scheduler_(scheduler), passed_(passed) {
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

private:
    void accept() {
        while (!done_) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            if (connections_++ >= passed_) {
                held_.push_back(client);
                continue;
            }
            const int scheduler = ConnectTo(scheduler_);
            pumps_.emplace_back([this, client, scheduler] { pump(client, scheduler); });
        }
    }

    void pump(int client, int scheduler) {
        pollfd both[] = {{client, POLLIN, 0}, {scheduler, POLLIN, 0}};
        char buffer[64 * 1024];
        while (!done_ && scheduler >= 0 && poll(both, 2, 100) >= 0) {
            bool open = true;
            for (int side = 0; side < 2 && open; ++side) {
                if (!both[side].revents)
                    continue;
                const ssize_t read = recv(both[side].fd, buffer, sizeof buffer, 0);
                open = read > 0 && send(both[1 - side].fd, buffer, size_t(read), MSG_NOSIGNAL) == read;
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
    int listener_ = -1;
    std::atomic<bool> done_{false};
    std::atomic<int> connections_{0};
    std::thread accepting_;
    std::vector<std::thread> pumps_;
    std::vector<int> held_;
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

    // Passed: how many connections reach the scheduler before it stalls. Set up: whether Printer
    // SetUp comes before Print.
    void everyWaitEndsAtTheBound_data() {
        QTest::addColumn<int>("passed");
        QTest::addColumn<bool>("setUp");
        for (int passed = 0; passed <= 6; ++passed)
            QTest::addRow("Printer SetUp, then Print, %d connections answered", passed) << passed << true;
        for (int passed = 0; passed <= 2; ++passed)
            QTest::addRow("Print alone, %d connections answered", passed) << passed << false;
    }

    void everyWaitEndsAtTheBound() {
        QFETCH(int, passed);
        QFETCH(bool, setUp);
        StallingProxy proxy(scheduler_, passed);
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
        qInfo("Print took %lld ms; the longest freeze %lld ms; %d connections made", static_cast<long long>(printMs),
              static_cast<long long>(frozenMs), proxy.connections());

        QVERIFY2(frozenMs <= kBound.count() + kSlackMs, qPrintable(QStringLiteral("frozen %1 ms").arg(frozenMs)));
        QVERIFY2(printMs <= kBound.count() + kSlackMs, qPrintable(QStringLiteral("Print took %1 ms").arg(printMs)));
        // The page went out, or the one message came.
        QVERIFY(answerer.seen.size() <= 1);
        for (const test::SeenMessage& message : answerer.seen)
            QCOMPARE(message.text, test::expected::FormCannotBePrinted());
        if (passed == 0)
            QCOMPARE(answerer.seen.size(), 1);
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
