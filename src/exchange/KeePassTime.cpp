/*
 * Turns KeePass time text into local ISO dates. localDate() tries a fast hand parser for the fixed
 * UTC form, then eight Base64 bytes counting from year one, then Qt's ISO parsing. Every path ends
 * in dateAt(), which converts UTC seconds to a local day. dateAt() caches the zone offset for the
 * span between two transitions, so times in the same span need no zone lookup.
 */
#include "KeePassTime.h"

#include "base/Error.h"

#include <QByteArray>
#include <QDateTime>
#include <QtEndian>
#include <limits>

namespace lw {
namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

// Rounds toward minus infinity, unlike C++ division. For example, floorDivide(-1, 86400) is -1, so
// one second before 1970 falls on 1969-12-31 rather than day 0.
qint64 floorDivide(qint64 n, qint64 by)
{
    return n / by - (n % by < 0 ? 1 : 0);
}

// "2024-05-06T09:30:00Z", the form KeePass writes, in seconds since 1970
// UTC; false for any other form.
bool plainUtcTime(const QString& t, qint64& seconds)
{
    static const QString shape = QStringLiteral("dddd-dd-ddTdd:dd:ddZ");
    if (t.size() != shape.size())
        return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        // Only ASCII digits pass: isDigit() also accepts other scripts' digits, for which
        // unicode() - '0' would not be the digit's value.
        const bool wanted = shape[i] == u'd' ? t[i].isDigit() && t[i].unicode() < 128 : t[i] == shape[i];
        if (!wanted)
            return false;
    }
    const auto number = [&](int at, int digits) {
        int n = 0;
        for (int i = at; i < at + digits; ++i)
            n = n * 10 + (t[i].unicode() - '0');
        return n;
    };
    // The offsets follow the shape: year at 0, month at 5, day at 8, hour at 11, minute at 14,
    // second at 17. An impossible date returns false, which sends the text on to the other
    // parsers.
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (!day.isValid() || hour > 23 || minute > 59 || second > 59)
        return false;
    // For example, "1970-01-02T01:00:00Z" gives 1 * 86400 + 3600 = 90000.
    seconds =
        (day.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    return true;
}

} // namespace

KeePassTimes::KeePassTimes(QTimeZone zone) : zone_(std::move(zone))
{
}

QString KeePassTimes::localDate(const QString& text, qint64 line)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    qint64 seconds = 0;
    if (plainUtcTime(t, seconds))
        return dateAt(seconds).toString(Qt::ISODate);
    QDateTime when;
    // ISO text holds characters outside the Base64 alphabet, so it fails here. That text, and
    // Base64 that does not decode to exactly eight bytes, goes to fromString.
    const auto decoded = QByteArray::fromBase64Encoding(t.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && decoded.decoded.size() == 8) {
        // The eight bytes are read as a little-endian signed count of seconds, added to 0001-01-01
        // 00:00 UTC.
        const qint64 sinceYearOne = qFromLittleEndian<qint64>(decoded.decoded.constData());
        when = QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC).addSecs(sinceYearOne);
    } else {
        when = QDateTime::fromString(t, Qt::ISODate);
    }
    if (!when.isValid())
        throw Error(QStringLiteral("the time \"%1\" in line %2 is no time.").arg(t).arg(line));
    return dateAt(when.toSecsSinceEpoch()).toString(Qt::ISODate);
}

QDate KeePassTimes::dateAt(qint64 utcSeconds)
{
    // Misses outside [from_, until_); the initial from_ = 1, until_ = 0 makes the first call miss.
    if (utcSeconds < from_ || utcSeconds >= until_) {
        const QDateTime at = QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC);
        offset_ = zone_.offsetFromUtc(at);
        from_ = utcSeconds;
        // Without transition data, the span is this one second only, so the next different time
        // looks the offset up again.
        until_ = utcSeconds + 1;
        if (zone_.hasTransitions()) {
            // The last change at or before this moment and the first after it.
            const QTimeZone::OffsetData before = zone_.previousTransition(at.addSecs(1));
            const QTimeZone::OffsetData after = zone_.nextTransition(at);
            from_ = before.atUtc.isValid() ? before.atUtc.toSecsSinceEpoch() : std::numeric_limits<qint64>::min();
            until_ = after.atUtc.isValid() ? after.atUtc.toSecsSinceEpoch() : std::numeric_limits<qint64>::max();
        }
    }
    // For example, 90000 seconds with offset -7200 gives 82800 / 86400 = 0, which is 1970-01-01.
    return QDate(1970, 1, 1).addDays(floorDivide(utcSeconds + offset_, kSecondsPerDay));
}

} // namespace lw
