/*
 * Keeps the access log in the given folder. entry formats one line from the clock, the separators
 * and the database name taken from the alias store, and WriteAccessLogEntry appends it with POSIX
 * calls. ReadLog, ClearLog and TrimAccessLog read or replace the whole file, the last two through
 * AtomicFile. Every operation first resolves the file through path(), so a log whose name differs
 * only in letter case is used instead of a new one.
 */
#include "AccessLog.h"

#include "base/AtomicFile.h"
#include "base/Error.h"
#include "base/SystemError.h"
#include "store/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lw {
namespace {

const QString kFileName = "Log.txt";
const QByteArray kLineEnd = "\r\n";

// The first character of a format that is neither a field letter, a blank
// nor a quote.
QString separatorIn(const QString& format, const QString& fallback)
{
    // A date format "dd.MM.yyyy" gives "." and "h:mm AP" gives ":". "d MMM yyyy", having only
    // letters and blanks, gives the fallback.
    for (QChar c : format)
        if (!c.isLetter() && !c.isSpace() && c != '\'')
            return QString(c);
    return fallback;
}

QString digits(int n, int width)
{
    // Zero-padded to the width: digits(7, 2) is "07".
    return QString("%1").arg(n, width, 10, QChar('0'));
}

// The lines of the file without their line ends; a final line end does not
// start another line.
QList<QByteArray> splitLines(QByteArray bytes)
{
    bytes.replace("\r\n", "\n");
    QList<QByteArray> lines = bytes.split('\n');
    // "a\r\nb\r\n" splits into "a", "b" and an empty last part that is dropped; an empty file
    // gives no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

[[noreturn]] void fail(const char* what, const QString& file, int errorNumber)
{
    throw Error(QString("Cannot %1 the access log \"%2\": %3").arg(what, file, SystemReason(errorNumber)));
}

} // namespace

LogSeparators SystemLogSeparators()
{
    QLocale locale = QLocale::system();
    return LogSeparatorsFromFormats(locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::ShortFormat));
}

LogSeparators LogSeparatorsFromFormats(const QString& dateFormat, const QString& timeFormat)
{
    return {separatorIn(dateFormat, "/"), separatorIn(timeFormat, ":")};
}

AccessLog::AccessLog(QString folder, const AliasStore& aliases, const Clock& clock, LogSeparators separators)
    : folder_(std::move(folder)), aliases_(aliases), clock_(clock), separators_(std::move(separators))
{
}

QString AccessLog::path() const
{
    QDir dir(folder_);
    // Searched only when the exact name is absent. With no match in any case, the exact name is
    // returned, so a first write creates "Log.txt".
    if (!dir.exists(kFileName)) {
        // Name filters of QDir ignore letter case.
        const QStringList other = dir.entryList({kFileName}, QDir::Files | QDir::Hidden);
        if (!other.isEmpty())
            return dir.filePath(other.first());
    }
    return dir.filePath(kFileName);
}

QString AccessLog::entry(bool granted) const
{
    const QDateTime t = clock_.now();
    const QDate d = t.date();
    const int hour = t.time().hour();
    // At 00:05 hour12 is 12 with AM, giving "12:05 AM"; at 13:30 it is 1 with PM, giving "01:30
    // PM".
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    const QString& ds = separators_.date;

    QString name = QFileInfo(aliases_.GetDatabasePath()).fileName();
    name.chop(4); // the ".pdb" extension

    return digits(d.month(), 2) + ds + digits(d.day(), 2) + ds + digits(d.year(), 4) + " " + digits(hour12, 2) +
           separators_.time + digits(t.time().minute(), 2) + (hour < 12 ? " AM" : " PM") + " ... " + name +
           (granted ? " ... success" : " ... failed");
}

bool AccessLog::exists() const
{
    return QFileInfo::exists(path());
}

QString AccessLog::ReadLog() const
{
    QFile f(path());
    if (!f.open(QIODevice::ReadOnly))
        fail("read", f.fileName(), errno);
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        fail("read", f.fileName(), errno);
    return fromCp1252(bytes.replace("\r\n", "\n"));
}

void AccessLog::ClearLog()
{
    AtomicFile empty(path());
    empty.open();
    empty.commit();
}

void AccessLog::WriteAccessLogEntry(bool granted)
{
    const QString file = path();
    const QByteArray name = QFile::encodeName(file);
    // A new log is for the owner only, whatever the umask.
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::fchmod(fd, 0600);
    else if (errno == EEXIST)
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fail("open", file, errno);
    // st.st_size, taken before the write, is the length the file is cut back to when the line is
    // only partly written.
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fail("open", file, EISDIR);
    }
    const QByteArray line = toCp1252(entry(granted)) + kLineEnd;
    const ssize_t n = ::write(fd, line.constData(), size_t(line.size()));
    // A short write sets no errno, so it is reported as a full disk.
    const int err = n < 0 ? errno : ENOSPC;
    if (n != line.size()) {
        // A short line would run into the next one: take it back.
        if (n > 0) [[maybe_unused]]
            const int rc = ::ftruncate(fd, st.st_size);
        ::close(fd);
        fail("write", file, err);
    }
    // A failing close is reported as a failed write.
    if (::close(fd) != 0)
        fail("write", file, errno);
}

void AccessLog::TrimAccessLog(int n)
{
    const QString file = path();
    if (!QFileInfo::exists(file))
        return;

    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        fail("read", file, EACCES);
    QList<QByteArray> lines = splitLines(in.readAll());
    in.close();

    // qBound keeps the count between 0 and the number of lines: a negative n removes nothing, and
    // a larger one empties the log.
    lines.remove(0, qBound(0, n, int(lines.size())));

    QByteArray out;
    // Each kept line gets CR LF again, so a last line that had none ends in one afterwards.
    for (const QByteArray& line : lines)
        out += line + kLineEnd;
    AtomicFile save(file);
    try {
        save.open();
        save.write(out);
        save.commit();
    } catch (const Error& e) {
        throw Error(QString("Cannot rewrite the access log: %1").arg(e.message()));
    }
}

QString AccessLog::TrimIfOversized() noexcept
{
    try {
        QFileInfo info(path());
        // Only ten lines go per start, so a log well above the limit shrinks over several starts.
        if (info.exists() && info.size() > kMaxBytes)
            TrimAccessLog(10);
        return {};
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
}

} // namespace lw
