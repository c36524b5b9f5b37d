#pragma once

#include <QString>
#include <QTimeZone>

namespace lw {

// The times of a KeePass XML file turned into local dates. A file holds two
// for each entry, so the zone's offset is kept for as long as it holds (until
// its next change of offset) instead of being looked up for every time.
class KeePassTimes {
public:
    explicit KeePassTimes(QTimeZone zone = QTimeZone::systemTimeZone());

    // A time as ISO 8601 text (KeePass 2, older KeePassXC) or, in KDBX 4
    // files, eight bytes in Base64, the seconds since 0001-01-01 UTC. The
    // result is the local date as an ISO 8601 date, empty for an empty time.
    // Throws an Error naming the line for anything else.
    QString localDate(const QString& text, qint64 line);

private:
    QDate dateAt(qint64 utcSeconds);

    QTimeZone zone_;
    // The offset holds from from_ up to (not including) until_, in seconds
    // since 1970 UTC; nothing is known while from_ > until_.
    qint64 from_ = 1;
    qint64 until_ = 0;
    int offset_ = 0;
};

} // namespace lw
