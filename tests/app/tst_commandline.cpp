// The command line as a user types it: --help and --version answer without a display, Qt's own
// options still reach Qt, anything else is refused with status 1; and with no display to open, or
// a dead one, the program says so on one line and ends with status 1 instead of aborting.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QtTest>

#include <cstddef>
#include <cstring>

#include "bridge/Latin1.h"
#include "core/Identity.h"

namespace {

// Where the program is started: Qt's offscreen platform, a live X server, a dead one (its socket
// left behind by a server that is gone), a Wayland display nobody serves, or no display at all.
enum class Display { None, Offscreen, Live, Dead, Wayland };

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

}  // namespace

Q_DECLARE_METATYPE(Display)

class TestCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;
    QProcess liveServer_;
    QString live_;
    QString dead_;
    int deadClaim_ = -1;

    // Starts Xvfb on a display number it picks itself and returns that display.
    static QString StartXvfb(QProcess& server) {
        server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server.waitForStarted(10000))
            return {};
        while (!server.canReadLine() && server.waitForReadyRead(10000)) {
        }
        const QByteArray number = server.readLine().trimmed();
        return number.isEmpty() ? QString() : u':' + QString::fromLatin1(number);
    }

    static QString SocketFile(const QString& display) { return QStringLiteral("/tmp/.X11-unix/X") + display.mid(1); }

    // A display as a server killed with SIGKILL leaves it: its socket file, which nobody listens
    // on. The display's abstract socket name, which a live X server on Linux holds and clients try
    // first, stays bound to a socket of this test that does not listen either: so no X server that
    // another test starts meanwhile takes the number, and a client's connection is refused on both.
    static QString MakeDeadDisplay(int& claim) {
        for (int number = 64; number < 200; ++number) {
            const QString display = u':' + QString::number(number);
            const QByteArray path = SocketFile(display).toLatin1();
            const int abstract = BoundSocket(QByteArray(1, '\0') + path);
            if (abstract < 0)
                continue;
            if (QFileInfo::exists(QString::fromLatin1(path))) {
                ::close(abstract);
                continue;
            }
            const int file = BoundSocket(path);
            if (file < 0) {
                ::close(abstract);
                continue;
            }
            ::close(file);
            claim = abstract;
            return display;
        }
        return {};
    }

    static int BoundSocket(const QByteArray& name) {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
        if (socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0)
            return socket;
        if (socket >= 0)
            ::close(socket);
        return -1;
    }

    QProcessEnvironment Environment(Display display) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        switch (display) {
        case Display::None: break;
        case Display::Offscreen:
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            break;
        case Display::Live: environment.insert(QStringLiteral("DISPLAY"), live_); break;
        case Display::Dead: environment.insert(QStringLiteral("DISPLAY"), dead_); break;
        case Display::Wayland:
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("nobody-here"));
            break;
        }
        return environment;
    }

    // The names $LIVE and $DEAD in a case's arguments and expected output stand for the displays.
    QString Displays(QString text) const {
        return text.replace(QStringLiteral("$LIVE"), live_).replace(QStringLiteral("$DEAD"), dead_);
    }

    Run Start(const QStringList& arguments, Display display) const {
        QProcess program;
        program.setProcessEnvironment(Environment(display));
        program.start(QStringLiteral(SKALDRA_PROGRAM), arguments);
        if (!program.waitForFinished(30000)) {
            program.kill();
            program.waitForFinished();
            return {};
        }
        if (program.exitStatus() != QProcess::NormalExit)
            return {-program.exitCode(), {}, QString::fromLocal8Bit(program.readAllStandardError())};
        return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
                QString::fromLocal8Bit(program.readAllStandardError())};
    }

private slots:
    void initTestCase() {
        QVERIFY(runtime_.isValid());
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(), "Xvfb is not installed");
        live_ = StartXvfb(liveServer_);
        QVERIFY2(!live_.isEmpty(), "Xvfb did not start");
        dead_ = MakeDeadDisplay(deadClaim_);
        QVERIFY2(!dead_.isEmpty(), "no display number was free for a dead display");
    }

    void cleanupTestCase() {
        liveServer_.terminate();
        liveServer_.waitForFinished();
        if (!dead_.isEmpty())
            QFile::remove(SocketFile(dead_));
        if (deadClaim_ >= 0)
            ::close(deadClaim_);
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Display>("display");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // patterns for the whole of standard output and error
        QTest::addColumn<QString>("err");

        const QString help =
            QStringLiteral(
                "Usage: \\S+/skaldra \\[options\\]\n%1\\.\n\nOptions:\n  -h, --help +Displays help on commandline options\\.\n"
                "  --help-all +Displays help including Qt specific options\\.\n  -v, --version +Displays version "
                "information\\.\n")
                .arg(QRegularExpression::escape(skaldra::Latin1(skaldra::core::kSummary)));
        const QString version = QRegularExpression::escape(skaldra::Latin1(skaldra::core::kProgramName) + u' ' +
                                                           skaldra::Latin1(skaldra::core::kVersion) + u'\n');
        const QString noFiles =
            QStringLiteral("Skaldra: Unexpected argument '%1': the program opens no files and takes no arguments\\.\n");
        const QString needs = QStringLiteral("; it needs an X11 or Wayland desktop to show its windows\\.\n");
        const QString cannotOpen = QStringLiteral("Skaldra: cannot open the %1") + needs;
        const QString noDisplay =
            QStringLiteral("Skaldra: no display to open \\(DISPLAY and WAYLAND_DISPLAY are unset\\)") + needs;

        const QStringList none;
        // Asked for help or the version, it answers without a display.
        QTest::newRow("--help") << QStringList{"--help"} << Display::None << 0 << help << "";
        QTest::newRow("-h") << QStringList{"-h"} << Display::None << 0 << help << "";
        QTest::newRow("--help-all") << QStringList{"--help-all"} << Display::None << 0
                                    << "Usage: [^\n]+\n(.*\n)*  --help-all +.*\n(.*\n)*"
                                    << "";
        QTest::newRow("--version") << QStringList{"--version"} << Display::None << 0 << version << "";
        QTest::newRow("-v") << QStringList{"-v"} << Display::None << 0 << version << "";
        // Qt's own options go to Qt; the rest is then read as above.
        QTest::newRow("Qt's -platform, then --version")
            << QStringList{"-platform", "offscreen", "--version"} << Display::None << 0 << version << "";
        QTest::newRow("Qt's -display, then -h")
            << QStringList{"-display", "$LIVE", "-h"} << Display::None << 0 << help << "";
        QTest::newRow("Qt's -style and -reverse, then -v")
            << QStringList{"-style", "fusion", "-reverse", "-v"} << Display::Offscreen << 0 << version << "";
        // Unknown options get Qt's message; the program opens no files.
        QTest::newRow("unknown option") << QStringList{"--nonsense"} << Display::Offscreen << 1 << ""
                                        << "Skaldra: Unknown option 'nonsense'\\.\n";
        QTest::newRow("unknown option on X") << QStringList{"--nonsense"} << Display::Live << 1 << ""
                                             << "Skaldra: Unknown option 'nonsense'\\.\n";
        QTest::newRow("unknown letter") << QStringList{"-x"} << Display::Offscreen << 1 << ""
                                        << "Skaldra: Unknown option 'x'\\.\n";
        QTest::newRow("letters run together") << QStringList{"-hv"} << Display::Offscreen << 1 << ""
                                              << "Skaldra: Unknown option 'hv'\\.\n";
        QTest::newRow("file argument") << QStringList{"reading.txt"} << Display::None << 1 << ""
                                       << noFiles.arg("reading\\.txt");
        QTest::newRow("file argument after --")
            << QStringList{"--", "--help"} << Display::None << 1 << "" << noFiles.arg("--help");
        QTest::newRow("file argument after Qt's options") << QStringList{"-platform", "offscreen", "reading.txt"}
                                                          << Display::None << 1 << "" << noFiles.arg("reading\\.txt");
        // No display to open: one line, status 1, no abort.
        QTest::newRow("no display") << none << Display::None << 1 << "" << noDisplay;
        QTest::newRow("dead display") << none << Display::Dead << 1 << "" << cannotOpen.arg("X11 display \"$DEAD\"");
        QTest::newRow("dead display by -display")
            << QStringList{"-display", "$DEAD"} << Display::Live << 1 << "" << cannotOpen.arg("X11 display \"$DEAD\"");
        QTest::newRow("Wayland display nobody serves")
            << none << Display::Wayland << 1 << "" << cannotOpen.arg("Wayland display \"nobody-here\"");
        // Whether an unknown word is one of Qt's options only Qt can tell, and Qt needs a display.
        QTest::newRow("unknown option, no display")
            << QStringList{"--nonsense"} << Display::None << 1 << "" << noDisplay;
    }

    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(Display, display);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        for (QString& argument : arguments)
            argument = Displays(argument);

        const Run run = Start(arguments, display);

        QCOMPARE(run.exitCode, exitCode);
        const QRegularExpression outPattern(QRegularExpression::anchoredPattern(Displays(out)));
        const QRegularExpression errPattern(QRegularExpression::anchoredPattern(Displays(err)));
        QVERIFY2(outPattern.match(run.out).hasMatch(), qPrintable(QStringLiteral("standard output: ") + run.out));
        QVERIFY2(errPattern.match(run.err).hasMatch(), qPrintable(QStringLiteral("standard error: ") + run.err));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
