/*
 * Picks a free name beside a database for a conflict copy, and writes a copy of an open file
 * there. ConflictCopyPath drops a ".pdb" ending, adds a time stamp and tries numbered names until
 * one is free. WriteConflictCopy copies the file through its handle into a temporary file that is
 * committed under the target name, then scrambles the target with the master password.
 */
#include "ConflictCopy.h"

#include "DatabaseFileCipher.h"
#include "TCryptFile.h"
#include "base/AtomicFile.h"
#include "base/Error.h"
#include "base/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace lw {

QString ConflictCopyPath(const QString& path, const QDateTime& when)
{
    const QFileInfo info(path);
    QString name = info.fileName();
    if (name.endsWith(QLatin1String(".pdb"), Qt::CaseInsensitive))
        name.chop(4);
    // No ':' in the time: file names on other systems may not hold one.
    const QString stamp = when.toString(QStringLiteral("yyyy-MM-dd HH.mm"));
    const QDir folder = info.absoluteDir();
    // The first try carries no number, later ones " 2", " 3" and so on; the loop ends only at a
    // free name.
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? QString() : QStringLiteral(" %1").arg(n);
        const QString candidate = folder.filePath(QStringLiteral("%1 (conflict %2%3).pdb").arg(name, stamp, suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

void WriteConflictCopy(int handle, const QString& target, TCryptFile& cipher, const QString& masterPassword)
{
    {
        // Named like the cipher's temporary file, so that one a killed
        // process left is removed by the next unlock.
        AtomicFile out(target, QFileInfo(target).absolutePath() + QLatin1Char('/') + QLatin1String(kCipherTempName));
        out.open();
        std::vector<char> block(61440);
        // pread reads at an explicit offset, so the handle's own position does not matter; an
        // interrupted read retries the same offset, and a read of zero bytes ends the copy.
        for (off_t offset = 0;;) {
            const ssize_t n = ::pread(handle, block.data(), block.size(), offset);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw Error(QStringLiteral("Cannot read the database to keep it as \"%1\": %2")
                                .arg(target, SystemReason(errno)));
            }
            if (n == 0)
                break;
            out.write(block.data(), n);
            offset += n;
        }
        out.commit();
    }
    // Runs only after the scope above has closed, so the copy is already committed under target.
    EncryptDatabaseFile(cipher, masterPassword, target);
}

} // namespace lw
