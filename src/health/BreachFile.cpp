#include "BreachFile.h"

#include <QFileInfo>

namespace lw {

namespace {

// "HASH:COUNT" with a count of at most 20 digits and a CR before the LF.
constexpr qint64 kLongestLine = 40 + 1 + 20 + 2;

bool isUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

BreachFile::BreachFile(const QString& path) : path_(path), file_(path)
{
    if (!QFileInfo(path).isFile())
        throw BreachFileError(QStringLiteral("there is no such file"));
    if (!file_.open(QIODevice::ReadOnly))
        throw BreachFileError(file_.errorString());
    size_ = file_.size();
    if (size_ == 0)
        throw BreachFileError(QStringLiteral("the file is empty"));
    data_ = reinterpret_cast<const char*>(file_.map(0, size_));
    if (data_ == nullptr)
        throw BreachFileError(QStringLiteral("the file cannot be mapped into memory: %1").arg(file_.errorString()));
    lineAt(0); // a foreign file shows itself at once
}

void BreachFile::refuse(const QString& reason) const
{
    throw BreachFileError(reason);
}

BreachFile::Line BreachFile::lineAt(qint64 start) const
{
    const auto notAList = [this, start] {
        refuse(QStringLiteral("the line at byte %1 is not a \"HASH:COUNT\" line of a Pwned Passwords SHA-1 file")
                   .arg(start));
    };
    Line line;
    line.start = start;
    if (size_ - start < 42)
        notAList();
    const char* p = data_ + start;
    for (int i = 0; i < 40; ++i)
        if (!isUpperHex(p[i]))
            notAList();
    if (p[40] != ':')
        notAList();
    line.hash = QByteArrayView(p, 40);
    qint64 i = 41;
    const qint64 end = std::min(size_ - start, kLongestLine);
    while (i < end && p[i] >= '0' && p[i] <= '9') {
        line.count = line.count * 10 + quint64(p[i] - '0');
        ++i;
    }
    if (i == 41)
        notAList();
    if (i < size_ - start && p[i] == '\r')
        ++i;
    if (i < size_ - start) {
        if (p[i] != '\n')
            notAList();
        ++i;
    }
    line.next = start + i;
    return line;
}

qint64 BreachFile::lineStartBefore(qint64 pos, qint64 floor) const
{
    const qint64 stop = std::max(floor, pos - kLongestLine);
    for (qint64 p = pos; p > stop; --p)
        if (data_[p - 1] == '\n')
            return p;
    if (stop > floor)
        refuse(QStringLiteral("the line before byte %1 is too long for a \"HASH:COUNT\" line").arg(pos));
    return floor;
}

std::optional<quint64> BreachFile::count(const QByteArray& hash) const
{
    // Binary search over byte offsets. lo is always a line start: every line
    // before it has a smaller hash; every line from hi on a larger one. The
    // hashes met on the way bound the lines between them, which shows a
    // file out of order at the probes.
    const QByteArrayView wanted(hash);
    qint64 lo = 0;
    qint64 hi = size_;
    QByteArrayView below;
    QByteArrayView above;
    while (lo < hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        const Line line = lineAt(lineStartBefore(mid, lo));
        if ((!below.isNull() && line.hash <= below) || (!above.isNull() && line.hash >= above))
            refuse(QStringLiteral("the lines are not in order of their hashes (at byte %1)").arg(line.start));
        const int order = line.hash.compare(wanted);
        if (order == 0)
            return line.count;
        if (order < 0) {
            lo = line.next;
            below = line.hash;
        } else {
            hi = line.start;
            above = line.hash;
        }
    }
    return std::nullopt;
}

} // namespace lw
