#include "platform/printing/WholeFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "platform/printing/PrintLog.h"

namespace skaldra::platform {
namespace {

// As many links as the system itself follows before it gives up on a loop.
constexpr int kMostLinks = 40;

// Unbuffered, and on after a short write, so that the write that fails says why (no space, say).
bool WriteAll(QFileDevice& file, const QByteArray& bytes) {
    for (qint64 written = 0, step = 0; written < bytes.size(); written += step) {
        step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            return false;
    }
    return true;
}

// The new file takes the old one's owner where this process may set it (root may; a user may give
// it a group of theirs), then its mode, which a change of owner may have cut.
void KeepOwnerAndMode(int file, const struct stat& old) {
    // Else the file is this user's, as every file they make.
    [[maybe_unused]] const bool owned =
        fchown(file, old.st_uid, old.st_gid) == 0 || fchown(file, uid_t(-1), old.st_gid) == 0;
    // This process owns the file or is root: the mode is always its to set.
    [[maybe_unused]] const bool moded = fchmod(file, old.st_mode & 07777) == 0;
}

}  // namespace

QString RealFile(const QString& path) {
    QFileInfo file(path);
    for (int links = 0; file.isSymLink() && links < kMostLinks; ++links)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}

bool WriteWhole(const QString& path, const QByteArray& bytes) {
    const QString real = RealFile(path);
    const auto failed = [&](const QString& why) {
        qCInfo(lcPrint, "%s: %s", qPrintable(real), qPrintable(why));
        return false;
    };
    struct stat old {};
    const bool exists = stat(QFile::encodeName(real).constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        QFile file(real);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, bytes))
            return failed(file.errorString());
        file.close();
        return file.error() == QFileDevice::NoError || failed(file.errorString());
    }
    // No direct write as a fallback: it would cut the old file off before the new page is safe.
    QSaveFile file(real);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(QStringLiteral("the page could not be written beside it: ") + file.errorString());
    if (exists)
        KeepOwnerAndMode(file.handle(), old);
    if (!WriteAll(file, bytes))
        return failed(file.errorString());
    // QSaveFile flushes to the disk but says nothing when that fails, as on a disk that found no
    // room for what it had taken; the unsaved file goes with it.
    if (fsync(file.handle()) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit())
        return failed(file.errorString());
    return true;
}

}  // namespace skaldra::platform
