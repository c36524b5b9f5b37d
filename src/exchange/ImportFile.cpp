/*
 * Reads a file through ReadRegularFileInPieces and turns its outcome flags into Errors, checked in
 * order: not a regular file (a missing path is told apart from one that is not a file),
 * unreadable, then larger than maxBytes.
 */
#include "ImportFile.h"

#include "base/Error.h"
#include "base/RegularFile.h"

#include <QFileInfo>

namespace lw {

void ReadImportFile(const QString& path, qint64 maxBytes, const std::function<void(QByteArrayView)>& give)
{
    const RegularFileContent file = ReadRegularFileInPieces(path, maxBytes, give);
    if (!file.regular)
        throw Error(QFileInfo::exists(path) ? QStringLiteral("it is not a file.")
                                            : QStringLiteral("there is no such file."));
    if (!file.readable)
        throw Error(QStringLiteral("the file cannot be read."));
    if (file.truncated)
        throw Error(QStringLiteral("the file is larger than %1 MB, far larger than a password export.")
                        .arg(maxBytes / (1024 * 1024)));
}

} // namespace lw
