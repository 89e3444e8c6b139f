#pragma once
// A print to file: the page replaces the file whole, or the file stays as it was.

#include <QByteArray>
#include <QString>

namespace skaldra::platform {

// The file a path names, every symbolic link on the way followed; the path itself when it is no
// link. A link to a file not made yet names that file.
QString RealFile(const QString& path);

// Writes the bytes to the real file of the path. A plain file, or one not made yet, is replaced
// only once the whole page has been written beside it and flushed; the replacement keeps the old
// file's mode, and its owner where this process may set it. When no file can be made beside it
// (no room, no permission) the old file stays byte for byte. A target that is no plain file (a
// device, a pipe) is written directly, every step checked. False, with the cause logged, when the
// page is not all there.
bool WriteWhole(const QString& path, const QByteArray& bytes);

}  // namespace skaldra::platform
