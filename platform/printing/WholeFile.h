#pragma once
// A print to file: the page replaces the file's contents whole, or the file stays as it was.

#include <QByteArray>
#include <QString>

namespace skaldra::platform {

// The file a path names, every symbolic link on the way followed; the path itself when it is no
// link. A link to a file not made yet names that file.
QString RealFile(const QString& path);

// What the path's real file is when it is there and no plain file ("a named pipe", "a device",
// "a socket", "a folder"); empty otherwise.
QString NotPlainFile(const QString& path);

// Writes the bytes to the real file of the path; only its contents change. A new file, or an old
// one of one name whose owner, mode, access control list and user attributes this process can give
// a new file, is replaced by a file written beside it, flushed and renamed over it. Otherwise (more
// names, another owner, a folder that takes no new file) the file itself is written, its old
// contents put back should that fail. A target that is no plain file is refused before anything
// can wait on it. False, with the cause logged, when the page is not all there.
bool WriteWhole(const QString& path, const QByteArray& bytes);

}  // namespace skaldra::platform
