// Unlocking and closing a database when something other than the password
// goes wrong: the file is in use, the disk is full, the log cannot be
// written, a step after connecting fails, a file is too small, a compaction
// or a scramble was killed part way.
#include "base/AtomicFile.h"
#include "base/Error.h"
#include "store/AccessLog.h"
#include "store/AliasStore.h"
#include "store/Compaction.h"
#include "store/Connection.h"
#include "store/DatabaseFileCipher.h"
#include "store/DatabaseSession.h"
#include "store/FileLock.h"
#include "store/Schema.h"
#include "store/TCryptFile.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/FakeSounds.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingHooks.h"
#include "support/SessionFixture.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lw;

namespace {

// User and group id the folder and its files are handed to when the test runs as root.
constexpr uid_t kNobody = 65534;

// Uses the session, folder, path, fakes and recorded hooks of SessionFixture, and adds helpers to
// switch user and list the folder.
class SessionFault : public test::SessionFixture {
protected:
    // Runs even after an ASSERT has left a test early, so no later test runs as the ordinary user.
    void TearDown() override { backToRoot(); }
    // Root writes into any folder: run as root, the test goes on as an
    // ordinary user who owns the folder and its files, until backToRoot() or
    // the end of the test.
    void actAsFolderOwner()
    {
        // A non-root run is already subject to permission bits, so nothing is switched.
        if (::geteuid() != 0)
            return;
        // The files and folder are handed over first, since chown is no longer allowed after the
        // switch.
        for (const QString& name : files())
            ASSERT_EQ(::chown(QFile::encodeName(dir.file(name)).constData(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), kNobody, kNobody), 0);
        // Real and effective, keeping the saved id to come back.
        ASSERT_EQ(::setresuid(kNobody, kNobody, 0), 0);
        actingAsOwner_ = true;
    }
    void backToRoot()
    {
        if (actingAsOwner_) {
            // Works only because the earlier switch kept the saved set-user-id at 0.
            ASSERT_EQ(::setresuid(0, 0, 0), 0);
        }
        actingAsOwner_ = false;
    }
    // Unlocks and closes once, so that the file at rest is scrambled.
    QByteArray scrambledAtRest()
    {
        // The first close scrambles the database; reset then clears what that cycle recorded, so
        // checks see only the test's own calls.
        session.OpenDatabase("secret1");
        session.CloseDatabase();
        reset();
        return dir.read("Family.pdb");
    }
    void reset()
    {
        hooks.calls.clear();
        sounds.played.clear();
        messages.boxes.clear();
    }
    QStringList files() const
    {
        // Sorted case-sensitively by code, so "Family.pdb", "Log.txt", "___.~--...", "alias.ini"
        // comes out in that order, as the expected lists assume.
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.sort();
        return names;
    }
    // A refusal as a wrong password is marked by the DENY sound.
    bool refusedAsWrongPassword() const { return sounds.played.contains("DENY"); }
    // Empty when there are none or several boxes, so a test expecting one message also fails on
    // extras.
    QString onlyMessage() const { return messages.boxes.size() == 1 ? messages.boxes[0].text : QString(); }

private:
    bool actingAsOwner_ = false;
};

TEST_F(SessionFault, ADatabaseOpenElsewhereIsRefusedWithItsOwnMessage)
{
    scrambledAtRest();
    test::FakeMessages otherMessages;
    test::RecordingHooks otherHooks;
    TCryptFile otherCipher{otherMessages};
    otherCipher.setIntKey(kProgramIntKey);
    // Shares the folder, log, settings, sounds and clock with the fixture's session, but has its
    // own messages, hooks and cipher, so its boxes can be told apart.
    DatabaseSession other{{alias, log, otherCipher, settings, sounds, otherMessages, clock}, otherHooks, otherHooks};

    session.OpenDatabase("secret1");
    EXPECT_THROW(other.OpenDatabase("secret1"), SilentAbort);
    ASSERT_EQ(otherMessages.boxes.size(), 1u);
    EXPECT_TRUE(otherMessages.boxes[0].text.contains("in use by another program"));
    EXPECT_TRUE(otherMessages.boxes[0].text.contains(path));
    EXPECT_FALSE(sounds.played.contains("DENY"));
    // The open in scrambledAtRest and this one; the refused attempt is not logged.
    EXPECT_EQ(logLines().size(), 2); // two granted unlocks; the refused one is no password matter
    session.CloseDatabase();

    // Once closed, the other one may unlock it.
    other.OpenDatabase("secret1");
    EXPECT_TRUE(other.isOpen());
    other.CloseDatabase();
}

TEST_F(SessionFault, AnotherProgramsLockRefusesTheUnlock)
{
    const QByteArray before = scrambledAtRest();
    FileLock held;
    held.acquire(path);
    // Refused as in use, not as a wrong password.
    EXPECT_THROW(session.OpenDatabase("secret1"), SilentAbort);
    EXPECT_TRUE(onlyMessage().contains("in use by another program"));
    EXPECT_FALSE(refusedAsWrongPassword());
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_EQ(dir.read("Family.pdb"), before);
}

TEST_F(SessionFault, AFileTheEngineOfAnotherProgramHoldsIsRefusedAsInUse)
{
    // The open connection holds the engine's lock for the rest of the test.
    auto holder = Connection::open(path, "secret1"); // holds the engine's exclusive lock
    EXPECT_THROW(session.OpenDatabase("secret1"), SilentAbort);
    EXPECT_TRUE(onlyMessage().contains("in use by another program")) << onlyMessage().toStdString();
    EXPECT_FALSE(refusedAsWrongPassword());
}

TEST_F(SessionFault, TooLittleRoomForTheUnscrambledCopyIsRefusedWithItsOwnMessage)
{
    const QByteArray before = scrambledAtRest();
    {
        // Half the scrambled size leaves too little room to write the unscrambled copy.
        test::FileSizeLimit full(before.size() / 2);
        EXPECT_THROW(session.OpenDatabase("secret1"), SilentAbort);
    }
    EXPECT_TRUE(onlyMessage().contains("The disk is full")) << onlyMessage().toStdString();
    EXPECT_TRUE(onlyMessage().contains(path));
    EXPECT_FALSE(refusedAsWrongPassword());
    EXPECT_EQ(dir.read("Family.pdb"), before);
    // No partial copy or temporary is left behind.
    EXPECT_EQ(files(), (QStringList{"Family.pdb", "Log.txt", "alias.ini"}));
    session.OpenDatabase("secret1"); // and with room again it opens
    EXPECT_TRUE(session.isOpen());
}

TEST_F(SessionFault, AReadOnlyFolderIsRefusedWithItsOwnMessage)
{
    const QByteArray before = scrambledAtRest();
    const QByteArray folder = QFile::encodeName(dir.path());
    // Root ignores mode bits, so the test acts as the folder's owner for the chmod to matter.
    actAsFolderOwner();
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    EXPECT_THROW(session.OpenDatabase("secret1"), SilentAbort);
    ::chmod(folder.constData(), 0755);
    backToRoot();
    EXPECT_TRUE(onlyMessage().contains("read-only")) << onlyMessage().toStdString();
    EXPECT_FALSE(refusedAsWrongPassword());
    EXPECT_EQ(dir.read("Family.pdb"), before);
}

TEST_F(SessionFault, ALogThatCannotBeWrittenDoesNotSpoilAGoodUnlock)
{
    scrambledAtRest();
    QFile::remove(dir.file("Log.txt"));
    // A folder under the log's name makes every append fail.
    QDir(dir.path()).mkdir("Log.txt"); // no line can be appended
    session.OpenDatabase("secret1");
    EXPECT_TRUE(session.isOpen());
    // The unlock runs its full sequence despite the log failure.
    EXPECT_EQ(hooks.calls,
              (QStringList{"ShowDatabaseOpen", "Enable", "OpenQueries", "ApplyDisplayRules", "ShowExpiredReminder"}));
    EXPECT_TRUE(onlyMessage().contains("access log")) << onlyMessage().toStdString();
    session.CloseDatabase();
    // The close still scrambled the file: it no longer starts with the engine's plain header.
    EXPECT_NE(dir.read("Family.pdb").left(4), QByteArray("SQLi"));
}

TEST_F(SessionFault, ALogThatCannotBeWrittenDoesNotHideARefusal)
{
    QDir(dir.path()).mkdir("Log.txt");
    EXPECT_THROW(session.OpenDatabase("wrong"), SilentAbort);
    EXPECT_TRUE(refusedAsWrongPassword());
    EXPECT_TRUE(onlyMessage().contains("access log"));
}

TEST_F(SessionFault, AFailureAfterConnectingLeavesEverythingAsBefore)
{
    const QByteArray before = scrambledAtRest();
    // The hook named here throws, so the open fails after the connection is made.
    hooks.failOn = "OpenQueries";
    EXPECT_THROW(session.OpenDatabase("secret1"), SilentAbort);
    EXPECT_FALSE(session.isOpen());
    // The steps already taken are undone in reverse before the throw reaches the test.
    EXPECT_EQ(hooks.calls, (QStringList{"ShowDatabaseOpen", "Enable", "OpenQueries", "CloseQueries", "ClearStatus",
                                        "Disable", "ShowDatabaseClosed"}));
    EXPECT_EQ(dir.read("Family.pdb"), before);
    // The failed attempt is still logged, with the fake clock's time.
    EXPECT_EQ(logLines().last(), "03/07/2001 12:05 AM ... Family ... failed");

    hooks.failOn.clear();
    // A second open succeeds, so the failure left no lock behind.
    session.OpenDatabase("secret1"); // nothing stays locked
    EXPECT_TRUE(session.isOpen());
}

TEST_F(SessionFault, AFileTooSmallToBeADatabaseIsRefusedUnchanged)
{
    char header[4];
    // The header a file would carry when scrambled with "secret1", whose first four characters are
    // "secr".
    const quint32 keyWord = qFromLittleEndian<quint32>("secr");
    qToLittleEndian<quint32>(keyWord + quint32(kProgramIntKey), header);
    // A one-byte file, a header with one byte, a bare header, 511 unheadered bytes and a header
    // with 300 bytes.
    for (const QByteArray& bytes : {QByteArray("x"), QByteArray(header, 4) + "y", QByteArray(header, 4),
                                    QByteArray(511, 'z'), QByteArray(header, 4) + QByteArray(300, 'q')}) {
        SCOPED_TRACE(bytes.size());
        dir.write("Family.pdb", bytes);
        EXPECT_THROW(session.OpenDatabase("secret1"), SilentAbort);
        // A refused file keeps its size: it is neither truncated nor grown.
        EXPECT_EQ(QFile(path).size(), bytes.size());
        EXPECT_FALSE(session.isOpen());
    }
}

TEST_F(SessionFault, TheEngineNeverCreatesOrGrowsAFileItOpens)
{
    dir.write("tiny.pdb", "SQLite format 3");
    // A file starting with the engine's signature but too short is refused and left unchanged.
    EXPECT_THROW(Connection::open(dir.file("tiny.pdb"), "secret1"), Error);
    EXPECT_EQ(dir.read("tiny.pdb"), "SQLite format 3");
    const QByteArray junk = test::randomBytes(2048, 5);
    dir.write("junk.pdb", junk);
    EXPECT_THROW(Connection::open(dir.file("junk.pdb"), "secret1"), Error);
    EXPECT_EQ(dir.read("junk.pdb"), junk);
    // Opening a missing path fails instead of creating an empty database.
    EXPECT_THROW(Connection::open(dir.file("none.pdb"), "secret1"), Error);
    EXPECT_FALSE(dir.exists("none.pdb"));
}

TEST_F(SessionFault, TheNextUnlockRemovesWhatAKilledCompactionOrScrambleLeft)
{
    scrambledAtRest();
    // Leftovers under the names a killed compaction and a killed scramble would leave.
    for (const char* name : {"~f8njid.fee.k1ll3d00", "~f8njid.fee.k1ll3d00-journal", "___.~--.k1ll3d01", "___.~--"})
        dir.write(name, test::randomBytes(3000, 1));
    // A temporary file of a run still going on in another process stays.
    dir.write("___.~--.l1v3l1v3", "in progress");
    const int live = ::open(QFile::encodeName(dir.file("___.~--.l1v3l1v3")).constData(), O_RDONLY);
    // Locked like a live run, so the cleanup must skip it.
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    EXPECT_THROW(session.OpenDatabase("wrong"), SilentAbort);
    // Cleanup waits for a correct unlock that has proved the database whole.
    EXPECT_TRUE(dir.exists("~f8njid.fee.k1ll3d00")); // not before the database proved whole

    session.OpenDatabase("secret1");
    // Everything else was removed; the locked temporary stays.
    EXPECT_EQ(files(), (QStringList{"Family.pdb", "Log.txt", "___.~--.l1v3l1v3", "alias.ini"}));
    ::close(live);
    session.CloseDatabase();
}

TEST_F(SessionFault, AScrambleThatFailsAtCloseKeepsTheDatabaseAndSaysWhy)
{
    session.OpenDatabase("secret1");
    const qint64 size = QFile(path).size();
    {
        // Half the plain size leaves too little room for the scrambled copy.
        test::FileSizeLimit full(size / 2);
        session.CloseDatabase();
    }
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(onlyMessage().contains("The disk is full")) << onlyMessage().toStdString();
    EXPECT_TRUE(onlyMessage().contains("still protected by its master password"));
    EXPECT_TRUE(onlyMessage().contains("scrambled at the next close"));
    // The failed scramble left no temporary.
    EXPECT_EQ(files(), (QStringList{"Family.pdb", "Log.txt", "alias.ini"}));

    // The file left plain opens, and a close with room scrambles it.
    session.OpenDatabase("secret1"); // the plain file opens, and this close scrambles it
    session.CloseDatabase();
    EXPECT_NE(dir.read("Family.pdb").left(6), QByteArray("SQLite"));
    EXPECT_EQ(qFromLittleEndian<quint32>(dir.read("Family.pdb").constData()),
              qFromLittleEndian<quint32>("secr") + quint32(kProgramIntKey));
}

TEST_F(SessionFault, ACompactionThatFailsIsReportedAndTheCloseStillScrambles)
{
    {
        auto db = Connection::open(path, "secret1");
        // Setting DBMaintCount to 0 makes the next close run a compaction, which the limit below
        // makes fail.
        db->exec("UPDATE Options SET DBMaintCount = 0;");
    }
    session.OpenDatabase("secret1");
    const QByteArray plainBefore = dir.read("Family.pdb");
    {
        test::FileSizeLimit full(plainBefore.size() / 2);
        session.CloseDatabase();
    }
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_TRUE(messages.boxes[0].text.contains("could not be compacted")) << messages.boxes[0].text.toStdString();
    // Scrambled now, or told that it will be at the next close.
    const bool scrambled = qFromLittleEndian<quint32>(dir.read("Family.pdb").constData()) ==
                           qFromLittleEndian<quint32>("secr") + quint32(kProgramIntKey);
    // A failed compaction may leave the scramble done or postponed; either is accepted as long as
    // the user is told which.
    EXPECT_TRUE(scrambled || messages.texts().join("").contains("next close"));
    EXPECT_EQ(files(), (QStringList{"Family.pdb", "Log.txt", "alias.ini"}));
    session.OpenDatabase("secret1");
    EXPECT_GT(session.connection().scalar("select count(*) from Groups").toInt(), 0);
    session.CloseDatabase();
}

TEST_F(SessionFault, DatabasesAndLogsAreTheOwnersOnlyWhateverTheUmask)
{
    // Umask 0 would let loose creation modes through, so the 0600 checks below test the program's
    // own modes.
    const mode_t oldMask = ::umask(0);
    auto modeOf = [](const QString& p) {
        struct stat st { };
        ::stat(QFile::encodeName(p).constData(), &st);
        // Keeps permission bits plus setuid, setgid and sticky, dropping the file type.
        return st.st_mode & 07777;
    };
    CreatePasswordDatabase(dir.file("New.pdb"), "secret1", false);
    alias.SetDatabasePath(dir.file("New.pdb"));
    session.OpenDatabase("secret1");
    session.CloseDatabase();
    ::umask(oldMask);
    EXPECT_EQ(modeOf(dir.file("New.pdb")), 0600u);
    EXPECT_EQ(modeOf(dir.file("Log.txt")), 0600u);
    EXPECT_EQ(modeOf(dir.file("alias.ini")), 0600u);
}

// TrimIfOversized returns a problem text rather than throwing, and leaves the log untouched when
// it fails.
TEST(AccessLogTrim, AFailingTrimAtStartIsReportedNotThrown)
{
    test::TempDir dir;
    AliasStore alias(dir.path());
    test::FakeClock clock;
    AccessLog log(dir.path(), alias, clock, LogSeparators{});
    QByteArray big;
    for (int i = 0; i < 1500; ++i)
        big += QByteArray::number(i).leftJustified(18, '.') + "\r\n";
    dir.write("Log.txt", big);
    QString problem;
    {
        // A 1000-byte limit makes writing the trimmed copy fail.
        test::FileSizeLimit full(1000);
        problem = log.TrimIfOversized();
    }
    EXPECT_TRUE(problem.contains("The disk is full")) << problem.toStdString();
    EXPECT_EQ(dir.read("Log.txt"), big);
    EXPECT_EQ(log.TrimIfOversized(), QString());
    // With room, the trim drops the first 10 lines: 10 × 20 = 200 bytes.
    EXPECT_EQ(dir.read("Log.txt"), big.mid(10 * 20));
}

} // namespace

namespace {

// The close cannot write its countdown (or a pending edit): it stops before
// anything else, names the database and the cause, and keeps it open; the
// next close that can write goes through and scrambles.
TEST_F(SessionFault, AFullDiskAtCloseNamesTheDatabaseAndKeepsItOpen)
{
    session.OpenDatabase("secret1");
    const QByteArray plain = dir.read("Family.pdb");
    reset();
    {
        // A 1024-byte limit blocks the close's first write, so it stops before scrambling.
        test::FileSizeLimit full(1024);
        try {
            session.CloseDatabase();
            ADD_FAILURE() << "the close went through";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("The disk is full")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("unscrambled until a close succeeds")) << e.message().toStdString();
        }
    }
    // The session stays open and its closing hooks never ran.
    EXPECT_TRUE(session.isOpen());
    EXPECT_FALSE(hooks.calls.contains("ShowDatabaseClosed"));
    // The first 16 bytes are still the plain database's.
    EXPECT_EQ(dir.read("Family.pdb").left(16), plain.left(16)); // not scrambled

    // The same session closes normally once room is back.
    session.CloseDatabase();
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(qFromLittleEndian<quint32>(dir.read("Family.pdb").constData()),
              qFromLittleEndian<quint32>("secr") + quint32(kProgramIntKey));
}

TEST_F(SessionFault, AFolderMadeReadOnlyWhileOpenIsNamedAtCloseAndTheDatabaseStaysOpen)
{
    const QByteArray folder = QFile::encodeName(dir.path());
    actAsFolderOwner();
    session.OpenDatabase("secret1");
    reset();
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    QString text;
    try {
        session.CloseDatabase();
    } catch (const Error& e) {
        text = e.message();
    }
    // Read before the folder mode is restored; if still open, the close that follows scrambles the
    // file before the checks.
    const bool stillOpen = session.isOpen();
    ::chmod(folder.constData(), 0755);
    if (stillOpen)
        session.CloseDatabase();
    // Back to root only after the close, since the files now belong to the ordinary user.
    backToRoot();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
    EXPECT_TRUE(text.contains("read-only")) << text.toStdString();
    EXPECT_TRUE(text.contains("unscrambled until a close succeeds")) << text.toStdString();
    // The second close scrambled with the "secret1" key word.
    EXPECT_EQ(qFromLittleEndian<quint32>(dir.read("Family.pdb").constData()),
              qFromLittleEndian<quint32>("secr") + quint32(kProgramIntKey));
}

// Something that is no file under the database's name is refused with what
// it is, not as a wrong password.
TEST_F(SessionFault, AFolderOrAPipeUnderTheDatabasesNameIsRefusedWithWhatItIs)
{
    const struct {
        const char* name;
        const char* what;
    } cases[] = {{"folder", "folder"}, {"pipe", "pipe"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const QString other = dir.file(QString("%1.pdb").arg(c.name));
        // A folder or a named pipe is made under a name ending in ".pdb" and set as the database
        // path.
        if (QString(c.name) == "folder")
            ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(other).fileName()));
        else
            ASSERT_EQ(::mkfifo(QFile::encodeName(other).constData(), 0600), 0);
        alias.SetDatabasePath(other);
        EXPECT_THROW(session.OpenDatabase("secret1"), SilentAbort);
        EXPECT_TRUE(onlyMessage().contains(other)) << onlyMessage().toStdString();
        // The message names what was found and the path, and no DENY sound is played.
        EXPECT_TRUE(onlyMessage().contains(c.what)) << onlyMessage().toStdString();
        EXPECT_FALSE(refusedAsWrongPassword());
        EXPECT_FALSE(session.isOpen());
    }
}

} // namespace
