/*
 * Tests the program's encrypted connection end to end. It covers refused passwords, the query
 * dialect (double-quoted literals, case-blind comparison and order, Like with *, Now() from a fake
 * clock), text length limits and widening an earlier account table. It also covers foreign keys,
 * one open connection per file, export and rekey, damaged or foreign files, and reading by the
 * sqlcipher shell. The Engine fixture creates a fresh database per test and opens it with the fake
 * clock, checking the schema on each open. The BadDatabaseFile suite builds broken files from a
 * good one and expects them refused and left byte for byte unchanged.
 */
#include "store/Connection.h"
#include "store/Schema.h"
#include "store/SqlError.h"
#include "support/EarlierFile.h"
#include "support/FakeClock.h"
#include "support/KeyDerivation.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace lw;

namespace {

class Engine : public ::testing::Test {
protected:
    // Each test starts from a new file holding the sample groups.
    void SetUp() override
    {
        path = dir.file("family.pdb");
        CreatePasswordDatabase(path, "secret1", true);
    }
    std::unique_ptr<Connection> openDb(const QString& pw = "secret1")
    {
        // Passing the clock lets tests set what Now() returns; connections made in a test end
        // before the fixture's clock does.
        auto db = Connection::open(path, pw, &clock);
        // Checking the schema on every open means a file with the wrong tables throws here too,
        // not only a wrong password.
        CheckPasswordDatabase(*db);
        return db;
    }
    QStringList column(Connection& db, const QString& sql)
    {
        // Collects the first column of each row as text, in the query's order.
        QStringList out;
        Statement st = db.prepare(sql);
        while (st.step())
            out << st.value(0).toString();
        return out;
    }

    test::TempDir dir;
    test::FakeClock clock;
    QString path;
};

TEST_F(Engine, WrongPasswordIsRefusedAndTheFileRevealsNothing)
{
    // One letter in another case is refused, so the password match is exact; the empty password is
    // refused as well.
    EXPECT_THROW(openDb("Secret1"), SqlError);
    EXPECT_THROW(openDb(""), SqlError);
    const QByteArray bytes = dir.read("family.pdb");
    // Neither stored text nor the plain header string appears anywhere in the bytes.
    EXPECT_FALSE(bytes.contains("Email Accounts"));
    EXPECT_FALSE(bytes.contains("SQLite format"));
    auto db = openDb();
    // The refused attempts leave the file openable with the right password.
    EXPECT_EQ(column(*db, "select Name from groups order by GroupID;"), SampleGroupNames());
}

TEST_F(Engine, RunsTheProgramsQueryDialect)
{
    auto db = openDb();
    db->exec("INSERT INTO Passwords (GroupID, Description, ID, ExpireDate) VALUES "
             "(1, 'Bank', 'ÄRGER', '2026-12-11 00:00:00'), (1, 'apple', 'x', '2026-12-12 00:00:00'),"
             " (2, 'Zoo', 'y', NULL), (2, 'éclair', 'z', NULL);");
    // Double-quoted literals, case-insensitive = for every letter, a trailing ";".
    EXPECT_EQ(column(*db, "select Description from passwords where ID = \"ärger\";"), QStringList{"Bank"});
    // "*PP*" matches 'apple', so * acts as a wildcard and case is ignored.
    EXPECT_EQ(column(*db, "select Description from passwords where Description Like \"*PP*\";"), QStringList{"apple"});
    // Now() comes from the clock, in local time, and compares with stored dates.
    clock.time = QDateTime(QDate(2026, 12, 11), QTime(9, 30));
    // Bank expires at midnight of the clock's day and is past at 9:30; apple, a day later, is not;
    // NULL dates never match.
    EXPECT_EQ(column(*db, "select Description from passwords where ExpireDate <= Now();"), QStringList{"Bank"});
    // Ordering ignores case, also of letters beyond ASCII.
    db->exec("INSERT INTO Passwords (GroupID, Description) VALUES (3, 'Éclat');");
    // 'éclair' comes before 'Éclat' because case is ignored and i sorts before t.
    EXPECT_EQ(column(*db, "select Description from passwords order by Description"),
              (QStringList{"apple", "Bank", "Zoo", "éclair", "Éclat"}));
    EXPECT_EQ(column(*db, "select Name from groups where Name = \"MISC accounts\""), QStringList{"Misc Accounts"});
}

TEST_F(Engine, RefusesOverlongAndEmptyTextsWithAClearMessage)
{
    auto db = openDb();
    try {
        // 51 characters is one over the limit of 50; the message names the column and the limit.
        db->exec(QStringLiteral("INSERT INTO Groups (Name) VALUES ('%1');").arg(QString(51, u'x')));
        FAIL() << "a 51-character name was stored";
    } catch (const SqlError& e) {
        EXPECT_TRUE(e.message().contains("Name is longer than 50 characters")) << e.what();
    }
    // Fifty 'é' are 100 UTF-8 bytes yet accepted, so the limit counts characters.
    db->exec(QStringLiteral("INSERT INTO Groups (Name) VALUES ('%1');").arg(QString(50, u'é')));
    // An empty Description is refused, while a NULL Description with an empty ID is taken, so one
    // row ends up stored.
    EXPECT_THROW(db->exec("INSERT INTO Passwords (GroupID, Description) VALUES (1, '');"), SqlError);
    db->exec("INSERT INTO Passwords (GroupID, Description, ID) VALUES (1, NULL, '');");
    EXPECT_EQ(db->scalar("select count(*) from passwords").toInt(), 1);
}

// Only the account table exactly as an earlier build wrote it is widened; any
// other is left as it is.
TEST_F(Engine, OnlyTheAccountTableOfAnEarlierBuildIsWidened)
{
    const QString earlier = QString::fromLatin1(test::kEarlierAccountTable);
    struct Case {
        const char* name;
        QString table; // empty: the table of a new file
        bool widened;
    };
    // Each altered case changes one detail of the earlier table, so widening must match its text
    // exactly.
    const Case cases[] = {
        {"earlier", earlier, true},
        {"new", QString(), false},
        {"another column", QString(earlier).replace("Notes LONGTEXT", "Extra TEXT, Notes LONGTEXT"), false},
        {"another limit", QString(earlier).replace("length([ID]) <= 100", "length([ID]) <= 90"), false},
    };
    auto tableSql = [](Connection& db) {
        return db.scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'Passwords';").toString();
    };
    // A widened earlier table must end with exactly the table text of a new file.
    const QString fresh = tableSql(*openDb());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Recreated per case, so one case's changes never carry into the next.
        CreatePasswordDatabase(path, "secret1", true);
        auto db = openDb();
        if (!c.table.isEmpty())
            db->exec("DROP TABLE Passwords;" + c.table + ";");
        const QString before = tableSql(*db);
        // Widening must bump schema_version by exactly one and leave it alone otherwise.
        const qint64 version = db->scalar("PRAGMA schema_version;").toLongLong();
        EXPECT_EQ(WidenAccountFields(*db), c.widened);
        EXPECT_EQ(tableSql(*db), c.widened ? fresh : before);
        EXPECT_EQ(db->scalar("PRAGMA schema_version;").toLongLong(), version + (c.widened ? 1 : 0));
        EXPECT_FALSE(WidenAccountFields(*db)) << "widened once";
        // After widening, and in a new file, Password has no length check; the unchanged tables
        // keep it, and Groups.Name always does.
        EXPECT_EQ(LengthChecked(*db, "Passwords", "Password"), !c.widened && !c.table.isEmpty());
        EXPECT_TRUE(LengthChecked(*db, "Groups", "Name"));
        // The same connection takes a long value at once.
        const QString insert = QStringLiteral("INSERT INTO Passwords (GroupID, Description, Password) "
                                              "VALUES (1, 'long', '%1');")
                                   .arg(QString(150, u'p'));
        // The 150-character password goes in on the same connection right after widening, without
        // a reopen; unchanged tables still refuse it.
        if (c.table.isEmpty() || c.widened)
            db->exec(insert);
        else
            EXPECT_THROW(db->exec(insert), SqlError);
    }
}

TEST_F(Engine, AccountsFollowTheirGroupAndKeepTheirNumber)
{
    auto db = openDb();
    db->exec("INSERT INTO Passwords (GroupID, Description) VALUES (1, 'a'), (2, 'b'), (1, 'c');");
    // Numbers follow insert order: 1, 2, 3.
    EXPECT_EQ(column(*db, "select PasswordID from passwords order by PasswordID"), (QStringList{"1", "2", "3"}));
    db->exec("UPDATE Passwords SET GroupID = 3 WHERE PasswordID = 3;");
    EXPECT_EQ(db->scalar("select PasswordID from passwords where GroupID = 3").toInt(), 3);
    // Deleting group 1 removes its account 'a', while 'c', moved to group 3, survives with its
    // number.
    db->exec("DELETE FROM Groups WHERE GroupID = 1;");
    EXPECT_EQ(column(*db, "select Description from passwords order by Description"), (QStringList{"b", "c"}));
    // Group 99 does not exist, so the insert is refused.
    EXPECT_THROW(db->exec("INSERT INTO Passwords (GroupID, Description) VALUES (99, 'orphan');"), SqlError);
}

TEST_F(Engine, ASecondConnectionIsRefusedWhileTheFileIsOpen)
{
    auto db = openDb();
    // The second open throws while the first connection lives; after reset an open succeeds.
    EXPECT_THROW(Connection::open(path, "secret1"), SqlError);
    db.reset();
    EXPECT_NO_THROW(openDb());
}

TEST_F(Engine, ChecksExportsAndRekeys)
{
    {
        auto db = openDb();
        db->checkIntegrity();
        // The copy keeps the password it was exported with, while the rekey changes only the
        // original file.
        db->exportTo(dir.file("copy.pdb"), "secret1");
        db->rekey("another");
    }
    EXPECT_THROW(openDb("secret1"), SqlError);
    EXPECT_NO_THROW(openDb("another"));
    auto copy = Connection::open(dir.file("copy.pdb"), "secret1");
    CheckPasswordDatabase(*copy);
    // A new file holds four sample groups, and the copy must have them all.
    EXPECT_EQ(copy->scalar("select count(*) from groups").toInt(), 4);
}

TEST_F(Engine, DamagedFileFailsTheIntegrityCheck)
{
    {
        auto db = openDb();
        db->exec("INSERT INTO Passwords (GroupID, Description) VALUES (1, 'a');");
    }
    // Flip bytes inside a page past the first: the page's authentication fails.
    QByteArray bytes = dir.read("family.pdb");
    // The file must be long enough that bytes 2100 to 2199 lie inside it.
    ASSERT_GT(bytes.size(), 3000);
    for (int i = 2100; i < 2200; ++i)
        bytes[i] = char(bytes[i] ^ 0x5a);
    dir.write("family.pdb", bytes);
    // Either the open or the integrity check may throw; both count.
    EXPECT_THROW(
        {
            auto db = openDb();
            db->checkIntegrity();
        },
        SqlError);
}

// The program's files open in the stock shell with its key derivation strength.
TEST(EngineFile, TheStockShellReadsTheFile)
{
    test::FullKeyDerivation full;
    test::TempDir dir;
    const QString path = dir.file("family.pdb");
    CreatePasswordDatabase(path, "secret1", true);
    QProcess shell;
    // Needs a sqlcipher shell on the path; the ASSERT below stops the test without one.
    shell.start("sqlcipher", {path});
    ASSERT_TRUE(shell.waitForStarted()) << "the sqlcipher shell is not installed";
    shell.write("PRAGMA key = 'secret1';\nPRAGMA kdf_iter = 256000;\nPRAGMA cipher_page_size = 4096;\n"
                "SELECT Name FROM Groups ORDER BY Name;\n.quit\n");
    // Closing input lets the shell see end of input after .quit and exit.
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished());
    // Output is one name per line, sorted by Name, with empty lines dropped.
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"Email Accounts", "Misc Accounts", "Web Discussion Boards", "Web Subscriptions"}));
}

TEST(EngineCheck, TheLinkedEngineEncrypts)
{
    EXPECT_FALSE(EngineFilesMissing());
}

// name becomes the test's suffix; make builds the bad bytes from the path of a good file.
struct BadFile {
    const char* name;
    QByteArray (*make)(const QString& goodFile);
};

// Writes a database with the shell but no key, so the file is plain SQLite with a Groups table,
// and returns its bytes.
QByteArray plainSqlite(const QString& dirPath)
{
    const QString p = dirPath + "/plain.sqlite";
    QProcess::execute("sqlcipher", {p, "CREATE TABLE Groups(GroupID, Name);"});
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class BadDatabaseFile : public ::testing::TestWithParam<BadFile> { };

TEST_P(BadDatabaseFile, IsRefusedAndLeftAsItWas)
{
    test::TempDir dir;
    const QString good = dir.file("good.pdb");
    CreatePasswordDatabase(good, "secret1", true);
    // The bad bytes go to a separate file, so the good file stays as a source.
    const QByteArray bytes = GetParam().make(good);
    dir.write("bad.pdb", bytes);
    EXPECT_THROW(
        {
            auto db = Connection::open(dir.file("bad.pdb"), "secret1");
            CheckPasswordDatabase(*db);
        },
        SqlError);
    // A refused open must not change a byte of the file.
    EXPECT_EQ(dir.read("bad.pdb"), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadDatabaseFile,
    ::testing::Values(BadFile{"empty", [](const QString&) { return QByteArray(); }},
                      BadFile{"threeBytes", [](const QString&) { return QByteArray("abc"); }},
                      BadFile{"random", [](const QString&) { return test::randomBytes(8192, 7); }},
                      BadFile{"truncated",
                              [](const QString& good) {
                                  QFile f(good);
                                  f.open(QIODevice::ReadOnly);
                                  // Keeps only the first 1500 bytes of a good file.
                                  return f.readAll().left(1500);
                              }},
                      BadFile{"plainSqlite", [](const QString& good) { return plainSqlite(QFileInfo(good).path()); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
