#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace lw {

// The whole content of a regular file of at most `maxBytes`: a missing file,
// a file that is not regular (a pipe, a device) and an unreadable one give
// nothing; a longer file gives its first `maxBytes`. Never blocks on a pipe.
struct RegularFileContent {
    bool readable = false; // false: exists but cannot be read
    bool regular = false; // false: missing or not a regular file
    bool truncated = false;
    QByteArray bytes;
};
RegularFileContent ReadRegularFile(const QString& path, qint64 maxBytes);

// The same, handing the content to `take` piece by piece as it is read, so
// that a large file is never held whole; `bytes` stays empty. A file longer
// than `maxBytes` is found truncated before any of it is read, when its size
// tells it. What `take` throws ends the reading and is thrown on.
RegularFileContent ReadRegularFileInPieces(const QString& path, qint64 maxBytes,
                                           const std::function<void(QByteArrayView)>& take);

// What stands at `path` when it exists and is no regular file (a link is
// followed), for a message: "it is a folder", "it is a pipe (FIFO)", "it is a
// device", "it is a socket". Empty for a regular file and for a missing path.
QString NotARegularFile(const QString& path);

} // namespace lw
