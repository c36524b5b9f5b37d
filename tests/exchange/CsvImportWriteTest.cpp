/*
 * Tests the steps that need a real password database from DataModuleTest, which supplies db, dir
 * and clock. They cover reading column limits from the schema, writing parsed accounts into
 * existing or new groups, and leaving the database unchanged when a write fails part way, whether
 * a trigger aborts or the file size limit is hit. They also cover round trips through AccountsCsv
 * into fresh databases, with timings printed, and how ExportAccountsCsv sets the output file's
 * permissions and keeps the old file when it fails. accountRows and groupNames read back what a
 * write stored so it can be compared.
 */
#include "base/Error.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "exchange/KeePassXml.h"
#include "store/Schema.h"
#include "support/DataModuleFixture.h"
#include "support/EarlierFile.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <sys/stat.h>

using namespace lw;
using lw::test::DataModuleTest;

namespace {

using Rows = std::vector<QStringList>;

// Every account with its group, in the order they were added.
Rows accountRows(Connection& db)
{
    // Ordering by PasswordID gives insertion order; NULL becomes "<null>" so a stored NULL and an
    // empty string compare as different unless a test merges them.
    Statement st = db.prepare("SELECT g.Name, p.Description, p.ID, p.Password, p.URL, p.Notes, p.AssignDate, "
                              "p.ExpireDate FROM Groups g JOIN Passwords p ON g.GroupID = p.GroupID "
                              "ORDER BY p.PasswordID;");
    Rows rows;
    while (st.step()) {
        QStringList row;
        for (int c = 0; c < 8; ++c)
            row << (st.value(c).isNull() ? QString("<null>") : st.value(c).toString());
        rows.push_back(row);
    }
    return rows;
}

QStringList groupNames(Connection& db)
{
    // GroupID order is creation order, so new groups appear after the four a new database starts
    // with.
    Statement st = db.prepare("SELECT Name FROM Groups ORDER BY GroupID;");
    QStringList names;
    while (st.step())
        names << st.value(0).toString();
    return names;
}

// A field as KeePassXC writes it.
QByteArray quoted(const QString& text)
{
    // Every field is quoted, even empty ones, and inner quotes are doubled.
    return '"' + QString(text).replace("\"", "\"\"").toUtf8() + '"';
}

// A KeePassXC 2.7 export of `count` entries in nested groups, with the
// values that need quoting.
QByteArray keePassXcExport(int count)
{
    // Ten columns; the group's last part is "Team i%7", so there are seven target groups, every
    // fourth username (i%4 == 0) is empty, odd entries have two-line notes, and the password holds
    // a comma, a quote and a line break.
    QByteArray file = "\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\",\"TOTP\",\"Icon\","
                      "\"Last Modified\",\"Created\"\n";
    for (int i = 0; i < count; ++i) {
        const QString group = QString("Root/Area %1/Team %2").arg(i % 3).arg(i % 7);
        const QStringList fields = {group,
                                    QString("Entry %1, \"quoted\"").arg(i),
                                    i % 4 ? QString("user%1@example.org").arg(i) : QString(),
                                    QString("p,w\"%1\n").arg(i),
                                    QString("https://site%1.example/login?a=1,b=2").arg(i),
                                    i % 2 ? QString("note %1\nsecond line, with comma").arg(i) : QString(),
                                    QString(),
                                    "0",
                                    "2025-01-02T10:00:00Z",
                                    "2025-01-02T10:00:00Z"};
        QByteArrayList line;
        for (const QString& f : fields)
            line << quoted(f);
        file += line.join(',') + '\n';
    }
    return file;
}

class CsvImportWriteTest : public DataModuleTest {
protected:
    // A second database without groups, for round trips.
    std::unique_ptr<Connection> emptyDatabase(const QString& name)
    {
        CreatePasswordDatabase(dir.file(name), "secret1", false);
        return Connection::open(dir.file(name), "secret1", &clock);
    }
    // Parses with the limits read from the fixture's own database rather than the fixed ones.
    CsvImport parse(const QByteArray& bytes) { return CsvImport::Parse(bytes, ImportColumns::Of(*db)); }
};

TEST_F(CsvImportWriteTest, TheLimitsAreThoseOfTheDatabase)
{
    // The schema yields the same limits that the parse-only tests hard-code: 50 for group names
    // and four text columns of 100.
    const ImportColumns c = ImportColumns::Of(*db);
    EXPECT_EQ(c.groupName, 50);
    ASSERT_EQ(c.texts.size(), 4u);
    for (const FieldDef& f : c.texts) {
        EXPECT_EQ(f.type, FieldType::Text) << f.name.toStdString();
        EXPECT_EQ(f.size, 100) << f.name.toStdString();
    }
}

TEST_F(CsvImportWriteTest, AccountsGoIntoTheirGroupsAnExistingOneFoundWithoutRegardToCase)
{
    // "email accounts" matches the existing "Email Accounts"; "Work/Banking" and "Work/BANKING"
    // share one new group, created as first spelled.
    const CsvImport import = parse("folder,type,name,notes,login_uri,login_username,login_password\n"
                                   "email accounts,login,Mail,,https://mail.example,me,pw\n"
                                   "Work/Banking,login,Bank,a note,,,\n"
                                   "Work/BANKING,login,Bank,,,,\n");
    clock.time = QDateTime(QDate(2026, 3, 4), QTime(15, 16, 17));
    import.Write(*db, clock.now());

    EXPECT_EQ(groupNames(*db), (QStringList{"Email Accounts", "Web Discussion Boards", "Misc Accounts",
                                            "Web Subscriptions", "Banking"}));
    // The assigned date is the clock's day with the time set to zero: 15:16:17 on that day is
    // stored as midnight; empty fields are stored as NULL and no expiry is set.
    const QString date = "2026-03-04 00:00:00";
    EXPECT_EQ(accountRows(*db),
              (Rows{{"Email Accounts", "Mail", "me", "pw", "https://mail.example", "<null>", date, "<null>"},
                    {"Banking", "Bank", "<null>", "<null>", "<null>", "a note", date, "<null>"},
                    {"Banking", "Bank", "<null>", "<null>", "<null>", "<null>", date, "<null>"}}));
}

TEST_F(CsvImportWriteTest, AFailurePartWayAddsNothing)
{
    // The trigger aborts only the insert of entry 300, the 301st account, since "Entry 3000" and
    // above do not exist in 500 entries.
    db->exec("CREATE TRIGGER refuse BEFORE INSERT ON Passwords WHEN substr(NEW.Description, 1, 10) = 'Entry 300,' "
             "BEGIN SELECT RAISE(ABORT, 'the disk went away'); END;");
    const CsvImport import = parse(keePassXcExport(500));
    try {
        import.Write(*db, clock.now());
        ADD_FAILURE() << "the write went through";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("the disk went away")) << e.message().toStdString();
    }
    // Still only the four starting groups: the seven Team groups created for the write were rolled
    // back with the accounts.
    EXPECT_EQ(groupNames(*db).size(), 4);
    EXPECT_TRUE(accountRows(*db).empty());
    db->exec("DROP TRIGGER refuse;");
    import.Write(*db, clock.now()); // the connection is usable again
    EXPECT_EQ(accountRows(*db).size(), 500u);
}

TEST_F(CsvImportWriteTest, AnExportImportsBackAsTheSameRows)
{
    // Accounts are inserted directly with a fixed assigned date, mixing NULL and empty values and
    // texts that must be quoted.
    Statement add = db->prepare("INSERT INTO Passwords (GroupID, Description, ID, Password, URL, Notes, AssignDate) "
                                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, '2026-12-11 00:00:00');");
    const std::vector<QVariantList> accounts = {
        {1, "Mail, \"home\"", "me", "a,b\"c", "https://mail.example", "line one\nline two\r\nthree"},
        {1, "Blanks", " user ", " pw ", QVariant(), QVariant()},
        {3, "Müller €", "", "😀", "", ""},
        {4, "Only", QVariant(), QVariant(), QVariant(), "\"quoted note\""}};
    for (const QVariantList& a : accounts) {
        for (int i = 0; i < a.size(); ++i)
            add.bindAt(i + 1, a[i]);
        add.step();
        add.reset();
    }
    const QByteArray exported = AccountsCsv(*db);
    // The export header has the six common columns plus three extra ones holding the group,
    // assigned date and expiry as stored.
    EXPECT_TRUE(exported.startsWith("\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\","
                                    "\"Lockwell Group\",\"Lockwell Assigned\",\"Lockwell Expires\"\n"));
    // Groups are exported under "Root/", NULL and empty both become "", and the assigned date
    // keeps only its day.
    EXPECT_TRUE(exported.contains("\"Root/Email Accounts\",\"Blanks\",\" user \",\" pw \",\"\",\"\","
                                  "\"Email Accounts\",\"2026-12-11\",\"\"\n"));

    auto other = emptyDatabase("other.pdb");
    CsvImport::Parse(exported, ImportColumns::Of(*other)).Write(*other, clock.now());
    // The second database re-exports byte for byte; the rows are then compared with NULL read as
    // empty and sorted, since insertion order may differ.
    EXPECT_EQ(AccountsCsv(*other), exported);
    Rows before = accountRows(*db), after = accountRows(*other);
    auto text = [](Rows rows) { // null and empty are the same text
        for (QStringList& r : rows)
            r.replaceInStrings("<null>", "");
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    EXPECT_EQ(text(after), text(before));
}

TEST_F(CsvImportWriteTest, AKeePassXcExportOf500EntriesImportsIntoTheRightGroupsAndBackUnchanged)
{
    auto first = emptyDatabase("first.pdb");
    QElapsedTimer timer;
    timer.start();
    const CsvImport import = CsvImport::Parse(keePassXcExport(500), ImportColumns::Of(*first));
    import.Write(*first, clock.now());
    std::printf("FIGURES import of 500 KeePassXC entries: %lld ms\n", timer.elapsed());
    EXPECT_TRUE(import.skipped().empty());
    // Only the first summary line is checked; 500 entries fall into the seven Team groups.
    EXPECT_EQ(import.Summary({}).section("\r\n", 0, 0), "500 accounts in 7 groups will be added; 0 rows skipped.");

    Statement st = first->prepare("SELECT g.Name, COUNT(*) FROM Groups g JOIN Passwords p ON g.GroupID = p.GroupID "
                                  "GROUP BY g.Name ORDER BY g.Name;");
    QStringList counts;
    while (st.step())
        counts << st.value(0).toString() + "=" + st.value(1).toString();
    // 500 = 7 × 71 + 3, so the last three entries (497, 498, 499, with i%7 = 0, 1, 2) give Teams 0
    // to 2 one extra account.
    EXPECT_EQ(counts,
              (QStringList{"Team 0=72", "Team 1=72", "Team 2=72", "Team 3=71", "Team 4=71", "Team 5=71", "Team 6=71"}));
    const Rows rows = accountRows(*first);
    ASSERT_EQ(rows.size(), 500u);
    // Entry 9: 9%7 = 2 gives Team 2, 9%4 = 1 keeps the username, and odd i gives the two-line
    // note, with comma, quote and line break kept.
    EXPECT_EQ(rows[9], (QStringList{"Team 2", "Entry 9, \"quoted\"", "user9@example.org", "p,w\"9\n",
                                    "https://site9.example/login?a=1,b=2", "note 9\nsecond line, with comma",
                                    "2026-12-11 00:00:00", "<null>"}));

    const QByteArray exported = AccountsCsv(*first);
    auto second = emptyDatabase("second.pdb");
    CsvImport::Parse(exported, ImportColumns::Of(*second)).Write(*second, clock.now());
    EXPECT_EQ(accountRows(*second).size(), 500u);
    // A second round trip from the exported file reproduces the export exactly.
    EXPECT_EQ(AccountsCsv(*second), exported);
}

TEST_F(CsvImportWriteTest, FiveThousandRowsImportInOneGo)
{
    // A browser-style layout: the password and the two-line note are quoted, and every account
    // goes to "Imported".
    QByteArray file = "name,url,username,password,note\n";
    for (int i = 0; i < 5000; ++i)
        file += QString("site%1.example,https://site%1.example/,user%1,\"pw,%1\",\"note\n%1\"\n").arg(i).toUtf8();
    QElapsedTimer timer;
    timer.start();
    const CsvImport import = parse(file);
    // The parse time is taken on its own, while the printed total also covers the write.
    const qint64 parsed = timer.elapsed();
    import.Write(*db, clock.now());
    std::printf("FIGURES import of 5000 browser rows: %lld ms (%lld ms reading)\n", timer.elapsed(), parsed);
    const Rows rows = accountRows(*db);
    ASSERT_EQ(rows.size(), 5000u);
    EXPECT_EQ(rows.back().mid(0, 6), (QStringList{"Imported", "site4999.example", "user4999", "pw,4999",
                                                  "https://site4999.example/", "note\n4999"}));
}

// A KeePass XML export of `count` entries in one group.
QByteArray keePassXmlExport(int count)
{
    // Every entry sits in group Imported under Root, and each note repeats its text eight times to
    // make the file larger.
    QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KeePassFile><Root><Group><Name>Root</Name>"
                      "<Group><Name>Imported</Name>\n";
    for (int i = 0; i < count; ++i)
        file += QString("<Entry><String><Key>Title</Key><Value>Entry %1</Value></String>"
                        "<String><Key>Password</Key><Value>pw-%1-xyzzy</Value></String>"
                        "<String><Key>Notes</Key><Value>%2</Value></String></Entry>\n")
                    .arg(i)
                    .arg(QString("note %1 ").arg(i).repeated(8))
                    .toUtf8();
    return file + "</Group></Group></Root></KeePassFile>\n";
}

// The disk fills while the accounts of a file are added: the message says
// that the import of that file failed, with the engine's reason, and
// nothing is added.
TEST_F(CsvImportWriteTest, AnImportOnAFullDiskNamesTheFileAndTheReason)
{
    struct Case {
        const char* name;
        QByteArray content;
        // Both readers return a CsvImport, so the CSV and XML cases share the same Write and the
        // same error text.
        CsvImport (*read)(const QString&, const ImportColumns&);
    };
    const Case cases[] = {{"accounts.csv", keePassXcExport(3000), &CsvImport::Read},
                          {"accounts.xml", keePassXmlExport(3000), &KeePassXmlReader::Read}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(c.name, c.content);
        const CsvImport import = c.read(dir.file(c.name), ImportColumns::Of(*db));
        ASSERT_EQ(import.accounts().size(), 3000u);
        try {
            // Writes may grow the file at `path` by only 8192 bytes beyond its present size, so
            // adding 3000 accounts runs out of room part way.
            test::FileSizeLimit limit(QFile(path).size() + 8192);
            import.Write(*db, clock.now());
            ADD_FAILURE() << "the accounts were added";
        } catch (const Error& e) {
            const QString lead = QString("Cannot import \"%1\": ").arg(dir.file(c.name));
            EXPECT_TRUE(e.message().startsWith(lead)) << e.message().toStdString();
            // More than four characters after the lead mean a reason follows it.
            EXPECT_GT(e.message().size(), lead.size() + 4) << "the engine's reason";
        }
        // The failed write added nothing, which also leaves the database empty for the next case.
        EXPECT_TRUE(accountRows(*db).empty());
    }
}

TEST_F(CsvImportWriteTest, TheExportIsForItsOwnerOnlyAndReplacesAnOldFile)
{
    addAccounts("Misc Accounts", {"one", "two"});
    const QString out = dir.file("out.csv");
    dir.write("out.csv", "old content");
    // The old file is readable by group and others; after the export it must be 0600, so the
    // export sets its own mode rather than keeping the old one.
    QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The return value is the number of accounts written.
    EXPECT_EQ(ExportAccountsCsv(*db, out), 2);
    EXPECT_EQ(dir.read("out.csv"), AccountsCsv(*db));
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(CsvImportWriteTest, AnExportThatFailsKeepsTheOldFile)
{
    addAccounts("Misc Accounts", {QString(90, 'x'), QString(90, 'y')});
    const QString out = dir.file("out.csv");
    dir.write("out.csv", "old content");
    {
        // Two 90-character descriptions cannot fit in 100 bytes, so the export fails part way.
        test::FileSizeLimit limit(100); // the disk fills part way
        EXPECT_THROW(ExportAccountsCsv(*db, out), Error);
    }
    EXPECT_EQ(dir.read("out.csv"), "old content");
    // No other file whose name starts with out.csv is left beside the old one, hidden files
    // included.
    EXPECT_EQ(QDir(dir.path()).entryList({"out.csv*"}, QDir::Files | QDir::Hidden), QStringList{"out.csv"});
}

} // namespace

namespace {

// Every value at the longest it can be stored, and the texts a CSV file must
// quote, through an export and an import into an empty database.
TEST_F(CsvImportWriteTest, AnExportImportsIntoAnEmptyDatabaseFieldForField)
{
    // "é,\"x\"\n" is 6 characters, times 16 gives 96, plus four emoji gives 100 characters; each
    // emoji is two UTF-16 units, so size() is 104.
    const QString long100 = QString("é,\"x\"\n").repeated(16) + QString("😀").repeated(4); // 100 characters
    ASSERT_EQ(long100.size() - 4, 100);
    // "Grüße, \"/\" " is 11 characters, times 4 gives 44, plus "ab/cde" gives 50; the slashes must
    // not split the name on the way back.
    const QString group50 = QString("Grüße, \"/\" ").repeated(4) + QString("ab/cde"); // 50 characters
    ASSERT_EQ(group50.size(), 50);
    struct Account {
        QString group, description, id, password, url, notes;
        QVariant assigned, expires;
    };
    // Each group name is distinct, and the long account's note is 5000 characters; accounts
    // without an assigned date keep it NULL.
    const std::vector<Account> accounts = {
        {"O'Neil-Smith/Home", "Alarm", "oneil", "1234", "", "", "2023-01-15 00:00:00", QVariant()},
        {group50, long100, long100, long100, long100, long100.repeated(50), "2024-02-29 00:00:00",
         "2030-12-31 00:00:00"},
        {"Root", " Blanks ", " user ", " pw ", "", "line one\r\nline two\n", QVariant(), "2027-03-31 00:00:00"},
        {"Unicode ☕", "Müller €", "Jürgen", "münchen€😀", "https://例え.jp/?a=1,b=2", "\"quoted\"", QVariant(),
         QVariant()},
        {"root/Mail", "Mail, \"home\"", "", "a,b\"c", "https://mail.example", "", "2026-01-01 00:00:00", QVariant()},
    };
    auto first = emptyDatabase("first.pdb");
    Statement addGroup = first->prepare("INSERT INTO Groups (Name) VALUES (?1);");
    Statement add =
        first->prepare("INSERT INTO Passwords (GroupID, Description, ID, Password, URL, Notes, AssignDate, ExpireDate) "
                       "VALUES ((SELECT GroupID FROM Groups WHERE Name = ?1), ?2, ?3, ?4, ?5, ?6, ?7, ?8);");
    for (const Account& a : accounts) {
        addGroup.bindAt(1, a.group);
        addGroup.step();
        addGroup.reset();
        const QVariantList values = {a.group, a.description, a.id, a.password, a.url, a.notes, a.assigned, a.expires};
        for (int i = 0; i < values.size(); ++i)
            add.bindAt(i + 1, values[i]);
        add.step();
        add.reset();
    }

    auto second = emptyDatabase("second.pdb");
    const CsvImport import = CsvImport::Parse(AccountsCsv(*first), ImportColumns::Of(*second));
    EXPECT_TRUE(import.skipped().empty()) << import.Summary({}).toStdString();
    EXPECT_EQ(import.cutGroupNames(), 0);
    // An import that filled a missing assigned date with the clock's day would show up as a
    // mismatch in the row comparison.
    clock.time = QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)); // not the date of any account
    import.Write(*second, clock.now());

    // Only ID, Password, URL and Notes (columns 2 to 5) treat NULL as empty; group, description
    // and both dates must match exactly.
    auto sorted = [](Rows rows) { // the order of adding differs; null and empty texts are the same
        for (QStringList& r : rows)
            for (int c = 2; c < 6; ++c)
                r[c].replace("<null>", "");
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    EXPECT_EQ(sorted(accountRows(*second)), sorted(accountRows(*first)));
    QStringList before = groupNames(*first), after = groupNames(*second);
    before.sort();
    after.sort();
    EXPECT_EQ(after, before);
    EXPECT_EQ(AccountsCsv(*second), AccountsCsv(*first));
}

// A value longer than the account page lets the user type is kept whole when
// its column takes it, and counted; one longer than the column takes is refused.
TEST_F(CsvImportWriteTest, LongValuesAreKeptWholeWhereTheColumnTakesThem)
{
    const QByteArray header = "\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\"\n";
    // A 120-character password; rowTwo adds a 101-character title and a 150-character username,
    // making three long values in all.
    const QByteArray row120 = "\"Root/Web\",\"Forum\",\"me\",\"" + QByteArray(120, 'p') + "\",\"\",\"\"\n";
    const QByteArray rowTwo =
        "\"Root/Web\",\"" + QByteArray(101, 'd') + "\",\"" + QByteArray(150, 'u') + "\",\"pw\",\"\",\"\"\n";
    ImportColumns unlimited = ImportColumns::Of(*db);
    // With every size at zero the parse refuses no text for its length, but it still counts values
    // longer than the account page allows.
    for (FieldDef& f : unlimited.texts)
        f.size = 0; // a column without a limit of its own

    struct Case {
        QByteArray rows;
        int longValues;
        QString line;
    };
    const std::vector<Case> cases = {
        {row120, 1, "1 value is longer than the account page lets you type; it was kept whole."},
        {row120 + rowTwo, 3, "3 values are longer than the account page lets you type; they were kept whole."},
    };
    for (const Case& c : cases) {
        const CsvImport import = CsvImport::Parse(header + c.rows, unlimited);
        EXPECT_TRUE(import.skipped().empty());
        EXPECT_EQ(import.longValues(), c.longValues);
        EXPECT_TRUE(import.Summary({}).split("\r\n").contains(c.line)) << import.Summary({}).toStdString();
        // The first account's 120-character password is stored whole, not cut to fit the page.
        EXPECT_EQ(import.accounts().front().password(), QString(120, 'p'));
    }

    // A file of an earlier build checks the length of its account texts: the
    // row is refused, never cut.
    auto earlier = emptyDatabase("earlier.pdb");
    test::MakeEarlierAccountTable(*earlier);
    // The earlier table's columns have a length limit, so the 120-character password gets the row
    // refused and nothing is counted as a long value.
    const CsvImport refused = CsvImport::Parse(header + row120, ImportColumns::Of(*earlier));
    EXPECT_TRUE(refused.accounts().empty());
    ASSERT_EQ(refused.skipped().size(), 1u);
    EXPECT_EQ(refused.longValues(), 0);
}

// The database's account texts take values of any length: a row of long values
// is stored whole and reads back whole.
TEST_F(CsvImportWriteTest, ARowOfLongValuesIsStoredWhole)
{
    // The description is 119 characters plus one emoji, 120 in all; the URL is 20 + 100 = 120; so
    // all four texts are long values.
    const QString description = QString(119, u'd') + "😀", id(120, u'i'), password(120, u'p'),
                  url = "https://example.org/" + QString(100, u'u');
    const QByteArray file = "\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\"\n" + quoted("Root/Web") +
                            ',' + quoted(description) + ',' + quoted(id) + ',' + quoted(password) + ',' + quoted(url) +
                            ",\"\"\n";
    const CsvImport import = parse(file);
    EXPECT_TRUE(import.skipped().empty()) << import.Summary({}).toStdString();
    EXPECT_EQ(import.longValues(), 4);
    clock.time = QDateTime(QDate(2026, 3, 4), QTime(15, 16, 17));
    import.Write(*db, clock.now());

    const QString date = "2026-03-04 00:00:00";
    // "Root/Web" is stored as "Web", and the empty note becomes NULL.
    EXPECT_EQ(accountRows(*db), (Rows{{"Web", description, id, password, url, "<null>", date, "<null>"}}));
}

} // namespace
