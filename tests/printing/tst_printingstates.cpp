// Printer SetUp and Print as the user meets them, through the program's real services: each row a
// sequence of set-ups confirmed or cancelled, then Print, against a CUPS scheduler of this test's
// own (a row may stop it) and real files. Each row says where the page must arrive, whether the
// one message comes, that the report stays as it was and that Printer SetUp's dialog and Print
// come within a bound. Then prints over a file that is there already, by the user whose file it is
// and by root: where the old file must stay byte for byte, or how the page replaces it.

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Printout.h"
#include "platform/QtServices.h"
#include "support/ExpectedTexts.h"
#include "support/MessageBoxAnswerer.h"
#include "support/PrinterDialogAnswerer.h"
#include "support/ReportSnapshot.h"
#include "ui/Application.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Report1.h"
#include "ui/windows/Windows.h"

using namespace skaldra;

namespace {

// The scheduler's own queue, on Letter paper, and a second one on A4. Both are stopped, so a job
// stays on its queue with its document, where the test can read it.
const QString kQueue = QStringLiteral("skaldra-pdf");
const QString kOther = QStringLiteral("skaldra-other");
const QString kToFile = QStringLiteral("Print to File (PDF)");
// How long the program may wait on the scheduler in a row, short so that the rows where it does not
// answer take little time; one row keeps the program's own bound. Print ends, and Printer SetUp's
// dialog shows, within the bound and the time it takes to draw the page or build the dialog: a
// further wait as long as the program's own bound does not fit in that.
constexpr int kTestBound = 500;
constexpr int kDrawingMs = 3000;

QString SchedulerDir() { return QStringLiteral(SKALDRA_STATES_PRINTER_DIR); }

bool SchedulerRuns() { return !qEnvironmentVariableIsEmpty("SKALDRA_TEST_PDF_DIR"); }

pid_t SchedulerPid() {
    QFile file(SchedulerDir() + QStringLiteral("/run/cupsd.pid"));
    return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toInt()) : 0;
}

QString UserName() {
    const passwd* user = getpwuid(geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString();
}

struct Job {
    int id = 0;
    QString owner;
};

// The jobs a queue holds, oldest first.
QList<Job> JobsOf(const QString& queue) {
    QList<Job> jobs;
    const QString listing = test::CupsOutput(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() >= 2 && columns[0].startsWith(queue + QLatin1Char('-')))
            jobs.append({columns[0].mid(queue.size() + 1).toInt(), columns[1]});
    }
    return jobs;
}

// The document of a job that waits on its stopped queue, as the scheduler keeps it.
QString SpooledDocument(int job) {
    return SchedulerDir() + QStringLiteral("/spool/d%1-001").arg(job, 5, 10, QLatin1Char('0'));
}

QSizeF PdfPageSize(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(30000);
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Page size:")) {
            const QList<QByteArray> words = line.mid(10).simplified().split(' ');
            if (words.size() >= 3)
                return QSizeF(words[0].toDouble(), words[2].toDouble());
        }
    }
    return {};
}

// The report on the program's real services, with every message box that comes up read and
// answered with OK.
class RealReport {
public:
    explicit RealReport(std::chrono::milliseconds schedulerBound = platform::WindowPrinter::kSchedulerBound)
        : services(&QDateTime::currentDateTime, schedulerBound), windows(services) {}

    bool open() {
        form = &windows.showForm1();
        if (!QTest::qWaitForWindowExposed(form) || !QTest::qWaitFor([this] { return windows.about() != nullptr; }))
            return false;
        QTest::mouseClick(form->Cast, Qt::LeftButton);
        report = &windows.showReport1();
        return QTest::qWaitForWindowActive(report);
    }

    QString state() const {
        if (windows.report1() != report)
            return QStringLiteral("closed");
        return (QStringList{QStringLiteral("open=%1").arg(report->isVisible())} + test::ReportSnapshot(*report))
            .join('\n');
    }

    platform::QtServices services;
    ui::Windows windows;
    ui::Form1* form = nullptr;
    ui::Report1* report = nullptr;
    test::MessageBoxAnswerer answerer;
    QList<test::SeenMessage>& messages = answerer.seen;
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget& widget, int& paints) : paints_(paints) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

private:
    int& paints_;
};

// Resumes a stopped scheduler after a while even when the program under test never returns, so
// that a row fails on its time bound instead of hanging.
class Resumer {
public:
    explicit Resumer(pid_t pid) : pid_(pid) {
        kill(pid_, SIGSTOP);
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            woken_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; });
            kill(pid_, SIGCONT);
        });
    }
    ~Resumer() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_all();
        thread_.join();
    }

private:
    pid_t pid_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread thread_;
};

// Another user prints jobs of the same title to the same queue, one after another, for as long as
// this lives: some come while this process prints.
class SameTitledJobs {
public:
    SameTitledJobs(const QString& queue, const QString& title, const QString& file) {
        const std::string command =
            QStringLiteral("lp -U ingrid -d '%1' -t '%2' '%3' >/dev/null 2>&1").arg(queue, title, file).toStdString();
        thread_ = std::thread([this, command] {
            do {
                if (std::system(command.c_str()) != 0)
                    failed_ = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            } while (!done_);
        });
    }
    ~SameTitledJobs() { stop(); }
    // Whether every job went in.
    bool stop() {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        return !failed_;
    }

private:
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
    std::thread thread_;
};

// While it lives, this process is the user's, as a program the user started would be: its real,
// effective and file-system IDs and its groups are the user's, the real ones too, since Qt asks
// access(), which answers for the real user; and its home is a folder the user may read. Only the
// saved IDs stay root's, the way back.
class AsUser {
public:
    AsUser(const passwd& user, const QString& home)
        : groups_(std::max(getgroups(0, nullptr), 0)), home_(qgetenv("HOME")) {
        qputenv("HOME", QFile::encodeName(home));
        groups_.resize(std::max(getgroups(int(groups_.size()), groups_.data()), 0));
        became_ = setgroups(0, nullptr) == 0 && setresgid(user.pw_gid, user.pw_gid, 0) == 0 &&
                  setresuid(user.pw_uid, user.pw_uid, 0) == 0;
        // A process that changes its IDs hides its own /proc entries from itself; a user's does not.
        prctl(PR_SET_DUMPABLE, 1);
    }
    ~AsUser() {
        if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0 || setgroups(groups_.size(), groups_.data()) != 0)
            qFatal("the test could not become root again");
        prctl(PR_SET_DUMPABLE, 1);
        qputenv("HOME", home_);
    }
    AsUser(const AsUser&) = delete;
    AsUser& operator=(const AsUser&) = delete;

    bool became() const { return became_; }

private:
    std::vector<gid_t> groups_;
    QByteArray home_;
    bool became_ = false;
};

// What replacing a file changes, or leaves alone.
struct FileFacts {
    ino_t inode = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

std::optional<FileFacts> FactsOf(const QString& path) {
    struct stat facts {};
    if (stat(QFile::encodeName(path).constData(), &facts) != 0)
        return std::nullopt;
    return FileFacts{facts.st_ino, mode_t(facts.st_mode & 07777), facts.st_uid, facts.st_gid};
}

// A disk of its own, small enough to fill, in a folder every user may reach: folder d, holding the
// user's old file t.pdf (mode 0640), and beside d, when asked for, link.pdf, a symbolic link that
// names d/t.pdf.
class OldFileOnItsOwnDisk {
public:
    OldFileOnItsOwnDisk() : disk_(root_.filePath(QStringLiteral("disk"))) {}
    ~OldFileOnItsOwnDisk() {
        if (mounted_)
            umount(disk_.toLocal8Bit().constData());
    }
    OldFileOnItsOwnDisk(const OldFileOnItsOwnDisk&) = delete;
    OldFileOnItsOwnDisk& operator=(const OldFileOnItsOwnDisk&) = delete;

    // False when it could not be made. Full: the disk has no room left once the old file is in.
    bool make(const passwd& user, mode_t folderMode, bool full) {
        const QByteArray disk = disk_.toLocal8Bit();
        if (!root_.isValid() || chmod(QFile::encodeName(root_.path()).constData(), 0755) != 0 || !QDir().mkpath(disk_))
            return false;
        mounted_ =
            mount("tmpfs", disk.constData(), "tmpfs", 0, full ? "size=64k,mode=0755" : "size=16m,mode=0755") == 0;
        if (!mounted_ || !QDir(disk_).mkdir(QStringLiteral("d")))
            return false;
        QFile old(file());
        if (!old.open(QIODevice::WriteOnly) || old.write(oldBytes) != oldBytes.size())
            return false;
        old.close();
        if (chown(QFile::encodeName(file()).constData(), user.pw_uid, user.pw_gid) != 0 ||
            chmod(QFile::encodeName(file()).constData(), 0640) != 0 ||
            chown(QFile::encodeName(folder()).constData(), user.pw_uid, user.pw_gid) != 0 ||
            chmod(QFile::encodeName(folder()).constData(), folderMode) != 0)
            return false;
        if (full) {
            QFile filler(QDir(disk_).filePath(QStringLiteral("filler")));
            if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return false;
            const QByteArray block(4096, 'x');
            while (filler.write(block) > 0) {
            }
        }
        oldFacts = FactsOf(file()).value_or(FileFacts{});
        return oldFacts.inode != 0;
    }

    bool makeLink() const { return symlink("d/t.pdf", QFile::encodeName(link()).constData()) == 0; }

    QString folder() const { return QDir(disk_).filePath(QStringLiteral("d")); }
    QString file() const { return QDir(disk_).filePath(QStringLiteral("d/t.pdf")); }
    QString link() const { return QDir(disk_).filePath(QStringLiteral("link.pdf")); }

    const QByteArray oldBytes = QByteArrayLiteral("%PDF-1.4\n% the page printed last week\n").repeated(64);
    FileFacts oldFacts;

private:
    QTemporaryDir root_;
    QString disk_;
    bool mounted_ = false;
};

}  // namespace

class TestPrintingStates : public QObject {
    Q_OBJECT

    QTemporaryDir files;

    static bool lp(const QStringList& arguments) { return test::Cups(QStringLiteral("lpadmin"), arguments); }

private slots:
    void initTestCase() {
        ui::ConfigureApplication(*qApp);
        QLoggingCategory::setFilterRules(QStringLiteral("skaldra.print.info=true"));
        QVERIFY(files.isValid());
        if (!SchedulerRuns())
            return;
        QVERIFY(lp({QStringLiteral("-p"), kQueue, QStringLiteral("-o"), QStringLiteral("PageSize=Letter")}));
        QVERIFY(lp({QStringLiteral("-p"), kOther, QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                    QStringLiteral("-P"), QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"),
                    QStringLiteral("-o"), QStringLiteral("PageSize=A4"), QStringLiteral("-E")}));
        for (const QString& queue : {kQueue, kOther})
            QVERIFY(test::Cups(QStringLiteral("cupsdisable"), {queue}));
    }

    void init() {
        if (!SchedulerRuns())
            return;
        test::Cups(QStringLiteral("cancel"), {QStringLiteral("-a"), QStringLiteral("-x")});
        for (const QString& queue : {kQueue, kOther}) {
            QVERIFY(lp({QStringLiteral("-p"), queue, QStringLiteral("-u"), QStringLiteral("allow:all")}));
            QVERIFY(JobsOf(queue).isEmpty());
        }
    }

    // Steps: what the user picks in Printer SetUp ("queue", "other", "file", or "shown" for what the
    // dialog shows on opening) and whether OK or Cancel ends it. Arrives: the queue or the file
    // that must hold the page, or empty when the one message must come instead. Cause: what the
    // program then says of why, for whoever asks (QT_LOGGING_RULES).
    void setUpThenPrint_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("arrives");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<int>("boundMs");
        const QString none;
        // The queue's own paper from the first print on.
        QTest::newRow("no set-up: the default queue, on its Letter paper")
            << QStringList{} << none << "queue" << none << kTestBound;
        QTest::newRow("cancelled with the file picked")
            << QStringList{"file Cancel"} << none << "queue" << none << kTestBound;
        QTest::newRow("queue confirmed") << QStringList{"queue OK"} << none << "queue" << none << kTestBound;
        QTest::newRow("file confirmed") << QStringList{"file OK"} << none << "file" << none << kTestBound;
        QTest::newRow("file confirmed, then cancelled")
            << QStringList{"file OK", "shown Cancel"} << none << "file" << none << kTestBound;
        QTest::newRow("file confirmed, then cancelled with the queue picked")
            << QStringList{"file OK", "queue Cancel"} << none << "file" << none << kTestBound;
        QTest::newRow("file confirmed, then confirmed as shown")
            << QStringList{"file OK", "shown OK"} << none << "file" << none << kTestBound;
        QTest::newRow("file confirmed, then the queue")
            << QStringList{"file OK", "queue OK"} << none << "queue" << none << kTestBound;
        QTest::newRow("another queue confirmed, then cancelled with the file picked")
            << QStringList{"other OK", "file Cancel"} << none << "other" << none << kTestBound;
        QTest::newRow("another queue confirmed, then confirmed as shown")
            << QStringList{"other OK", "shown OK"} << none << "other" << none << kTestBound;
        QTest::newRow("another queue, then the file, then cancelled with the queue picked")
            << QStringList{"other OK", "file OK", "queue Cancel"} << none << "file" << none << kTestBound;
        QTest::newRow("file on a full disk")
            << QStringList{"file OK"} << "full disk" << none
            << "report\\.pdf: the page beside it: No space left on device$" << kTestBound;
        // Qt's own check on OK opens the file, which would wait for a reader of the pipe.
        QTest::newRow("file a named pipe") << QStringList{"file OK"} << "named pipe" << none
                                           << "pipe: not a plain file but a named pipe$" << kTestBound;
        QTest::newRow("file on /dev/full") << QStringList{"file OK"} << "/dev/full" << none
                                           << "^/dev/full: not a plain file but a device$" << kTestBound;
        QTest::newRow("queue refuses the job, another user's job of the same title beside it")
            << QStringList{"other OK"} << "refused" << none << "^queue skaldra-other refused the job" << kTestBound;
        QTest::newRow("scheduler stopped, nothing set up, the program's own bound")
            << QStringList{} << "stopped" << none
            << "^no queue by default: the scheduler did not answer within \\d+ ms$"
            << int(platform::WindowPrinter::kSchedulerBound.count());
        QTest::newRow("scheduler stopped, queue confirmed")
            << QStringList{"queue OK"} << "stopped" << none
            << "^queue skaldra-pdf: no new job: the scheduler did not answer within \\d+ ms$" << kTestBound;
        // Stopped before the last set-up: the dialog opens without the scheduler, on the file alone.
        QTest::newRow("scheduler stopped at set-up, file confirmed") << QStringList{"file OK"} << "stopped at set-up"
                                                                     << "file" << none << kTestBound;
        QTest::newRow("scheduler stopped at set-up, cancelled")
            << QStringList{"shown Cancel"} << "stopped at set-up" << none
            << "^no queue by default: the scheduler did not answer within \\d+ ms$" << kTestBound;
        QTest::newRow("queue confirmed, scheduler stopped at the next set-up, cancelled")
            << QStringList{"queue OK", "shown Cancel"} << "stopped at set-up" << none
            << "^queue skaldra-pdf: no new job: the scheduler did not answer within \\d+ ms$" << kTestBound;
        QTest::newRow("file confirmed, scheduler stopped at the next set-up, confirmed as shown")
            << QStringList{"file OK", "shown OK"} << "stopped at set-up"
            << "file" << none << kTestBound;
    }

    void setUpThenPrint() {
        QFETCH(QStringList, steps);
        QFETCH(QString, fault);
        QFETCH(QString, arrives);
        QFETCH(QString, cause);
        QFETCH(int, boundMs);
        // Every row starts on the scheduler's default queue, which the dialog must open on.
        if (!SchedulerRuns())
            QSKIP("no CUPS scheduler of this test's own: it needs root, as scripts/test-printer says");

        QString path = files.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') + ".pdf");
        const QString fullDisk = files.filePath(QStringLiteral("full"));
        auto unmount = qScopeGuard([&] {
            if (fault == QLatin1String("full disk"))
                umount(fullDisk.toLocal8Bit().constData());
        });
        if (fault == QLatin1String("full disk")) {
            QVERIFY(QDir().mkpath(fullDisk));
            if (mount("tmpfs", fullDisk.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") != 0)
                QSKIP("mounting a small tmpfs needs root");
            path = fullDisk + QStringLiteral("/report.pdf");
        } else if (fault == QLatin1String("/dev/full")) {
            path = QStringLiteral("/dev/full");
        } else if (fault == QLatin1String("named pipe")) {
            path = files.filePath(QStringLiteral("pipe"));
            QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        }

        RealReport setup(std::chrono::milliseconds{boundMs});
        QVERIFY(setup.open());
        const QString token = QStringLiteral("Ingrid ") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        setup.report->CasterName->setText(token);
        setup.report->WisdomSeeker->setText(QStringLiteral("Sven"));

        // The windows keep painting while Printer SetUp or Print waits: a repaint asked for meanwhile
        // comes.
        int paints = 0;
        PaintCounter counter(*setup.report->CasterName, paints);
        QTimer repaint;
        repaint.setInterval(100);
        QObject::connect(&repaint, &QTimer::timeout, setup.report->CasterName, qOverload<>(&QWidget::update));
        repaint.start();
        std::optional<Resumer> stopped;

        // What the dialog must open on: the queue at first, then whatever was last confirmed.
        QString inUse = QStringLiteral("queue");
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QString pick = steps[i].section(' ', 0, 0);
            const bool confirm = steps[i].section(' ', 1) == QLatin1String("OK");
            const bool withoutScheduler = fault == QLatin1String("stopped at set-up") && i == steps.size() - 1;
            if (withoutScheduler) {
                QVERIFY(SchedulerPid() > 0);
                stopped.emplace(SchedulerPid());
                QTest::ignoreMessage(
                    QtInfoMsg,
                    QRegularExpression(QStringLiteral("^Printer SetUp lists no queue: the scheduler did not answer$")));
            }
            QElapsedTimer clock;
            qint64 shownAfter = -1;
            int paintedBeforeShown = 0;
            test::AnswerPrinterDialog([&](QDialog& dialog, const test::PrintDialogParts& parts) {
                shownAfter = clock.elapsed();
                paintedBeforeShown = paints;
                // It opens on the printer in use, a print to file with its path; without the
                // scheduler it offers the file alone.
                if (withoutScheduler) {
                    QStringList offered;
                    for (int item = 0; item < parts.printers->count(); ++item)
                        offered << parts.printers->itemText(item);
                    QCOMPARE(offered, QStringList{kToFile});
                }
                if (inUse == QLatin1String("file")) {
                    QCOMPARE(parts.printers->currentText(), kToFile);
                    QCOMPARE(parts.fileName->text(), path);
                    QVERIFY(parts.fileName->isEnabled());
                } else if (!withoutScheduler) {
                    QCOMPARE(parts.printers->currentText(), inUse == QLatin1String("other") ? kOther : kQueue);
                }
                if (pick == QLatin1String("file")) {
                    parts.printers->setCurrentIndex(parts.printers->findText(kToFile));
                    parts.fileName->setText(path);
                } else if (pick != QLatin1String("shown")) {
                    const int queue = parts.printers->findText(pick == QLatin1String("other") ? kOther : kQueue);
                    QVERIFY(queue >= 0);
                    parts.printers->setCurrentIndex(queue);
                }
                if (confirm && fault == QLatin1String("named pipe"))
                    parts.buttons->button(QDialogButtonBox::Ok)->click();
                else if (confirm)
                    dialog.accept();
                else
                    dialog.reject();
            });
            paints = 0;
            clock.start();
            setup.report->PrintSetUp->trigger();
            QVERIFY2(shownAfter >= 0, "Printer SetUp showed no dialog");
            QVERIFY2(shownAfter < boundMs + kDrawingMs,
                     qPrintable(QStringLiteral("the dialog came after %1 ms").arg(shownAfter)));
            if (withoutScheduler)
                QVERIFY2(paintedBeforeShown > 0, qPrintable(QStringLiteral("no paint in %1 ms").arg(shownAfter)));
            if (confirm && pick != QLatin1String("shown"))
                inUse = pick;
        }
        QVERIFY(setup.messages.isEmpty());

        // While this user's job is refused, another user's jobs of the same title go to that queue.
        const QString refusing = inUse == QLatin1String("other") ? kOther : kQueue;
        std::optional<SameTitledJobs> sameTitled;
        if (fault == QLatin1String("refused")) {
            QVERIFY(lp({QStringLiteral("-p"), refusing, QStringLiteral("-u"), QStringLiteral("deny:") + UserName()}));
            QFile other(files.filePath(QStringLiteral("other.txt")));
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("not this one\n");
            other.close();
            sameTitled.emplace(refusing, setup.report->windowTitle(), other.fileName());
        }
        if (fault == QLatin1String("stopped")) {
            QVERIFY(SchedulerPid() > 0);
            stopped.emplace(SchedulerPid());
        }
        // Print to a file asks no scheduler; to a queue, it waits on the stopped one.
        const bool printWaits = stopped && arrives != QLatin1String("file");

        const QString before = setup.state();
        QElapsedTimer clock;
        clock.start();
        paints = 0;
        // Print still needs its window when the wait ends: the window's close button does nothing
        // meanwhile.
        if (printWaits)
            QTimer::singleShot(300, setup.report, [&setup] { setup.report->close(); });
        if (!cause.isEmpty())
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(cause));
        setup.report->Print->trigger();
        const qint64 took = clock.elapsed();
        const int paintedWhilePrinting = paints;
        repaint.stop();
        stopped.reset();
        if (sameTitled)
            QVERIFY(sameTitled->stop());
        QVERIFY2(took < boundMs + kDrawingMs, qPrintable(QStringLiteral("Print took %1 ms").arg(took)));
        if (printWaits)
            QVERIFY2(paintedWhilePrinting > 0, qPrintable(QStringLiteral("no paint in %1 ms").arg(took)));
        QCOMPARE(setup.state(), before);

        if (arrives.isEmpty()) {
            QCOMPARE(setup.messages.size(), 1);
            QCOMPARE(setup.messages[0].text, test::expected::FormCannotBePrinted());
            QCOMPARE(setup.messages[0].title, QStringLiteral("Skaldra"));
            QCOMPARE(setup.messages[0].icon, int(QMessageBox::NoIcon));
            QCOMPARE(setup.messages[0].buttons, 1);
        } else {
            QCOMPARE(setup.messages.size(), 0);
        }

        // Where the page is: on one queue as one job of this user, or in the file; nowhere else.
        for (const QString& queue : {kQueue, kOther}) {
            QList<Job> jobs = JobsOf(queue);
            if (fault == QLatin1String("refused") && queue == refusing) {
                QVERIFY(!jobs.isEmpty());
                for (const Job& job : jobs)
                    QCOMPARE(job.owner, QStringLiteral("ingrid"));
                continue;
            }
            const bool here = arrives == (queue == kQueue ? QLatin1String("queue") : QLatin1String("other"));
            QCOMPARE(jobs.size(), here ? 1 : 0);
            if (!here)
                continue;
            QCOMPARE(jobs[0].owner, UserName());
            const QString document = SpooledDocument(jobs[0].id);
            QVERIFY2(test::PdfText(document).contains(token), qPrintable(document));
            QCOMPARE(test::PdfPageCount(document), 1);
            // Each queue's own paper: Letter, 612 x 792 points, on the first.
            if (queue == kQueue)
                QCOMPARE(PdfPageSize(document), QSizeF(612, 792));
        }
        if (arrives == QLatin1String("file")) {
            QCOMPARE(test::PdfPageCount(path), 1);
            QVERIFY(test::PdfText(path).contains(token));
        } else if (fault == QLatin1String("/dev/full") || fault == QLatin1String("named pipe")) {
            QVERIFY2(QFileInfo::exists(path) && !QFileInfo(path).isFile(), "the device or pipe was replaced");
        } else {
            // Not a cut-off file either, nor a part-written one beside it.
            QVERIFY(!QFileInfo::exists(path));
            if (fault == QLatin1String("full disk"))
                QCOMPARE(QDir(fullDisk).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
        }
    }

    // A print to a file that is there already, as Printer SetUp chose it, its question whether to
    // overwrite answered Yes: on a disk of its own, by the user whose file it is or by root,
    // directly or through a symbolic link. Replaced: the page takes the old file's place whole,
    // with its mode and owner. Else the old file stays byte for byte and the one message comes.
    void printOverAnExistingFile_data() {
        QTest::addColumn<QString>("printer");  // who prints: "user" (nobody, whose file it is) or "root"
        QTest::addColumn<QString>("chosen");   // what Printer SetUp chose: "file", "link" or "link made after"
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("full");  // the rest of the disk filled
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("cause");
        const QString none;
        QTest::newRow("a user's own file, in a folder of mode 555 on a full disk")
            << "user"
            << "file" << 0555 << true << false
            << "/d/t\\.pdf: no file can be made beside it: Permission denied; nor is there room to write it itself: "
               "No space left on device$";
        QTest::newRow("a user's own file, in a folder of mode 555") << "user"
                                                                    << "file" << 0555 << false << true << none;
        QTest::newRow("a user's own file, on a full disk")
            << "user"
            << "file" << 0755 << true << false
            << "/d/t\\.pdf: the page beside it: No space left on device; nor is there room to write it itself: No "
               "space left on device$";
        QTest::newRow("a user's own file") << "user"
                                           << "file" << 0755 << false << true << none;
        QTest::newRow("a user's own file through a link, in a folder of mode 555")
            << "user"
            << "link" << 0555 << false << true << none;
        QTest::newRow("a user's own file through a link") << "user"
                                                          << "link" << 0755 << false << true << none;
        QTest::newRow("a user's file through a link, printed by root") << "root"
                                                                       << "link" << 0755 << false << true << none;
        QTest::newRow("a user's file through a link made after set-up, printed by root")
            << "root"
            << "link made after" << 0755 << false << true << none;
    }

    void printOverAnExistingFile() {
        QFETCH(QString, printer);
        QFETCH(QString, chosen);
        QFETCH(int, folderMode);
        QFETCH(bool, full);
        QFETCH(bool, replaced);
        QFETCH(QString, cause);
        if (geteuid() != 0)
            QSKIP("a disk of its own and a user's files need root");
        const passwd* user = getpwnam("nobody");
        QVERIFY2(user, "no user nobody");
        OldFileOnItsOwnDisk disk;
        QVERIFY2(disk.make(*user, mode_t(folderMode), full), "the disk with the old file could not be made");
        if (chosen == QLatin1String("link"))
            QVERIFY(disk.makeLink());
        const QString path = chosen == QLatin1String("file") ? disk.file() : disk.link();

        RealReport setup;
        QVERIFY(setup.open());
        const QString token = QStringLiteral("Ingrid ") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        setup.report->CasterName->setText(token);

        std::optional<AsUser> asUser;
        if (printer == QLatin1String("user")) {
            asUser.emplace(*user, disk.folder());
            QVERIFY2(asUser->became(), "the test could not become the user");
            // The user may write the file, and in a folder of mode 555 make nothing beside it.
            QVERIFY(QFileInfo(disk.file()).isWritable());
            if (folderMode == 0555)
                QVERIFY(!QFile(QDir(disk.folder()).filePath(QStringLiteral("beside"))).open(QIODevice::WriteOnly));
        }
        test::AnswerPrinterDialog([&](QDialog& dialog, const test::PrintDialogParts& parts) {
            parts.printers->setCurrentIndex(parts.printers->findText(kToFile));
            parts.fileName->setText(path);
            // As the user confirms it, with the dialog's own checks.
            parts.buttons->button(QDialogButtonBox::Ok)->click();
            QVERIFY(!dialog.isVisible());
        });
        setup.report->PrintSetUp->trigger();
        // Qt's dialog asks before it replaces a file, and names the file as the user chose it.
        if (chosen == QLatin1String("link made after")) {
            QVERIFY(setup.answerer.asked.isEmpty());
            QVERIFY(disk.makeLink());
        } else {
            QCOMPARE(setup.answerer.asked.size(), 1);
            QVERIFY2(setup.answerer.asked[0].text.contains(path), qPrintable(setup.answerer.asked[0].text));
        }
        if (!cause.isEmpty())
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(cause));
        setup.report->Print->trigger();
        asUser.reset();

        if (replaced) {
            QVERIFY(setup.messages.isEmpty());
        } else {
            QCOMPARE(setup.messages.size(), 1);
            QCOMPARE(setup.messages[0].text, test::expected::FormCannotBePrinted());
        }
        // Nothing part-written is left beside the file, and a link still names it.
        QCOMPARE(QDir(disk.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("t.pdf")});
        if (chosen != QLatin1String("file")) {
            QVERIFY(QFileInfo(disk.link()).isSymLink());
            QCOMPARE(QFileInfo(disk.link()).symLinkTarget(), disk.file());
        }
        const std::optional<FileFacts> facts = FactsOf(disk.file());
        QVERIFY(facts);
        QCOMPARE(facts->mode, disk.oldFacts.mode);
        QCOMPARE(facts->owner, disk.oldFacts.owner);
        QCOMPARE(facts->group, disk.oldFacts.group);
        if (replaced) {
            // A new file in the old one's place, or, where the folder takes no new file, the old
            // one written over.
            QCOMPARE(facts->inode == disk.oldFacts.inode, folderMode == 0555);
            QCOMPARE(test::PdfPageCount(disk.file()), 1);
            QVERIFY(test::PdfText(disk.file()).contains(token));
        } else {
            QCOMPARE(facts->inode, disk.oldFacts.inode);
            QFile old(disk.file());
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), disk.oldBytes);
        }
    }
};

// The scheduler starts before anything asks CUPS, which libcups reads once per thread.
int main(int argc, char* argv[]) {
    const QByteArray dir = SchedulerDir().toLocal8Bit();
    const QByteArray script = QByteArrayLiteral(SKALDRA_TEST_PRINTER_SCRIPT);
    auto stop = qScopeGuard([&] {
        if (SchedulerRuns())
            std::system(("'" + script + "' stop '" + dir + "' >/dev/null 2>&1").constData());
    });
    if (FILE* started = popen(("'" + script + "' start '" + dir + "' 2>/dev/null").constData(), "r")) {
        char line[4096];
        while (fgets(line, sizeof line, started)) {
            const QByteArray assignment = QByteArray(line).trimmed();
            if (!assignment.startsWith("export "))
                continue;
            const qsizetype equals = assignment.indexOf('=');
            if (equals > 0)
                qputenv(assignment.mid(7, equals - 7).constData(), assignment.mid(equals + 1));
        }
        pclose(started);
    }
    QTemporaryDir dead;
    if (!SchedulerRuns()) {
        // The rows skip then; nothing must reach the system's own scheduler meanwhile.
        qputenv("CUPS_SERVER", dead.filePath(QStringLiteral("no-scheduler.sock")).toLocal8Bit());
    }
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    QApplication application(argc, argv);
    TestPrintingStates test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printingstates.moc"
