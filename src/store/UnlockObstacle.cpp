/*
 * Looks for file-system reasons that would stop an unlock before it starts. It tests in turn
 * whether the path is a non-regular file, whether the folder and the file are writable, and
 * whether there is free space, returning the message for the first obstacle found or an empty
 * string.
 */
#include "UnlockObstacle.h"

#include "base/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>
#include <unistd.h>

namespace lw {

QString UnlockObstacle(const QString& databasePath)
{
    const QFileInfo file(databasePath);
    if (const QString other = NotARegularFile(databasePath); !other.isEmpty())
        return QStringLiteral("The database \"%1\" cannot be unlocked: %2, not a database file.")
            .arg(databasePath, other);
    // A missing path reaches here with no message and is left to the unlock.
    if (!file.isFile())
        return {};
    // The file is replaced by its unscrambled copy, its journal is written
    // beside it, and the close writes its scrambled copy there again.
    const QByteArray folder = QFile::encodeName(file.absolutePath());
    // access() tests write permission for the process's real user.
    if (::access(folder.constData(), W_OK) != 0)
        return QStringLiteral("The database \"%1\" cannot be unlocked: its folder is read-only.\r\n"
                              "The file is left as it was.")
            .arg(databasePath);
    if (::access(QFile::encodeName(databasePath).constData(), W_OK) != 0)
        return QStringLiteral("The database \"%1\" cannot be unlocked: the file is read-only.\r\n"
                              "The file is left as it was.")
            .arg(databasePath);
    struct statvfs fs { };
    // When statvfs fails, the space check is skipped. f_bavail counts blocks open to unprivileged
    // users; for example, 1000 blocks of 4096 bytes is 4096000 bytes, which refuses a 5000000-byte
    // file.
    if (::statvfs(folder.constData(), &fs) == 0) {
        const qint64 free = qint64(fs.f_bavail) * qint64(fs.f_frsize);
        if (free < file.size())
            return QStringLiteral("The database \"%1\" cannot be unlocked: the disk is full.\r\n"
                                  "Its unscrambled copy needs %2 bytes, and %3 bytes are free. "
                                  "The file is left as it was.")
                .arg(databasePath)
                .arg(file.size())
                .arg(free);
    }
    return {};
}

} // namespace lw
