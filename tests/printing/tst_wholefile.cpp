// A print to a file as an ordinary user meets it: one table of the states a file can be in, each
// file's whole state read before and after (bytes, inode, names, owner, group, mode, access
// control list, user attributes). Printing over a file changes its contents only, or, where it
// cannot print, nothing at all. The files lie on a disk of the test's own, which root makes; the
// page is written by a process that is the user's alone, as the program a user starts.

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/acl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "platform/printing/WholeFile.h"

using namespace skaldra;

namespace {

// The user who prints, and another one the lists name.
constexpr const char* kUser = "nobody";
constexpr const char* kOtherUser = "daemon";

// 38 bytes repeated 64 times, 2432 in all, so it still fits on the 64k disk of the full-disk row
// before the filler goes in.
const QByteArray kOldPage = QByteArrayLiteral("%PDF-1.4\n% the page printed last week\n").repeated(64);
// 29 bytes repeated 4000 times, 116000 in all. That is more than the whole 64k disk holds and far
// less than the 16m one.
const QByteArray kNewPage = QByteArrayLiteral("%PDF-1.4\n% tonight's casting\n").repeated(4000);

// Everything of a file that printing over it may change.
struct FileState {
    // False when lstat() failed; the other fields then keep their defaults, and printOverAFile()
    // takes the row for one that prints to a new file.
    bool exists = false;
    QByteArray bytes;
    ino_t inode = 0;
    nlink_t links = 0;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    QString acl;
    QStringList attributes;
    QString kind;

    // Everything but the bytes and the inode, as text.
    QString facts() const {
        // The mode is written in octal, padded to four digits, as in mode=0640. The list and the
        // attributes go in through one arg() call, so a percent sign in the list's text is not
        // taken for a place to fill.
        return QStringLiteral("%1 links=%2 owner=%3 group=%4 mode=%5 acl=[%6] xattr=[%7]")
            .arg(kind)
            .arg(links)
            .arg(owner)
            .arg(group)
            .arg(mode, 4, 8, QLatin1Char('0'))
            .arg(acl, attributes.join(QLatin1Char(',')));
    }
};

// Looks at the path itself with lstat(), so a symbolic link would show as "other" and not as the
// file it points to. Bytes, list and attributes are read for plain files alone.
FileState StateOf(const QString& path) {
    FileState state;
    const QByteArray name = QFile::encodeName(path);
    struct stat facts {};
    if (lstat(name.constData(), &facts) != 0)
        return state;
    state.exists = true;
    state.inode = facts.st_ino;
    state.links = facts.st_nlink;
    state.owner = facts.st_uid;
    state.group = facts.st_gid;
    // Drops the file type bits, which kind already tells, and keeps the permission bits with
    // set-user-ID, set-group-ID and sticky.
    state.mode = facts.st_mode & 07777;
    state.kind = S_ISREG(facts.st_mode) ? QStringLiteral("file") : S_ISFIFO(facts.st_mode) ? "fifo" : "other";
    // Must come before the open below: opening a named pipe for reading waits until somebody opens
    // it for writing, and would hang the test.
    if (!S_ISREG(facts.st_mode))
        return state;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        state.bytes = file.readAll();
    // The list becomes one line with its entries parted by commas, so two states compare as plain
    // strings. The text and the list are separate allocations, and each is released with
    // acl_free().
    if (acl_t acl = acl_get_file(name.constData(), ACL_TYPE_ACCESS)) {
        if (char* text = acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE)) {
            state.acl = QString::fromLatin1(text);
            acl_free(text);
        }
        acl_free(acl);
    }
    // The names come back one after another, each ended by a zero byte, so the loop steps by the
    // length plus one. On failure size is -1 and the loop does not run, which leaves the
    // attributes empty.
    char names[4096] = {};
    const ssize_t size = llistxattr(name.constData(), names, sizeof names);
    for (const char* at = names; size > 0 && at < names + size; at += std::strlen(at) + 1) {
        // Other namespaces are passed over; the access control list, for one, also shows up as a
        // system attribute and is already held in acl.
        if (std::strncmp(at, "user.", 5) != 0)
            continue;
        char value[256] = {};
        const ssize_t length = lgetxattr(name.constData(), at, value, sizeof value);
        // The value has no zero byte at its end, so its length is given: "for Ingrid" is read as
        // 10 bytes.
        state.attributes << QStringLiteral("%1=%2").arg(QLatin1String(at), QLatin1String(value, int(length)));
    }
    // The order in which a file system lists the names is not fixed, and a mere reordering must
    // not look like a change.
    state.attributes.sort();
    return state;
}

// Creates or empties the file. It is closed on return, so the callers' chown() and chmod() work on
// a finished file.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a row does, as root, to make the file it prints over; false when it could not.
struct Made {
    // Set by printOverAFile() before the maker runs; the maker fills in the target, and other
    // stays empty unless the row makes a second name.
    QString folder;  // the folder on the test's disk
    QString target;  // the path printed to
    QString other;   // a second name, when the row makes one
};
using Maker = std::function<bool(Made&, const passwd& user, const passwd& other)>;

}  // namespace

Q_DECLARE_METATYPE(Maker)

class TestWholeFile : public QObject {
    Q_OBJECT

    // Copies: getpwnam() hands every caller the same storage.
    passwd user_{};
    passwd other_{};
    QByteArray userName_;
    QByteArray otherName_;

    // Runs WriteWhole as the user in a process of its own, which ends it should it block. The
    // log it wrote comes back in log.
    bool printAsUser(const QString& path, QString& log, bool& blocked) {
        // The child writes its log into the pipe and tells its result by its exit status: 0 when
        // WriteWhole succeeded, 1 when it did not, 3 when the child could not become the user.
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return false;
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            // Static, so that the handler below can use it without a capture; a lambda that
            // captures does not convert to the plain function pointer Qt takes here.
            static int logFd = pipeEnds[1];
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
                // Goes straight to the pipe with write(), so lines already logged reach the parent
                // even if the alarm kills the child or _exit() skips the flushing of buffers.
                const QByteArray line = message.toLocal8Bit() + '\n';
                [[maybe_unused]] const ssize_t written = write(logFd, line.constData(), size_t(line.size()));
            });
            // Groups first, then the group, then the user: once the user ID is given up, the
            // process may no longer change the others. Setting the real, effective and saved IDs
            // leaves no way back to root, whose rights would override the modes and lists the rows
            // set up.
            if (geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setresgid(user_.pw_gid, user_.pw_gid, user_.pw_gid) != 0 ||
                 setresuid(user_.pw_uid, user_.pw_uid, user_.pw_uid) != 0))
                _exit(3);
            // Fixes the mode a new file gets, whatever mask the test was started with: 0666 less
            // 022 is the 0644 that printOverAFile() expects.
            umask(022);
            // SIGALRM ends the child after 5 s by its default action, and the parent reads that
            // signal as blocked.
            alarm(5);
            // _exit() and not a return: the child is a copy of the test, and must not go on to run
            // its remaining checks or the guard that unmounts the disk.
            _exit(platform::WriteWhole(path, kNewPage) ? 0 : 1);
        }
        // The parent's copy of the writing end has to go, or readAll() would never see the end of
        // the pipe.
        close(pipeEnds[1]);
        QFile reader;
        reader.open(pipeEnds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        // Read to the end before waiting: a child that had filled the pipe would otherwise wait
        // for the parent while the parent waited for it.
        log = QString::fromLocal8Bit(reader.readAll());
        int status = 0;
        waitpid(child, &status, 0);
        blocked = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private slots:
    void initTestCase() {
        // The causes in the table are looked for in these info lines. The forked child inherits
        // the rule.
        QLoggingCategory::setFilterRules(QStringLiteral("skaldra.print.info=true"));
        if (geteuid() != 0)
            QSKIP("a disk of its own and a user's files need root; scripts/test runs this as root");
        const passwd* user = getpwnam(kUser);
        QVERIFY2(user, "the user nobody is missing");
        // Copying the struct copies the name's pointer, not its text, and the next getpwnam() may
        // overwrite that text. So the name is kept in a QByteArray and the pointer set to it.
        user_ = *user;
        userName_ = user->pw_name;
        user_.pw_name = userName_.data();
        const passwd* other = getpwnam(kOtherUser);
        QVERIFY2(other, "the user daemon is missing");
        other_ = *other;
        otherName_ = other->pw_name;
        other_.pw_name = otherName_.data();
    }

    // Make: what the row sets up as root. Printed: whether the new page must be in the file
    // afterwards, else the old one byte for byte and the one failure. Inode: whether the file must
    // keep its inode. Cause: what the log must say, for whoever asks.
    void printOverAFile_data() {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QString>("disk");  // tmpfs options
        QTest::addColumn<bool>("printed");
        // False means the inode is not checked, not that it has to change.
        QTest::addColumn<bool>("inodeKept");
        QTest::addColumn<QString>("cause");
        const QString roomy = QStringLiteral("size=16m");
        const QString full = QStringLiteral("size=64k");
        const QString none;
        const auto owned = [](const QString& path, const passwd& user, mode_t mode) {
            const QByteArray name = QFile::encodeName(path);
            return WriteFile(path, kOldPage) && chown(name.constData(), user.pw_uid, user.pw_gid) == 0 &&
                   chmod(name.constData(), mode) == 0;
        };
        // For daemon the text reads u::rw-,u:daemon:rw-,g::r--,m::rw-,o::---. The mask is needed
        // for the named user's rw- to take effect, and it shows as the group bits of the mode, so
        // 0640 becomes 0660. Call it after owned(), whose chmod() would cut the mask back to r--.
        const auto withAcl = [](const QString& path, const passwd& named) {
            acl_t acl = acl_from_text(qPrintable(
                QStringLiteral("u::rw-,u:%1:rw-,g::r--,m::rw-,o::---").arg(QString::fromLocal8Bit(named.pw_name))));
            const bool set = acl && acl_set_file(QFile::encodeName(path).constData(), ACL_TYPE_ACCESS, acl) == 0;
            acl_free(acl);
            return set;
        };
        QTest::newRow("a new file") << Maker([](Made& m, const passwd&, const passwd&) {
            m.target = m.folder + QStringLiteral("/new.pdf");
            return true;
        }) << roomy << true << false << none;
        QTest::newRow("the user's file") << Maker([owned](Made& m, const passwd& user, const passwd&) {
            m.target = m.folder + QStringLiteral("/t.pdf");
            return owned(m.target, user, 0640);
        }) << roomy << true << false << none;
        QTest::newRow("with a list that lets another user write it")
            << Maker([owned, withAcl](Made& m, const passwd& user, const passwd& other) {
                   m.target = m.folder + QStringLiteral("/t.pdf");
                   return owned(m.target, user, 0640) && withAcl(m.target, other);
               })
            << roomy << true << false << none;
        QTest::newRow("with a user attribute") << Maker([owned](Made& m, const passwd& user, const passwd&) {
            m.target = m.folder + QStringLiteral("/t.pdf");
            return owned(m.target, user, 0644) &&
                   setxattr(QFile::encodeName(m.target).constData(), "user.note", "for Ingrid", 10, 0) == 0;
        }) << roomy << true << false << none;
        // Putting a new file in the target's place would leave b.pdf with the old page, so this
        // row asks for the same inode and the new bytes under both names.
        QTest::newRow("with a second name") << Maker([owned](Made& m, const passwd& user, const passwd&) {
            m.target = m.folder + QStringLiteral("/a.pdf");
            m.other = m.folder + QStringLiteral("/b.pdf");
            return owned(m.target, user, 0644) &&
                   link(QFile::encodeName(m.target).constData(), QFile::encodeName(m.other).constData()) == 0;
        }) << roomy << true << true << "written in place: it has 2 names$";
        // 251 letters and ".pdf" make 255 bytes, the longest name Linux file systems commonly
        // take, so a name for a file beside it cannot be had by adding to this one.
        QTest::newRow("of a name of 255 bytes") << Maker([owned](Made& m, const passwd& user, const passwd&) {
            m.target = m.folder + QLatin1Char('/') + QString(251, QLatin1Char('n')) + QStringLiteral(".pdf");
            return owned(m.target, user, 0644);
        }) << roomy << true << false << none;
        // The list lets the user write the bytes, but an ordinary user cannot give a file of his
        // own to another owner, so a replacement could not keep the facts the same.
        QTest::newRow("another user's file that the list lets the user write")
            << Maker([owned, withAcl](Made& m, const passwd& user, const passwd& other) {
                   m.target = m.folder + QStringLiteral("/t.pdf");
                   return owned(m.target, other, 0640) && withAcl(m.target, user);
               })
            << roomy << true << true << "written in place: the file beside it cannot take its owner";
        // The user owns the folder, but 0555 takes away his right to make or rename entries in it;
        // the file itself stays writable.
        QTest::newRow("in a folder that takes no new file")
            << Maker([owned](Made& m, const passwd& user, const passwd&) {
                   m.target = m.folder + QStringLiteral("/t.pdf");
                   return owned(m.target, user, 0644) && chmod(QFile::encodeName(m.folder).constData(), 0555) == 0;
               })
            << roomy << true << true << "written in place: no file can be made beside it: Permission denied$";
        // Nobody reads the pipe, so a plain open for writing would wait until the alarm. Its bytes
        // are never read and stay empty both before and after.
        QTest::newRow("a named pipe") << Maker([](Made& m, const passwd& user, const passwd&) {
            m.target = m.folder + QStringLiteral("/pipe.pdf");
            const QByteArray name = QFile::encodeName(m.target);
            return mkfifo(name.constData(), 0666) == 0 && chown(name.constData(), user.pw_uid, user.pw_gid) == 0;
        }) << roomy << false << true << "pipe\\.pdf: not a plain file but a named pipe$";
        QTest::newRow("on a full disk") << Maker([owned](Made& m, const passwd& user, const passwd&) {
            m.target = m.folder + QStringLiteral("/t.pdf");
            if (!owned(m.target, user, 0644))
                return false;
            // Lies at the top of the disk, beside the folder and not in it, so the comparison of
            // the folder's entries is not disturbed.
            QFile filler(m.folder + QStringLiteral("/../filler"));
            // Unbuffered, so that write() itself reports the full disk and ends the loop.
            if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return false;
            const QByteArray block(4096, 'x');
            while (filler.write(block) > 0) {
            }
            return true;
        }) << full << false << true
                                        << "t\\.pdf: the page beside it: No space left on device; nor is there room "
                                           "to write it itself: No space left on device$";
    }

    void printOverAFile() {
        QFETCH(Maker, make);
        QFETCH(QString, disk);
        QFETCH(bool, printed);
        QFETCH(bool, inodeKept);
        QFETCH(QString, cause);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // QTemporaryDir makes its folder for its owner alone; without search permission the user
        // could not reach the disk mounted below it.
        QVERIFY(chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);
        const QString mountPoint = root.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(mountPoint));
        // Gives, for example, "size=16m,mode=0755". Without a mode, tmpfs would let everybody
        // write at its top.
        const QByteArray options = disk.toLatin1() + ",mode=0755";
        QVERIFY2(mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, options.constData()) == 0,
                 "the test's disk could not be mounted");
        // Declared after root, so it runs first, also when a check returns early: the disk is
        // unmounted before QTemporaryDir removes the folder it is mounted on.
        auto unmount = qScopeGuard([&] { umount(QFile::encodeName(mountPoint).constData()); });
        Made made{mountPoint + QStringLiteral("/d"), {}, {}};
        QVERIFY(QDir().mkpath(made.folder));
        QVERIFY(chown(QFile::encodeName(made.folder).constData(), user_.pw_uid, user_.pw_gid) == 0);
        QVERIFY2(make(made, user_, other_), "the row's file could not be made");

        // Taken after the maker has run, so that it holds the mode as the list or chmod() left it.
        const FileState before = StateOf(made.target);
        const QStringList folderBefore =
            QDir(made.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString log;
        bool blocked = false;
        const bool ok = printAsUser(made.target, log, blocked);
        const FileState after = StateOf(made.target);
        qInfo("before: %s", qPrintable(before.facts()));
        qInfo("after:  %s, %s", qPrintable(after.facts()),
              after.inode == before.inode ? "the same inode" : "a new inode");
        // Checked before the result: a child killed by the alarm also returns false, which is just
        // what the named pipe's row expects of ok.
        QVERIFY2(!blocked, "printing waited on the file");
        QCOMPARE(ok, printed);
        // With the multiline option, the $ in a cause matches at the end of a line of the log, not
        // just at the end of the whole log.
        if (!cause.isEmpty())
            QVERIFY2(log.contains(QRegularExpression(cause, QRegularExpression::MultilineOption)), qPrintable(log));

        QCOMPARE(after.bytes, printed ? kNewPage : before.bytes);
        if (!before.exists) {
            QCOMPARE(after.mode, mode_t(0644));
            QCOMPARE(after.owner, user_.pw_uid);
        } else {
            // Only the contents changed.
            QCOMPARE(after.facts(), before.facts());
            if (inodeKept)
                QCOMPARE(after.inode, before.inode);
        }
        // Both names must still lead to the same contents.
        if (!made.other.isEmpty())
            QCOMPARE(StateOf(made.other).bytes, after.bytes);
        // Nothing part-written is left beside it.
        QStringList folderAfter =
            QDir(made.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // Hidden entries are listed too, so a leftover file whose name starts with a dot would
        // show. The new file's row starts from an empty folder and must end with new.pdf alone.
        QCOMPARE(folderAfter, before.exists ? folderBefore : folderBefore + QStringList{QStringLiteral("new.pdf")});
    }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
