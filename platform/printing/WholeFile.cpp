#include "platform/printing/WholeFile.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/printing/PrintLog.h"

namespace skaldra::platform {
namespace {

// As many links as the system itself follows before it gives up on a loop.
constexpr int kMostLinks = 40;

QString Why() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A file descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

bool WriteAt(int fd, const QByteArray& bytes) {
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t step = pwrite(fd, bytes.constData() + written, size_t(bytes.size() - written), off_t(written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

bool ReadAll(int fd, off_t size, QByteArray& bytes) {
    bytes.resize(qsizetype(size));
    for (off_t read = 0; read < size;) {
        const ssize_t step = pread(fd, bytes.data() + read, size_t(size - read), read);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        read += step;
    }
    return true;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a device";
}

// The new file takes everything of the old one but its contents: owner, group, mode, access
// control list and the user's extended attributes. False, with the reason in errno, when this
// process cannot give it one of them.
bool TakeOver(int from, const struct stat& old, int to) {
    if (fchown(to, old.st_uid, old.st_gid) != 0) {
        // A user may give a file a group of their own, but no other owner.
        if (fchown(to, uid_t(-1), old.st_gid) != 0)
            return false;
    }
    struct stat made {};
    if (fstat(to, &made) != 0 || made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
        errno = EPERM;
        return false;
    }
    if (fchmod(to, old.st_mode & 07777) != 0)
        return false;
    // Set after the mode: with named entries, the group's bits of the mode are the list's mask.
    if (acl_t acl = acl_get_fd(from)) {
        const bool set = acl_set_fd(to, acl) == 0 || (errno == EOPNOTSUPP && acl_equiv_mode(acl, nullptr) == 0);
        acl_free(acl);
        if (!set)
            return false;
    } else if (errno != EOPNOTSUPP) {
        return false;
    }
    const ssize_t size = flistxattr(from, nullptr, 0);
    if (size < 0)
        return errno == EOPNOTSUPP;
    std::vector<char> names(size_t(size) + 1, '\0');
    if (flistxattr(from, names.data(), names.size()) < 0)
        return false;
    for (const char* name = names.data(); *name; name += std::strlen(name) + 1) {
        if (std::strncmp(name, "user.", 5) != 0)
            continue;
        const ssize_t length = fgetxattr(from, name, nullptr, 0);
        std::vector<char> value(size_t(std::max<ssize_t>(length, 0)));
        if (length < 0 || fgetxattr(from, name, value.data(), value.size()) != length ||
            fsetxattr(to, name, value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

// The page beside the file, under a short name of its own (so that a name of the system's
// longest still prints), flushed, then renamed over it, and the folder flushed so that the new
// name outlasts a power cut. An old file's owner, mode, list and attributes go over first.
// False, the old file untouched, when any of that cannot be done.
bool ReplaceByRename(const QString& real, const QByteArray& bytes, int old, const struct stat* facts, QString& why) {
    const QByteArray folder = QFile::encodeName(QFileInfo(real).absolutePath());
    const Fd dir(open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    QByteArray temporary = folder + "/.skaldra-XXXXXX";
    const Fd file(dir ? mkostemp(temporary.data(), O_CLOEXEC) : -1);
    if (!file) {
        why = QStringLiteral("no file can be made beside it: ") + Why();
        return false;
    }
    const auto failed = [&](const QString& step) {
        why = step + Why();
        unlink(temporary.constData());
        return false;
    };
    if (facts) {
        if (!TakeOver(old, *facts, file.get()))
            return failed(QStringLiteral("the file beside it cannot take its owner, mode or attributes: "));
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        if (fchmod(file.get(), 0666 & ~mask) != 0)
            return failed(QString());
    }
    if (!WriteAt(file.get(), bytes) || fsync(file.get()) != 0)
        return failed(QStringLiteral("the page beside it: "));
    if (rename(temporary.constData(), QFile::encodeName(real).constData()) != 0)
        return failed(QStringLiteral("the page could not take its name: "));
    if (fsync(dir.get()) != 0)
        qCInfo(lcPrint, "%s: the folder could not be flushed: %s", qPrintable(real), qPrintable(Why()));
    return true;
}

// The page written over the file itself, which keeps its inode and so its links, owner, mode,
// list and attributes. Its old contents stay in memory, and room for the page is taken before
// the first byte changes: a write that fails still puts them back.
bool ReplaceInPlace(const QString& real, const QByteArray& bytes, const struct stat& facts, QString& why) {
    const Fd file(open(QFile::encodeName(real).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    QByteArray old;
    struct stat now {};
    if (!file || fstat(file.get(), &now) != 0 || now.st_ino != facts.st_ino || !S_ISREG(now.st_mode) ||
        !ReadAll(file.get(), now.st_size, old)) {
        why += QStringLiteral("; nor can it be written itself: ") + Why();
        return false;
    }
    if (fallocate(file.get(), 0, 0, off_t(bytes.size())) != 0 && errno != EOPNOTSUPP) {
        why += QStringLiteral("; nor is there room to write it itself: ") + Why();
        return false;
    }
    if (WriteAt(file.get(), bytes) && ftruncate(file.get(), off_t(bytes.size())) == 0 && fsync(file.get()) == 0)
        return true;
    why += QStringLiteral("; writing it itself failed: ") + Why();
    if (!WriteAt(file.get(), old) || ftruncate(file.get(), off_t(old.size())) != 0 || fsync(file.get()) != 0)
        why += QStringLiteral("; its old contents could not be put back: ") + Why();
    return false;
}

}  // namespace

QString RealFile(const QString& path) {
    QFileInfo file(path);
    for (int links = 0; file.isSymLink() && links < kMostLinks; ++links)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}

QString NotPlainFile(const QString& path) {
    struct stat facts {};
    if (stat(QFile::encodeName(RealFile(path)).constData(), &facts) != 0 || S_ISREG(facts.st_mode))
        return QString();
    return QString::fromLatin1(KindOf(facts.st_mode));
}

bool WriteWhole(const QString& path, const QByteArray& bytes) {
    const QString real = RealFile(path);
    QString why;
    const auto failed = [&] {
        qCInfo(lcPrint, "%s: %s", qPrintable(real), qPrintable(why));
        return false;
    };
    struct stat facts {};
    if (stat(QFile::encodeName(real).constData(), &facts) != 0) {
        if (errno != ENOENT) {
            why = Why();
            return failed();
        }
        return ReplaceByRename(real, bytes, -1, nullptr, why) || failed();
    }
    // Opening a pipe without a reader, or some devices, would wait for ever.
    if (!S_ISREG(facts.st_mode)) {
        why = QStringLiteral("not a plain file but ") + QString::fromLatin1(KindOf(facts.st_mode));
        return failed();
    }
    // A file of several names keeps them all only when written itself.
    if (facts.st_nlink == 1) {
        const Fd old(open(QFile::encodeName(real).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (old && ReplaceByRename(real, bytes, old.get(), &facts, why))
            return true;
        if (!old)
            why = QStringLiteral("it cannot be read: ") + Why();
    } else {
        why = QStringLiteral("it has %1 names").arg(facts.st_nlink);
    }
    if (!ReplaceInPlace(real, bytes, facts, why))
        return failed();
    qCInfo(lcPrint, "%s: written in place: %s", qPrintable(real), qPrintable(why));
    return true;
}

}  // namespace skaldra::platform
