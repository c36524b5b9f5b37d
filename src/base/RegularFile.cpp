/*
 * Reads a path that may name anything: it is opened without blocking, and RegularFileContent
 * reports whether it could be read, whether it is a regular file and whether it was cut short.
 * Both readers share one loop that hands pieces to a callback. ReadRegularFile gathers the pieces
 * into bytes. The piecewise reader refuses an oversized file by its stat size before reading.
 * NotARegularFile names the kind of an existing path that is not a regular file.
 */
#include "RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace lw {

namespace {

// Reads the file in pieces of up to a MiB; with `bySize`, a file whose size
// is above maxBytes is found truncated without reading it.
RegularFileContent readInPieces(const QString& path, qint64 maxBytes, bool bySize,
                                const std::function<void(QByteArrayView)>& take)
{
    RegularFileContent out;
    // Non-blocking, so that opening a pipe returns at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing path counts as readable and empty; any other open failure leaves readable
        // false.
        out.readable = errno == ENOENT || errno == ENOTDIR;
        return out;
    }
    // Closes the handle on every return below.
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* f) { ::close(*f); });
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        return out;
    out.readable = true;
    if (!S_ISREG(st.st_mode))
        return out;
    out.regular = true;
    if (bySize && st.st_size > maxBytes) {
        out.truncated = true;
        return out;
    }
    // One byte more than is kept tells a longer file; maxBytes may be the
    // largest size there is.
    constexpr qint64 kPiece = 1 << 20;
    QByteArray piece(qsizetype(std::min(kPiece, maxBytes) + 1), Qt::Uninitialized);
    qint64 got = 0;
    while (got <= maxBytes) {
        // With maxBytes 10, the piece holds 11 bytes and the first read asks for 11. An 11-byte
        // file then keeps 10 bytes, and got reaches 11, which ends the loop as truncated. A
        // 10-byte file instead ends on the next read returning 0.
        const qint64 wanted = std::min<qint64>(piece.size() - 1, maxBytes - got) + 1;
        const ssize_t n = ::read(fd, piece.data(), size_t(wanted));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.readable = false;
            return out;
        }
        if (n == 0)
            return out;
        const qint64 kept = std::min<qint64>(n, maxBytes - got);
        got += n;
        if (kept > 0)
            take(QByteArrayView(piece.constData(), qsizetype(kept)));
    }
    out.truncated = true;
    return out;
}

} // namespace

RegularFileContent ReadRegularFileInPieces(const QString& path, qint64 maxBytes,
                                           const std::function<void(QByteArrayView)>& take)
{
    return readInPieces(path, maxBytes, true, take);
}

RegularFileContent ReadRegularFile(const QString& path, qint64 maxBytes)
{
    QByteArray bytes;
    RegularFileContent out = readInPieces(path, maxBytes, false, [&](QByteArrayView piece) { bytes.append(piece); });
    // A read error after some pieces drops the partial bytes.
    if (!out.readable)
        bytes.clear();
    out.bytes = std::move(bytes);
    return out;
}

QString NotARegularFile(const QString& path)
{
    struct stat st { };
    // An empty answer means a regular file, an empty path or a path stat cannot reach; stat
    // follows symbolic links.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("it is a pipe (FIFO)");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("it is a socket");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("it is a device");
    return QStringLiteral("it is no regular file");
}

} // namespace lw
