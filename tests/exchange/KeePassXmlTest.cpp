/*
 * Tests the KeePass XML importer against the database prepared by DataModuleTest. A fixture export
 * is read into a CsvImport and its counts and summary are checked; then it is written, and the
 * rows are read back by SQL. Inline XML checks how deep group paths are cut and how times become
 * local dates. A set of bad files must each raise an Error naming the file and the fault, with no
 * account written.
 */
#include "exchange/KeePassXml.h"
#include "base/Error.h"
#include "support/DataModuleFixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lw;
using lw::test::DataModuleTest;

namespace {

// Folder of fixture files; every case below is given relative to it, including the ../csv path.
const QString kFixtures = QStringLiteral(LW_XML_FIXTURES);

// The local date of a UTC time, as an account stores it.
QString localDay(const char* utc)
{
    // Qt::ISODate reads the trailing Z as UTC, and toLocalTime moves the time into the test
    // machine's zone before the date is taken; 2023-01-15T23:30:00Z gives 2023-01-16 in any zone
    // at least 30 minutes ahead of UTC.
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate);
    // The time of day is set to midnight, so only the date can match the stored text.
    return QDateTime(when.toLocalTime().date(), QTime(0, 0)).toString("yyyy-MM-dd HH:mm:ss");
}

// Lists each account with its group's name in PasswordID order, eight columns joined by " | ". The
// inner JOIN leaves out any account whose GroupID matches no group.
QStringList accountRows(Connection& db)
{
    Statement st = db.prepare("SELECT g.Name, p.Description, p.ID, p.Password, p.URL, p.Notes, p.AssignDate, "
                              "p.ExpireDate FROM Groups g JOIN Passwords p ON g.GroupID = p.GroupID "
                              "ORDER BY p.PasswordID;");
    QStringList rows;
    while (st.step()) {
        QStringList row;
        for (int c = 0; c < 8; ++c)
            row << (st.value(c).isNull() ? QString("<null>") : st.value(c).toString());
        rows << row.join(" | ");
    }
    return rows;
}

using KeePassXmlTest = DataModuleTest;

// keepassxc.xml: made with keepassxc-cli 2.7.4 (db-create, mkdir, add, edit,
// rm, export --format xml); the Router entry's expiry, creation time, custom
// field and one-time-password settings and the Alarm entry's times were set by
// hand in the XML, as the command line cannot set them.
TEST_F(KeePassXmlTest, AKeePassXcExportImportsIntoGroupsWithDatesAndExtrasInTheNotes)
{
    // Read only builds the import; nothing reaches the database until Write below.
    const CsvImport import = KeePassXmlReader::Read(kFixtures + "/keepassxc.xml", ImportColumns::Of(*db));
    EXPECT_TRUE(import.skipped().empty());
    EXPECT_EQ(import.historyLeftOut(), 2);
    EXPECT_EQ(import.recycledLeftOut(), 1);
    // The summary's lines are separated by CRLF; its first line gives the totals.
    const QStringList summary = import.Summary({}).split("\r\n");
    EXPECT_EQ(summary.value(0), "5 accounts in 5 groups will be added; 0 rows skipped.");
    EXPECT_TRUE(summary.contains("2 earlier versions of entries (history) were left out."))
        << summary.join('\n').toStdString();
    EXPECT_TRUE(summary.contains("1 entry of the recycle bin was left out.")) << summary.join('\n').toStdString();

    import.Write(*db, clock.now());
    // Every entry whose creation time was not set by hand is expected to carry this one as its
    // assign date.
    const QString made = localDay("2026-12-13T01:55:25Z");
    // Nested groups are joined with "/". Fields that have no column, such as the PIN and the
    // one-time-password settings, end up in Notes as "key: value" lines. An expiry date appears
    // only where one was set.
    EXPECT_EQ(
        accountRows(*db),
        (QStringList{"Imported | Router | admin | r00t | http://192.168.1.1 | PIN: 1234\n"
                     "TOTP: otpauth://totp/router?secret=JBFHX9CSUMMI2IFV&period=30&digits=6 | " +
                         localDay("2024-05-06T09:30:00Z") + " | " + localDay("2027-03-31T12:00:00Z"),
                     "Internet | Forum | fuser2 | new2 | <null> | <null> | " + made + " | <null>",
                     "Internet/Mail | Post, home | me@example.org | pa,ss \"q\" <&> | https://mail.example.org | "
                     "first line\nsecond, line | " +
                         made + " | <null>",
                     "O'Neil-Smith/Home | Alarm | oneil | house1 | <null> | <null> | " +
                         localDay("2023-01-15T23:30:00Z") + " | <null>",
                     "Ünïcødé Grüppe | Bäckerei ☕ | Jürgen | münchen€😀 | <null> | Grüße | " + made + " | <null>"}));
}

TEST_F(KeePassXmlTest, DeepGroupPathsAreCutAsCsvGroupNamesAreAndIsoTimesAreRead)
{
    // The outer group "Database" does not appear in the expected path. The two names below it, 35
    // and 31 characters, are joined with "/" to 67 characters and cut to the first 50, ending in
    // "with another l".
    const QByteArray xml = "<?xml version=\"1.0\"?><KeePassFile><Meta><RecycleBinUUID>AAAAAAAAAAAAAAAAAAAAAA=="
                           "</RecycleBinUUID></Meta><Root><Group><UUID>r</UUID><Name>Database</Name>"
                           "<Group><UUID>a</UUID><Name>A very long group name of KeePass 2</Name>"
                           "<Group><UUID>b</UUID><Name>with another long name below it</Name>"
                           "<Entry><Times><CreationTime>2020-02-03T04:05:06Z</CreationTime>"
                           "<ExpiryTime>2021-06-07T12:00:00Z</ExpiryTime><Expires>True</Expires></Times>"
                           "<String><Key>Title</Key><Value>Deep</Value></String></Entry>"
                           "</Group></Group></Group></Root></KeePassFile>";
    // Parse takes the XML as bytes where Read takes a file path.
    const CsvImport import = KeePassXmlReader::Parse(xml, ImportColumns::Of(*db));
    ASSERT_EQ(import.accounts().size(), 1u);
    const ImportedAccount& a = import.accounts().front();
    EXPECT_EQ(a.group, "A very long group name of KeePass 2/with another l");
    EXPECT_EQ(import.cutGroupNames(), 1);
    // Expires is True, so ExpiryTime is used; both times become local dates as in localDay.
    EXPECT_EQ(QDateTime(a.assigned, QTime(0, 0)).toString("yyyy-MM-dd HH:mm:ss").toStdString(),
              localDay("2020-02-03T04:05:06Z").toStdString());
    EXPECT_EQ(QDateTime(a.expires, QTime(0, 0)).toString("yyyy-MM-dd HH:mm:ss").toStdString(),
              localDay("2021-06-07T12:00:00Z").toStdString());
}

TEST_F(KeePassXmlTest, FilesThatAreNoUnencryptedExportAreRefusedAndNothingIsWritten)
{
    struct Case {
        const char* file;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"protected.xml", "holds a protected value"},
        {"broken.xml", "breaks off"},
        {"not-keepass.xml", "not a KeePass XML export"},
        {"../csv/keepassxc.csv", "not readable XML"},
        {"missing.xml", "no such file"},
        {"doctype.xml", "declares a document type"},
        {"empty.xml", "the file is empty"},
    };
    // missing.xml is not in the fixture folder; its case checks the message for a file that does
    // not exist.
    for (const Case& c : cases) {
        const QString file = kFixtures + "/" + c.file;
        try {
            KeePassXmlReader::Read(file, ImportColumns::Of(*db));
            ADD_FAILURE() << c.file << " was read";
        } catch (const Error& e) {
            // Every refusal names the full path before the reason.
            EXPECT_TRUE(e.message().startsWith("Cannot import \"" + file + "\": ")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.says)) << c.file << ": " << e.message().toStdString();
        }
    }
    // Checked once, after all refusals: none of them may have written an account.
    EXPECT_TRUE(accountRows(*db).empty());
}

} // namespace
