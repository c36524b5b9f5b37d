/*
 * Tests DatabaseSession, which unlocks the scrambled database file with the master password and
 * opens a Connection on it. On open it drives the window through hooks in a fixed order, plays
 * grant or deny sounds and writes access log lines. At close it counts down the maintenance
 * counter, compacts when that is due, checks the file when a backup is due and scrambles it again.
 * SessionFixture supplies the session, recording hooks, fake sounds, messages and clock, the
 * cipher and Family.pdb. Further cases cover damage found at unlock, while working, at compaction
 * and at backup, a file swapped or removed while open, and the first unlock of a file from an
 * earlier build.
 */
#include "store/DatabaseSession.h"
#include "base/Error.h"
#include "store/AccessLog.h"
#include "store/AliasStore.h"
#include "store/AutomaticBackup.h"
#include "store/Compaction.h"
#include "store/Connection.h"
#include "store/DatabaseFileCipher.h"
#include "store/Schema.h"
#include "store/SqlError.h"
#include "store/TCryptFile.h"
#include "support/EarlierFile.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/FakeSounds.h"
#include "support/NumberedAccounts.h"
#include "support/RecordingHooks.h"
#include "support/SessionFixture.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstdio>
#include <gtest/gtest.h>

using namespace lw;

namespace {

class Session : public test::SessionFixture {
protected:
    // Opens the file directly through Connection, so it works only on the plain file: before the
    // session unlocks it, or after DecryptDatabaseFile, and not on the scrambled file a close
    // leaves.
    void setCounter(int count)
    {
        auto db = Connection::open(path, "secret1");
        db->exec(QStringLiteral("UPDATE Options SET DBMaintCount = %1;").arg(count));
    }
    int counter()
    {
        auto db = Connection::open(path, "secret1");
        return db->scalar("select DBMaintCount from Options").toInt();
    }
    // Reads the first four bytes of the file on disk as a little-endian word.
    quint32 header() const { return qFromLittleEndian<quint32>(dir.read("Family.pdb").constData()); }
    // Turns four characters into a little-endian word in the same way, so that it can be compared
    // with header().
    static quint32 keyWord(const char* four) { return qFromLittleEndian<quint32>(four); }
};

TEST_F(Session, OpeningANewDatabaseRunsEveryStepInOrder)
{
    session.OpenDatabase("secret1");
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(hooks.calls,
              (QStringList{"ShowDatabaseOpen", "Enable", "OpenQueries", "ApplyDisplayRules", "ShowExpiredReminder"}));
    EXPECT_EQ(sounds.played, QStringList{"GRANT"});
    EXPECT_EQ(logLines(), QStringList{"03/07/2001 12:05 AM ... Family ... success"});
    EXPECT_EQ(session.CurrentMasterPassword(), "secret1");
}

TEST_F(Session, ClosingCountsDownAndScramblesWithTheMasterPassword)
{
    session.OpenDatabase("secret1");
    hooks.calls.clear();
    session.CloseDatabase();
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(hooks.calls,
              (QStringList{"SavePendingEdits", "CloseQueries", "ClearStatus", "Disable", "ShowDatabaseClosed"}));
    // After close, the first word equals the word of the password's first four characters plus
    // kProgramIntKey.
    EXPECT_EQ(header(), keyWord("secr") + quint32(kProgramIntKey));
    EXPECT_TRUE(session.CurrentMasterPassword().isEmpty()) << "the close keeps the password";

    session.OpenDatabase("secret1");
    // The close counted the maintenance counter down by one, leaving 99.
    EXPECT_EQ(session.connection().scalar("select DBMaintCount from Options").toInt(), 99);
}

TEST_F(Session, ARefusedUnlockSoundsLogsAndLeavesTheScrambledFileAlone)
{
    session.OpenDatabase("secret1");
    session.CloseDatabase();
    const QByteArray scrambled = dir.read("Family.pdb");
    hooks.calls.clear();
    sounds.played.clear();
    clock.time = QDateTime(QDate(2001, 3, 7), QTime(13, 40));

    // An empty password, a wrong one and one that differs only in letter case each throw
    // SilentAbort, play DENY and log a failed line.
    for (const QString& wrong : {QString(), QString("wrong"), QString("Secret1")})
        EXPECT_THROW(session.OpenDatabase(wrong), SilentAbort);
    EXPECT_EQ(dir.read("Family.pdb"), scrambled);
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(hooks.calls.isEmpty()); // the window never left its closed state
    EXPECT_EQ(sounds.played, (QStringList{"DENY", "DENY", "DENY"}));
    EXPECT_EQ(logLines().last(), "03/07/2001 01:40 PM ... Family ... failed");
}

TEST_F(Session, APasswordSharingTheKeyTextLeavesTheFilePlainButStillEncrypted)
{
    session.OpenDatabase("secret1");
    session.CloseDatabase();
    // secret2 shares its first four characters with secret1, so the header is unscrambled and left
    // so. The engine still refuses the password, and the account text stays unreadable in the
    // file.
    EXPECT_THROW(session.OpenDatabase("secret2"), SilentAbort);
    EXPECT_NE(header(), keyWord("secr") + quint32(kProgramIntKey));
    EXPECT_FALSE(dir.read("Family.pdb").contains("Email Accounts"));
    // The right password still opens the file in the state the failed attempt left it in.
    session.OpenDatabase("secret1");
    EXPECT_TRUE(session.isOpen());
}

TEST_F(Session, DeniedSoundsGoFromDenyToBuzzToSilence)
{
    // 1002 calls: three DENY, then BUZZ. Playing stops after 1000 sounds, so the last two calls
    // play nothing.
    for (int i = 0; i < 1002; ++i)
        session.PlayAccessDeniedSound();
    ASSERT_EQ(sounds.played.size(), 1000);
    EXPECT_EQ(sounds.played.mid(0, 3), (QStringList{"DENY", "DENY", "DENY"}));
    EXPECT_EQ(sounds.played[3], "BUZZ");
    EXPECT_EQ(sounds.played.last(), "BUZZ");

    // Resetting the public counter with no sound device shows that a call still counts even though
    // nothing plays.
    session.DeniedSoundCount = 0;
    sounds.device = false;
    session.PlayAccessDeniedSound();
    EXPECT_EQ(session.DeniedSoundCount, 1u);
    EXPECT_EQ(sounds.played.size(), 1000);
}

TEST_F(Session, WithAccessSoundsOffNothingPlaysButEverythingIsLogged)
{
    session.AccessSoundsOn = false;
    EXPECT_THROW(session.OpenDatabase("wrong"), SilentAbort);
    session.OpenDatabase("secret1");
    EXPECT_TRUE(sounds.played.isEmpty());
    // Both the failed and the successful attempt are written to the log.
    EXPECT_EQ(logLines().size(), 2);
}

TEST_F(Session, TheRemindSettingSkipsTheExpiredList)
{
    settings.writeBool("ExpireOptions", "remind", true);
    session.OpenDatabase("secret1");
    EXPECT_FALSE(hooks.calls.contains("ShowExpiredReminder"));
}

TEST_F(Session, AFailureAfterConnectingIsARefusalThatUndoesTheUnlock)
{
    // The recording hooks throw from the named hook, which runs after the connection is made and
    // the success line is logged.
    hooks.failOn = "OpenQueries";
    EXPECT_THROW(session.OpenDatabase("secret1"), SilentAbort);
    // A failure after the grant adds a failed line and a DENY and leaves the session closed.
    EXPECT_EQ(logLines(),
              (QStringList{"03/07/2001 12:05 AM ... Family ... success", "03/07/2001 12:05 AM ... Family ... failed"}));
    EXPECT_EQ(sounds.played, (QStringList{"GRANT", "DENY"}));
    EXPECT_FALSE(session.isOpen());
    hooks.failOn.clear();
    // A later open with the same password works and its close scrambles as usual, so the undone
    // unlock left the file usable.
    session.OpenDatabase("secret1");
    session.CloseDatabase();
    EXPECT_EQ(header(), keyWord("secr") + quint32(kProgramIntKey));
}

TEST(MaintenanceCountdown, RestartsFromTheFrequencyWhenItReachesZero)
{
    struct Case {
        int count, freq, next;
        bool compact;
    };
    // 100 counts down to 99 and 1 to 0, with no compaction in either. A count found at 0 compacts
    // and restarts from the frequency. A frequency of 0 stays at 0 and compacts at every close.
    for (const Case& c : {Case{100, 100, 99, false}, Case{1, 100, 0, false}, Case{0, 100, 100, true},
                          Case{0, 0, 0, true}, Case{0, 7, 7, true}}) {
        const MaintenanceStep s = CountDownMaintenance(c.count, c.freq);
        EXPECT_EQ(s.count, c.next) << c.count;
        EXPECT_EQ(s.compactNow, c.compact) << c.count;
    }
}

TEST_F(Session, TheCloseThatFindsTheCounterAtZeroCompacts)
{
    {
        auto db = Connection::open(path, "secret1");
        Statement insert = db->prepare("INSERT INTO Passwords (GroupID, Description, Notes) VALUES (1, ?1, ?2);");
        for (int i = 0; i < 300; ++i) {
            insert.bindAt(1, QString::number(i));
            insert.bindAt(2, QString(900, u'n'));
            insert.step();
            insert.reset();
        }
        // Deleting 295 of the 300 large accounts leaves free pages for a compaction to reclaim.
        db->exec("DELETE FROM Passwords WHERE PasswordID > 5;");
    }
    // At this close the counter goes from 1 to 0, so the compaction waits for the next close.
    setCounter(1);
    session.OpenDatabase("secret1");
    session.CloseDatabase();
    const qint64 before = QFile(path).size();
    DecryptDatabaseFile(cipher, "secret1", path);
    EXPECT_EQ(counter(), 0);

    session.OpenDatabase("secret1");
    session.CloseDatabase();
    // The close that found 0 compacted the file to under half its size, left no compaction file
    // and restarted the counter at 100, with the 5 accounts intact.
    EXPECT_LT(QFile(path).size(), before / 2);
    EXPECT_FALSE(dir.exists(kCompactionFileName));
    DecryptDatabaseFile(cipher, "secret1", path);
    EXPECT_EQ(counter(), 100);
    auto db = Connection::open(path, "secret1");
    EXPECT_EQ(db->scalar("select count(*) from Passwords").toInt(), 5);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(Session, ADamagedFileIsRefusedWithoutBeingChanged)
{
    QByteArray bytes = dir.read("Family.pdb");
    // Flips bytes 1100 to 1199 of the plain file; the refused open must not rewrite it.
    for (int i = 1100; i < 1200; ++i)
        bytes[i] = char(bytes[i] ^ 0x33);
    dir.write("Family.pdb", bytes);
    EXPECT_THROW(session.OpenDatabase("secret1"), SilentAbort);
    EXPECT_EQ(dir.read("Family.pdb"), bytes);
    EXPECT_EQ(logLines().last().right(6), "failed");
}

// The unlock authenticates only the pages it reads; the compaction checks
// every page and refuses to replace the file with a copy that lost any.
TEST_F(Session, ADamagedPageTheUnlockDoesNotReadStopsTheCompactionAndStaysAsItWas)
{
    {
        auto db = Connection::open(path, "secret1");
        db->exec("BEGIN;");
        for (int i = 0; i < 300; ++i)
            db->exec(QStringLiteral("INSERT INTO Passwords (GroupID, Description, Notes) VALUES (1, 'a%1', '%2');")
                         .arg(i)
                         .arg(QString(400, QChar('n'))));
        db->exec("COMMIT;");
    }
    // The counter at 0 makes this close compact.
    setCounter(0);
    QByteArray bytes = dir.read("Family.pdb");
    // The page in the middle of the file, rounded down to a page boundary; bytes 100 to 199 of it
    // are flipped.
    const qsizetype page = (bytes.size() / kDatabasePageSize / 2) * kDatabasePageSize;
    for (qsizetype i = page + 100; i < page + 200; ++i)
        bytes[i] = char(bytes[i] ^ 0x33);
    dir.write("Family.pdb", bytes);

    // The unlock does not read the damaged page, so the open succeeds and the damage shows only
    // when the compaction reads every page.
    session.OpenDatabase("secret1");
    session.CloseDatabase();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(messages.texts().join("").contains("could not be compacted"))
        << messages.texts().join("").toStdString();
    EXPECT_FALSE(dir.exists(kCompactionFileName));
    DecryptDatabaseFile(cipher, "secret1", path);
    const QByteArray after = dir.read("Family.pdb");
    ASSERT_EQ(after.size(), bytes.size());
    // After descrambling, the damaged page is byte for byte as it was, so the file was not
    // replaced by the compacted copy.
    EXPECT_EQ(after.mid(page, kDatabasePageSize), bytes.mid(page, kDatabasePageSize));
}

// A sync tool puts the other computer's copy in place by renaming it over the
// open database (or removes the file). The close leaves what the tool put
// there alone and keeps this session's database beside it, scrambled.
struct SyncCase {
    // The name of the test instance.
    const char* name;
    bool compactionDue;
    bool removed; // the tool removed the file instead of replacing it
};

class SyncedAway : public Session, public ::testing::WithParamInterface<SyncCase> {
protected:
    static QStringList accountsIn(Connection& db)
    {
        QStringList names;
        Statement st = db.prepare("SELECT Description FROM Passwords ORDER BY PasswordID;");
        while (st.step())
            names << st.value(0).toString();
        return names;
    }
    static QStringList accountsOf(const QString& file, const QString& password)
    {
        return accountsIn(*Connection::open(file, password));
    }
};

TEST_P(SyncedAway, TheFileNowUnderTheNameIsLeftAndTheSessionIsKeptBesideIt)
{
    const SyncCase c = GetParam();
    // A name a sync tool might give its incoming copy; it is made with another password and
    // scrambled like a closed database.
    const QString incoming = dir.file(".syncthing.Family.pdb.tmp");
    CreatePasswordDatabase(incoming, "other22", true);
    Connection::open(incoming, "other22")
        ->exec("INSERT INTO Passwords (GroupID, Description) VALUES (1, 'Bank'), (2, 'Shop');");
    EncryptDatabaseFile(cipher, "other22", incoming);
    const QByteArray incomingBytes = dir.read(".syncthing.Family.pdb.tmp");
    if (c.compactionDue)
        setCounter(0);

    session.OpenDatabase("secret1");
    session.connection().exec("INSERT INTO Passwords (GroupID, Description) VALUES (1, 'Mail'), (3, 'Forum');");
    const QStringList ours = accountsIn(session.connection());
    ASSERT_EQ(ours.size(), 2);
    // The session has the file open while it is either deleted or has the other copy renamed over
    // it.
    if (c.removed)
        ASSERT_EQ(std::remove(QFile::encodeName(path).constData()), 0);
    else
        ASSERT_EQ(std::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(path).constData()), 0);
    // The clock sets the conflict copy's name, with dots between the hour and the minute.
    clock.time = QDateTime(QDate(2026, 12, 13), QTime(14, 5));
    session.CloseDatabase();

    // The session's own database is kept under this name beside the original and scrambled with
    // its own password.
    const QString copy = dir.file("Family (conflict 2026-12-13 14.05).pdb");
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(qFromLittleEndian<quint32>(dir.read(QFileInfo(copy).fileName()).constData()),
              keyWord("secr") + quint32(kProgramIntKey));
    DecryptDatabaseFile(cipher, "secret1", copy);
    EXPECT_EQ(accountsOf(copy, "secret1"), ours);
    if (c.removed) {
        EXPECT_FALSE(QFileInfo::exists(path));
    } else {
        EXPECT_EQ(dir.read("Family.pdb"), incomingBytes);
        DecryptDatabaseFile(cipher, "other22", path);
        EXPECT_EQ(accountsOf(path, "other22"), (QStringList{"Bank", "Shop"}));
    }
    ASSERT_EQ(messages.boxes.size(), 1u) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(messages.boxes[0].kind, "info");
    EXPECT_TRUE(messages.boxes[0].text.contains(path)) << messages.boxes[0].text.toStdString();
    EXPECT_TRUE(messages.boxes[0].text.contains(copy)) << messages.boxes[0].text.toStdString();
    // One info box names both paths and says neither was changed, and no compaction file is left
    // even when compaction was due.
    EXPECT_TRUE(messages.boxes[0].text.contains("Neither file was changed"));
    EXPECT_FALSE(dir.exists(kCompactionFileName));
}

INSTANTIATE_TEST_SUITE_P(Close, SyncedAway,
                         ::testing::Values(SyncCase{"Replaced", false, false},
                                           SyncCase{"ReplacedWhenCompactionIsDue", true, false},
                                           SyncCase{"Removed", false, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace

TEST_F(Session, TheTrayCheckComparesExactlyAndSoundsAndLogsLikeAnUnlock)
{
    session.OpenDatabase("secret1");
    sounds.played.clear();
    hooks.calls.clear();
    clock.time = QDateTime(QDate(2001, 3, 7), QTime(9, 5));

    // Comparison keeps letter case, so Secret1 fails. Each check logs and sounds like an unlock,
    // but no window hook runs and the session stays open.
    EXPECT_FALSE(session.CheckMasterPassword("Secret1"));
    EXPECT_EQ(logLines().last(), "03/07/2001 09:05 AM ... Family ... failed");
    EXPECT_TRUE(session.CheckMasterPassword("secret1"));
    EXPECT_EQ(logLines().last(), "03/07/2001 09:05 AM ... Family ... success");
    EXPECT_EQ(sounds.played, (QStringList{"DENY", "GRANT"}));
    EXPECT_TRUE(session.isOpen());
    EXPECT_TRUE(hooks.calls.isEmpty());
}

namespace {

// A database of 3,000 accounts whose index on the account number is built
// last, so that its pages end the file; the automatic backup is due at the
// next program close, and its folder holds a good copy from before.
class DamagedDatabase : public Session {
protected:
    void SetUp() override
    {
        Session::SetUp();
        {
            auto db = Connection::open(path, "secret1");
            // Dropping the index and building it after the 3000 accounts puts its pages at the end
            // of the file.
            db->exec("DROP INDEX PasswordKey;");
            test::AddNumberedAccounts(*db, 3000);
            db->exec("CREATE INDEX PasswordKey ON Passwords (PasswordID);");
        }
        QDir(dir.path()).mkdir("backup");
        dir.write("backup/Family.pdb", "the good backup");
        // Makes the backup due at every close, with the backup folder as target.
        test::BackUpAtEveryClose(settings, dir.file("backup"));
    }

    // Flips one byte in the middle of each of `count` pages from `page`
    // (counted from 0) of the plain file.
    void flipByteOfPages(qint64 page, int count = 1)
    {
        QByteArray bytes = dir.read("Family.pdb");
        for (qint64 p = page; p < page + count; ++p) {
            // The middle byte of page p, at p times the page size plus half a page. The assert
            // guards against a page past the end of the file.
            const qint64 at = p * kDatabasePageSize + kDatabasePageSize / 2;
            ASSERT_LT(at, bytes.size());
            bytes[at] = char(bytes[at] ^ 0x10);
        }
        dir.write("Family.pdb", bytes);
    }
    qint64 pages() const { return QFileInfo(path).size() / kDatabasePageSize; }
};

TEST_F(DamagedDatabase, ADamagedIndexPageIsFoundAtCloseAndTheBackupKeepsTheGoodCopy)
{
    // The last page belongs to the index, which the unlock never reads.
    flipByteOfPages(pages() - 1);
    session.OpenDatabase("secret1"); // the unlock does not read that page
    session.CloseDatabase();
    // ClosedFile hands over the closed file's identity; the backup finds the damage, leaves the
    // good copy and keeps the count due.
    RunAutomaticBackup(settings, alias, messages, session.ClosedFile());

    EXPECT_EQ(dir.read("backup/Family.pdb"), "the good backup");
    EXPECT_EQ(settings.readInt("Backup", "count", 0), 1) << "the backup stays due";
    ASSERT_FALSE(messages.boxes.empty());
    const QString told = messages.boxes[0].text;
    EXPECT_TRUE(told.contains(path)) << told.toStdString();
    EXPECT_TRUE(told.contains("damaged")) << told.toStdString();
    EXPECT_TRUE(told.contains(dir.file("backup/Family.pdb"))) << told.toStdString();
    EXPECT_FALSE(messages.texts().contains("File Backed Up successfully!"));

    // A later run that does not open the database does not copy it either.
    messages.boxes.clear();
    // The count stayed due, so this run tries again, finds the same damage and reports it once
    // more.
    RunAutomaticBackup(settings, alias, messages);
    EXPECT_EQ(dir.read("backup/Family.pdb"), "the good backup");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(messages.boxes[0].text.contains(path));
    EXPECT_TRUE(messages.boxes[0].text.contains("damaged"));
}

TEST_F(DamagedDatabase, AWholeDatabaseIsCheckedAndBackedUpAtTheCloseThatIsDue)
{
    session.OpenDatabase("secret1");
    session.CloseDatabase();
    // A due backup makes the close check every page, and Whole means none failed.
    EXPECT_EQ(session.ClosedFileCheck().result, DatabaseCheck::Result::Whole);
    RunAutomaticBackup(settings, alias, messages, session.ClosedFile(), session.ClosedFileCheck());
    EXPECT_TRUE(messages.boxes.empty()) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(dir.read("backup/Family.pdb"), dir.read("Family.pdb"));
    // The good backup moved to Family.previous.pdb when the checked file was copied over it.
    EXPECT_EQ(dir.read("backup/Family.previous.pdb"), "the good backup");

    // A close while no backup is due does not check.
    settings.writeInt("Backup", "interval", 3);
    session.OpenDatabase("secret1");
    session.CloseDatabase();
    // With interval 3 the backup is not due at this close, so the close skips the check.
    EXPECT_EQ(session.ClosedFileCheck().result, DatabaseCheck::Result::NotChecked);
}

// Damage that the engine reports once the password has proved right is
// named as damage; a wrong password stays a silent refusal.
TEST_F(DamagedDatabase, DamageIsNamedAndAWrongPasswordStaysASilentRefusal)
{
    // The unlock reads every account, as the window's queries do.
    struct ReadingHooks : test::RecordingHooks {
        // Reads the Notes of every account, so that damaged account pages are met during the
        // unlock.
        void OpenQueries(Connection& db) override
        {
            RecordingHooks::OpenQueries(db);
            db.scalar("SELECT max(Notes) FROM Passwords;");
        }
    };
    enum Damage { None, FirstPage, AccountPages };
    const struct {
        const char* name;
        const char* password;
        Damage damage;
    } cases[] = {
        {"a wrong password", "wrong", None},
        {"a wrong password sharing the key text", "secret2", None},
        {"a wrong password on a damaged file", "wrong", AccountPages},
        {"a wrong password sharing the key text on a damaged first page", "secret2", FirstPage},
        {"the right password on damaged accounts", "secret1", AccountPages},
        {"the right password on a damaged first page", "secret1", FirstPage},
    };
    const QByteArray whole = dir.read("Family.pdb");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("Family.pdb", whole);
        // FirstPage damages page 0, and AccountPages damages twelve pages from the middle of the
        // file.
        if (c.damage == FirstPage)
            flipByteOfPages(0);
        if (c.damage == AccountPages)
            flipByteOfPages(pages() / 2, 12); // accounts pages among them
        // Scrambles the damaged plain file again, so that each session unlocks it as usual.
        EncryptDatabaseFile(cipher, "secret1", path);
        ReadingHooks reading;
        messages.boxes.clear();
        sounds.played.clear();
        // A fresh session with the reading hooks, sharing the fixture's alias, log, cipher,
        // settings, sounds, messages and clock.
        DatabaseSession other({alias, log, cipher, settings, sounds, messages, clock}, reading, reading);
        EXPECT_THROW(other.OpenDatabase(c.password), SilentAbort);
        EXPECT_FALSE(other.isOpen());
        ASSERT_FALSE(sounds.played.isEmpty());
        EXPECT_EQ(sounds.played.last(), "DENY");
        EXPECT_EQ(logLines().last().right(6), "failed");
        // Only the right password leads to a message naming the damage, the path and the backup; a
        // wrong one gets just the deny sound and the failed line.
        const bool told = QString(c.password) == "secret1";
        EXPECT_EQ(messages.boxes.size(), told ? 1u : 0u) << messages.texts().join("\n").toStdString();
        if (told && !messages.boxes.empty()) {
            EXPECT_TRUE(messages.boxes[0].text.contains(path));
            EXPECT_TRUE(messages.boxes[0].text.contains("looks damaged"));
            EXPECT_TRUE(messages.boxes[0].text.contains(dir.file("backup/Family.pdb")));
        }
    }
}

// A damaged page met while the database is in use is told as damage too.
TEST_F(DamagedDatabase, ADamagedPageMetWhileWorkingIsNamedAsDamage)
{
    flipByteOfPages(pages() / 2, 12);
    session.OpenDatabase("secret1"); // these hooks read no account
    try {
        // The query reads the damaged account pages and must throw a SqlError that names the path,
        // the damage and the backup.
        session.connection().scalar("SELECT max(Notes) FROM Passwords;");
        ADD_FAILURE() << "the damaged pages were read without a word";
    } catch (const SqlError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("looks damaged")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(dir.file("backup/Family.pdb"))) << e.message().toStdString();
    }
}

QStringList accountRows(Connection& db)
{
    QStringList rows;
    Statement st = db.prepare("SELECT PasswordID, GroupID, Description, ID, Password, URL, Notes FROM Passwords "
                              "ORDER BY PasswordID;");
    while (st.step()) {
        QStringList row;
        // A NULL is written as <null> so that it cannot be taken for empty text.
        for (int c = 0; c < 7; ++c)
            row << (st.value(c).isNull() ? "<null>" : st.value(c).toString());
        rows << row.join('|');
    }
    return rows;
}

QString accountTableSql(Connection& db)
{
    // The CREATE TABLE text of Passwords, used to compare the table's definition.
    return db.scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'Passwords';").toString();
}

// A file of an earlier build checked its account texts against the typing
// limit; its first unlock widens them once, its rows untouched.
TEST_F(Session, AFileOfAnEarlierBuildTakesLongAccountValuesAfterItsUnlock)
{
    QString widened;
    {
        auto fresh = Connection::open(path, "secret1");
        // The definition a fresh database has; the earlier file must reach it after its unlock.
        widened = accountTableSql(*fresh);
    }
    test::CreateEarlierPasswordDatabase(path, "secret1");
    QStringList before;
    {
        auto db = Connection::open(path, "secret1");
        db->exec(QStringLiteral("INSERT INTO Passwords (GroupID, Description, ID, Password, URL, Notes) VALUES "
                                "(1, 'Mail', 'me', '%1', 'https://mail.example', 'note'), (3, 'Locker', NULL, "
                                "'1234', NULL, NULL);")
                     .arg(QString(100, u'p')));
        // The earlier build's check refuses a 101-character password, while 100 characters still
        // fit.
        EXPECT_THROW(db->exec(QStringLiteral("UPDATE Passwords SET Password = '%1';").arg(QString(101, u'p'))),
                     SqlError);
        before = accountRows(*db);
    }

    session.OpenDatabase("secret1");
    ASSERT_TRUE(session.isOpen());
    EXPECT_TRUE(messages.boxes.empty());
    Connection& db = session.connection();
    EXPECT_EQ(accountRows(db), before);
    EXPECT_EQ(accountTableSql(db), widened);
    // quick_check after the widening finds the file consistent.
    EXPECT_EQ(db.scalar("PRAGMA quick_check;").toString(), "ok");
    // 150 characters, beyond the earlier limit, must now be stored.
    const QString password(150, u'x');
    Statement update = db.prepare("UPDATE Passwords SET Password = ?1 WHERE Description = 'Mail';");
    update.bindAt(1, password);
    update.step();
    // Group names keep their check.
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO Groups (Name) VALUES ('%1');").arg(QString(51, u'g'))), SqlError);
    session.CloseDatabase();

    // The widened table and the long value are still there after a close and a reopen.
    session.OpenDatabase("secret1");
    ASSERT_TRUE(session.isOpen());
    EXPECT_EQ(session.connection().scalar("SELECT Password FROM Passwords WHERE Description = 'Mail';").toString(),
              password);
    EXPECT_EQ(accountTableSql(session.connection()), widened);
}

} // namespace
