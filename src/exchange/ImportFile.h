#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <limits>

namespace lw {

// Any size: a KeePass XML export with attachments may be large.
inline constexpr qint64 kAnyImportSize = std::numeric_limits<qint64>::max();

// Hands the file to be imported to `give` piece by piece as it is read.
// Throws an Error saying why when it is missing, no regular file (a folder,
// a pipe), unreadable or larger than maxBytes; what `give` throws is thrown on.
void ReadImportFile(const QString& path, qint64 maxBytes, const std::function<void(QByteArrayView)>& give);

} // namespace lw
