#include "exchange/KeePassTime.h"
#include "base/Error.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>

using namespace lw;

namespace {

QString expectedDate(const QDateTime& utc, const QTimeZone& zone)
{
    return utc.toTimeZone(zone).date().toString(Qt::ISODate);
}

// The date kept for one zone's offset must be the zone's own for any time:
// around every change of offset (whole hours, half hours, a zone 5:45 ahead,
// a zone that skipped a day) and at random, in an order that leaves and
// returns to the times of each offset.
TEST(KeePassTimes, TheLocalDateIsTheZonesOwnAroundEveryChangeOfOffset)
{
    for (const char* name :
         {"Europe/Berlin", "Asia/Kathmandu", "America/St_Johns", "Australia/Lord_Howe", "Pacific/Apia", "UTC"}) {
        const QTimeZone zone(name);
        ASSERT_TRUE(zone.isValid()) << name;
        std::vector<QDateTime> times;
        const QDateTime from(QDate(2009, 1, 1), QTime(0, 0), Qt::UTC);
        const QDateTime until(QDate(2028, 1, 1), QTime(0, 0), Qt::UTC);
        for (const QTimeZone::OffsetData& change : zone.transitions(from, until))
            for (int minutes = -24 * 60; minutes <= 24 * 60; minutes += 15)
                times.push_back(change.atUtc.addSecs(minutes * 60));
        QRandomGenerator random(7);
        for (int i = 0; i < 2000; ++i)
            times.push_back(QDateTime::fromSecsSinceEpoch(random.bounded(0, 2000000000), Qt::UTC));
        // In time order, forwards and back, each change is met right after
        // the times before it; shuffled, at any point.
        std::sort(times.begin(), times.end());
        std::vector<QDateTime> order = times;
        order.insert(order.end(), times.rbegin(), times.rend());
        std::shuffle(times.begin(), times.end(), random);
        order.insert(order.end(), times.begin(), times.end());

        KeePassTimes keePass(zone);
        for (const QDateTime& t : order) {
            const QString text = t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
            ASSERT_EQ(keePass.localDate(text, 1), expectedDate(t, zone)) << name << " " << text.toStdString();
        }
    }
}

TEST(KeePassTimes, EveryFormOfATimeIsReadAndAnythingElseRefused)
{
    const QTimeZone zone("Asia/Kathmandu");
    KeePassTimes keePass(zone);
    const QDateTime t(QDate(2024, 5, 6), QTime(18, 30), Qt::UTC); // 00:15 the next day there
    QByteArray sinceYearOne(8, '\0');
    qToLittleEndian<qint64>(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC).secsTo(t), sinceYearOne.data());
    EXPECT_EQ(keePass.localDate(QString::fromLatin1(sinceYearOne.toBase64()), 1), "2024-05-07");
    EXPECT_EQ(keePass.localDate(" 2024-05-06T18:30:00Z\n", 1), "2024-05-07");
    EXPECT_EQ(keePass.localDate("2024-05-06T18:30:00+00:00", 1), "2024-05-07");
    EXPECT_EQ(keePass.localDate("  ", 1), "");
    for (const char* wrong : {"2024-13-06T18:30:00Z", "2024-05-06T24:30:00Z", "yesterday", "AAAA"}) {
        try {
            keePass.localDate(QString::fromLatin1(wrong), 12);
            ADD_FAILURE() << wrong << " was read";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains("line 12 is no time")) << e.message().toStdString();
        }
    }
}

} // namespace
