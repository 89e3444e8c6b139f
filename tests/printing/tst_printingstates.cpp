// Printer SetUp and Print as the user meets them, through the program's real services: each row a
// sequence of set-ups confirmed or cancelled, then Print, against a CUPS scheduler of this test's
// own (a row may stop it) and real files. Each row says where the page must arrive, whether the
// one message comes, that the report stays as it was and that Print ends within a bound.

#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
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

#include "Printout.h"
#include "platform/QtServices.h"
#include "platform/printing/PrintDialogParts.h"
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
// Print ends within this, even when the scheduler does not answer (the program waits 5 s at most).
constexpr int kPrintBoundMs = 15000;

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
    RealReport() : windows(services) {}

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

    // The printing linked into the test, made as the program makes its module's.
    platform::QtServices services{[] { return std::make_unique<platform::WindowPrinter>(); }};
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
        const QString none;
        // The queue's own paper from the first print on.
        QTest::newRow("no set-up: the default queue, on its Letter paper") << QStringList{} << none << "queue" << none;
        QTest::newRow("cancelled with the file picked") << QStringList{"file Cancel"} << none << "queue" << none;
        QTest::newRow("queue confirmed") << QStringList{"queue OK"} << none << "queue" << none;
        QTest::newRow("file confirmed") << QStringList{"file OK"} << none << "file" << none;
        QTest::newRow("file confirmed, then cancelled")
            << QStringList{"file OK", "shown Cancel"} << none << "file" << none;
        QTest::newRow("file confirmed, then cancelled with the queue picked")
            << QStringList{"file OK", "queue Cancel"} << none << "file" << none;
        QTest::newRow("file confirmed, then confirmed as shown")
            << QStringList{"file OK", "shown OK"} << none << "file" << none;
        QTest::newRow("file confirmed, then the queue")
            << QStringList{"file OK", "queue OK"} << none << "queue" << none;
        QTest::newRow("another queue confirmed, then cancelled with the file picked")
            << QStringList{"other OK", "file Cancel"} << none << "other" << none;
        QTest::newRow("another queue confirmed, then confirmed as shown")
            << QStringList{"other OK", "shown OK"} << none << "other" << none;
        QTest::newRow("another queue, then the file, then cancelled with the queue picked")
            << QStringList{"other OK", "file OK", "queue Cancel"} << none << "file" << none;
        QTest::newRow("file on a full disk")
            << QStringList{"file OK"} << "full disk" << none << "report\\.pdf: No space left on device";
        QTest::newRow("file on /dev/full")
            << QStringList{"file OK"} << "/dev/full" << none << "^/dev/full: No space left on device";
        QTest::newRow("queue refuses the job, another user's job of the same title beside it")
            << QStringList{"other OK"} << "refused" << none << "^queue skaldra-other refused the job";
        QTest::newRow("scheduler stopped, nothing set up")
            << QStringList{} << "stopped" << none << "^no queue by default: the scheduler did not answer in time";
        QTest::newRow("scheduler stopped, queue confirmed")
            << QStringList{"queue OK"} << "stopped" << none
            << "^queue skaldra-pdf: no new job: the scheduler did not answer in time";
    }

    void setUpThenPrint() {
        QFETCH(QStringList, steps);
        QFETCH(QString, fault);
        QFETCH(QString, arrives);
        QFETCH(QString, cause);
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
        }

        RealReport setup;
        QVERIFY(setup.open());
        const QString token = QStringLiteral("Ingrid ") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        setup.report->CasterName->setText(token);
        setup.report->WisdomSeeker->setText(QStringLiteral("Sven"));

        // What the dialog must open on: the queue at first, then whatever was last confirmed.
        QString inUse = QStringLiteral("queue");
        for (const QString& step : steps) {
            const QString pick = step.section(' ', 0, 0);
            const bool confirm = step.section(' ', 1) == QLatin1String("OK");
            test::AnswerPrinterDialog([&](QDialog& dialog, const platform::PrintDialogParts& parts) {
                // It opens on the printer in use, a print to file with its path.
                if (inUse == QLatin1String("file")) {
                    QCOMPARE(parts.printers->currentText(), kToFile);
                    QCOMPARE(parts.fileName->text(), path);
                    QVERIFY(parts.fileName->isEnabled());
                } else {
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
                if (confirm)
                    dialog.accept();
                else
                    dialog.reject();
            });
            setup.report->PrintSetUp->trigger();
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
        std::optional<Resumer> stopped;
        if (fault == QLatin1String("stopped")) {
            QVERIFY(SchedulerPid() > 0);
            stopped.emplace(SchedulerPid());
        }

        // The windows keep painting while Print waits: a repaint asked for meanwhile comes.
        int paints = 0;
        PaintCounter counter(*setup.report->CasterName, paints);
        QTimer repaint;
        repaint.setInterval(100);
        QObject::connect(&repaint, &QTimer::timeout, setup.report->CasterName, qOverload<>(&QWidget::update));
        repaint.start();

        const QString before = setup.state();
        QElapsedTimer clock;
        clock.start();
        paints = 0;
        // Print still needs its window when the wait ends: the window's close button does nothing
        // meanwhile.
        if (fault == QLatin1String("stopped"))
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
        QVERIFY2(took < kPrintBoundMs, qPrintable(QStringLiteral("Print took %1 ms").arg(took)));
        if (fault == QLatin1String("stopped"))
            QVERIFY2(paintedWhilePrinting > 0, qPrintable(QStringLiteral("no paint in %1 ms").arg(took)));
        QCOMPARE(setup.state(), before);

        if (arrives.isEmpty()) {
            QCOMPARE(setup.messages.size(), 1);
            QCOMPARE(setup.messages[0].text, QStringLiteral("The form can't be printed."));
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
        } else if (fault == QLatin1String("/dev/full")) {
            QVERIFY2(QFileInfo::exists(path) && !QFileInfo(path).isFile(), "the device was replaced");
        } else {
            // Not a cut-off file either, nor a part-written one beside it.
            QVERIFY(!QFileInfo::exists(path));
            if (fault == QLatin1String("full disk"))
                QCOMPARE(QDir(fullDisk).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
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
