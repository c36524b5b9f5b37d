/*
 * Identifies a file by device and inode, from a path or an open handle, and checks that a path
 * still leads to an expected file.
 */
#include "FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace lw {

FileIdentity IdentityOfPath(const QString& path)
{
    struct stat st { };
    // A failed lookup returns the zero identity, whose inode 0 makes known() false.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

FileIdentity IdentityOfHandle(int handle)
{
    struct stat st { };
    if (handle < 0 || ::fstat(handle, &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

void RequireSameFile(const QString& path, const FileIdentity& expected)
{
    // An unknown expected identity always throws, even if the path now exists.
    if (!expected.known() || IdentityOfPath(path) != expected)
        throw FileReplaced(QStringLiteral("The file \"%1\" was replaced or removed by another program.").arg(path));
}

} // namespace lw
