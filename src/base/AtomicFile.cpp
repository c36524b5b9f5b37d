#include "AtomicFile.h"

#include "Error.h"
#include "SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lw {
namespace {

constexpr int kSuffixLength = 8;
const char kSuffixChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::atomic<TemporaryFileRegistry*> gRegistry{nullptr};
std::atomic<bool> gForceNamed{false};

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QString uniqueSuffix()
{
    QString s;
    for (int i = 0; i < kSuffixLength; ++i)
        s += QChar(kSuffixChars[QRandomGenerator::system()->bounded(int(sizeof(kSuffixChars) - 1))]);
    return s;
}

// A name of the writer's own making for this prefix: the prefix alone (the
// fixed name of older versions) or the prefix and a unique suffix of eight
// letters or digits, after a dot (or without one, as older versions made it).
bool isOwnName(const QString& name, const QString& prefix)
{
    if (!name.startsWith(prefix)) // name filters ignore letter case
        return false;
    const QStringView rest = QStringView(name).mid(prefix.size());
    if (rest.isEmpty())
        return true;
    const QStringView suffix = rest.startsWith(QLatin1Char('.')) ? rest.mid(1) : rest;
    if (suffix.size() != kSuffixLength)
        return false;
    for (const QChar c : suffix)
        if (c.unicode() == 0 || c.unicode() > 127 || !std::strchr(kSuffixChars, char(c.unicode())))
            return false;
    return true;
}

int openFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    return ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Removes `path` when no process holds it locked; its "-journal" goes with
// it. False when it stays (a live writer's file).
bool removeIfDead(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    bool removed = false;
    struct stat st { };
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlink(native(path + QStringLiteral("-journal")).constData());
        removed = ::unlink(native(path).constData()) == 0 || errno == ENOENT;
    }
    ::close(fd);
    return removed;
}

// The errors by which a file system (or an older kernel, which takes
// O_TMPFILE for O_DIRECTORY) says that it has no files without a name.
bool noUnnamedFiles(int errorNumber)
{
    return errorNumber == EOPNOTSUPP || errorNumber == ENOTSUP || errorNumber == EISDIR || errorNumber == EINVAL;
}

// A file without a name gets one through its handle's entry in /proc, which
// needs no privilege (linkat with AT_EMPTY_PATH does).
bool procFdAvailable()
{
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

} // namespace

void SetTemporaryFileRegistry(TemporaryFileRegistry* registry)
{
    gRegistry = registry;
}

void ForceNamedTemporaryFiles(bool on)
{
    gForceNamed = on;
}

AtomicFile::AtomicFile(QString target, QString tempPrefix)
    : target_(std::move(target)), prefix_(tempPrefix.isEmpty() ? target_ + QStringLiteral(".~") : std::move(tempPrefix))
{
}

AtomicFile::~AtomicFile()
{
    if (!committed_)
        removeTemp();
    if (fd_ >= 0)
        ::close(fd_);
}

void AtomicFile::removeTemp()
{
    if (named_) {
        ::unlink(native(temp_ + QStringLiteral("-journal")).constData());
        ::unlink(native(temp_).constData());
        named_ = false;
    }
    if (noted_) {
        if (TemporaryFileRegistry* registry = gRegistry)
            registry->remove(prefix_);
        noted_ = false;
    }
}

void AtomicFile::fail(const QString& what, int errorNumber) const
{
    throw Error(QStringLiteral("Cannot %1 \"%2\": %3").arg(what, target_, SystemReason(errorNumber)));
}

void AtomicFile::open()
{
    removeDeadTemporaries();
    if (!openUnnamed())
        createNamed();
}

void AtomicFile::openNamed()
{
    removeDeadTemporaries();
    createNamed();
}

void AtomicFile::removeDeadTemporaries() const
{
    const QFileInfo prefix(prefix_);
    RemoveDeadTemporaries(prefix.absolutePath(), prefix.fileName());
}

// A file without a name in the target's folder; false where the file system
// has none.
bool AtomicFile::openUnnamed()
{
    if (gForceNamed || !procFdAvailable())
        return false;
    const QString folder = QFileInfo(prefix_).absolutePath();
    const int fd = ::open(native(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (noUnnamedFiles(errno))
            return false;
        fail(QStringLiteral("write"), errno);
    }
    // Locked from the start, so that the file is never under a name without
    // its lock: a clean-up between its link and its rename leaves it alone.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        fail(QStringLiteral("write"), err);
    }
    fd_ = fd;
    temp_ = prefix_ + QLatin1Char('.') + uniqueSuffix();
    return true;
}

void AtomicFile::createNamed()
{
    if (registered_) {
        if (TemporaryFileRegistry* registry = gRegistry) {
            try {
                registry->add(prefix_);
            } catch (const Error& e) {
                throw Error(QStringLiteral("Cannot write \"%1\": %2").arg(target_, e.message()));
            }
            noted_ = true;
        }
    }
    try {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name = prefix_ + QLatin1Char('.') + uniqueSuffix();
            const int fd = ::open(native(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                fail(QStringLiteral("write"), errno);
            }
            // Locked from the start, so that a clean-up leaves it alone. A clean-up
            // that took it in the instant before has unlinked it: try another name.
            struct stat st { };
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
                ::close(fd);
                continue;
            }
            fd_ = fd;
            temp_ = name;
            named_ = true;
            return;
        }
        fail(QStringLiteral("write"), EEXIST);
    } catch (...) {
        removeTemp();
        throw;
    }
}

void AtomicFile::write(const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(QStringLiteral("write"), errno);
        }
        if (n == 0)
            fail(QStringLiteral("write"), ENOSPC);
        data += n;
        size -= n;
        written_ += n;
    }
    startWriteback();
}

// A long file is handed to the disk while the rest is still being made, so
// that the sync at commit waits only for its tail. A hint: a failure shows
// at the sync.
void AtomicFile::startWriteback()
{
    constexpr qint64 kWritebackChunk = 4 << 20;
    if (written_ - handedToDisk_ < kWritebackChunk)
        return;
#ifdef __linux__
    ::sync_file_range(fd_, handedToDisk_, written_ - handedToDisk_, SYNC_FILE_RANGE_WRITE);
#endif
    handedToDisk_ = written_;
}

void AtomicFile::handToDisk()
{
#ifdef __linux__
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

// The moment between the link and the rename is short, but a kill that
// arrives while the link waits for the disk ends the program right after it:
// the registry is told, so that the next start removes what that leaves. A
// note that cannot be made does not stop the write (a full settings disk must
// not keep a database from opening); the next write of the same file still
// removes such a leftover.
void AtomicFile::noteLinkWindow()
{
    TemporaryFileRegistry* registry = gRegistry;
    if (!registered_ || !registry)
        return;
    try {
        registry->add(prefix_);
        noted_ = true;
    } catch (const Error& e) {
        qWarning("%s", qPrintable(e.message()));
    }
}

// Gives the finished file without a name its temporary name. Only now can a
// killed program leave it behind, for the moment until the rename; it is
// locked, and the next write of the same prefix removes it.
void AtomicFile::linkUnderTempName()
{
    const QByteArray handlePath = "/proc/self/fd/" + QByteArray::number(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::linkat(AT_FDCWD, handlePath.constData(), AT_FDCWD, native(temp_).constData(), AT_SYMLINK_FOLLOW) == 0) {
            named_ = true;
            return;
        }
        if (errno != EEXIST)
            fail(QStringLiteral("write"), errno);
        temp_ = prefix_ + QLatin1Char('.') + uniqueSuffix();
    }
    fail(QStringLiteral("write"), EEXIST);
}

void AtomicFile::commit(const std::function<void()>& lastCheck)
{
    if (::fsync(fd_) != 0)
        fail(QStringLiteral("write"), errno);
    // A file rewritten keeps its permissions; a new one is for its owner only.
    mode_t mode = 0600;
    struct stat old { };
    if (mode_ >= 0)
        mode = mode_t(mode_);
    else if (::stat(native(target_).constData(), &old) == 0 && S_ISREG(old.st_mode))
        mode = old.st_mode & 07777;
    if (::fchmod(fd_, mode) != 0)
        fail(QStringLiteral("write"), errno);
    if (!named_) {
        noteLinkWindow();
        linkUnderTempName();
    }
    if (lastCheck)
        lastCheck();
    if (::rename(native(temp_).constData(), native(target_).constData()) != 0)
        fail(QStringLiteral("replace"), errno);
    committed_ = true;
    named_ = false;
    removeTemp(); // the registry's note only: the file is the target now
    SyncFolderOf(target_);
}

int AtomicFile::releaseHandle()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

int RemoveDeadTemporaries(const QString& folder, const QString& prefix)
{
    QDir dir(folder);
    const QStringList names = dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    int left = 0;
    for (const QString& name : names) {
        if (name.endsWith(QStringLiteral("-journal"))) {
            const QString base = name.chopped(8);
            if (isOwnName(base, prefix) && !dir.exists(base)) // the file it belonged to is gone
                ::unlink(native(dir.filePath(name)).constData());
            continue;
        }
        if (isOwnName(name, prefix) && !removeIfDead(dir.filePath(name)))
            ++left;
    }
    return left;
}

void SyncFolderOf(const QString& path)
{
    const int fd = openFolder(path);
    if (fd < 0)
        throw Error(QStringLiteral("Cannot sync the folder of \"%1\": %2").arg(path, SystemReason(errno)));
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the rename itself has happened.
    if (rc != 0 && err != EINVAL && err != EROFS)
        throw Error(QStringLiteral("Cannot sync the folder of \"%1\": %2").arg(path, SystemReason(err)));
}

} // namespace lw
