#pragma once

#include "Error.h"

#include <QString>

namespace lw {

// Which file a path or an open handle stands for: its device and inode. Two
// equal identities are the same file, whatever its name is now.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;

    // False for nothing: a path that names no file, or a handle not open.
    bool known() const { return inode != 0; }
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// A step that was to write to a file's path found another file there (or
// none): a sync tool, for example, renamed a file over it.
class FileReplaced : public Error {
public:
    using Error::Error;
};

// The file that stands under `path` now; unknown when there is none.
FileIdentity IdentityOfPath(const QString& path);
// The file an open handle refers to, whether or not a name still leads to it.
FileIdentity IdentityOfHandle(int handle);
// Throws FileReplaced, naming the path, unless `expected` still stands under it.
void RequireSameFile(const QString& path, const FileIdentity& expected);

} // namespace lw
