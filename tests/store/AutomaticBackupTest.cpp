/*
 * Tests RunAutomaticBackup, which runs at a program close and reads mode, interval, count, dir and
 * Confirmation from the [Backup] settings. It advances the close count, and at the close where the
 * count has reached the interval it copies the database named by AliasStore into the backup
 * folder. The replaced copy is kept as Family.previous.pdb, and outcomes are reported as message
 * boxes. The fixture makes a data folder holding Family.pdb and a backup folder, and turns the
 * mode on. schedule sets interval and count, and close runs one close.
 */
#include "store/AutomaticBackup.h"
#include "support/FakeMessages.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>

using namespace lw;
using lw::test::TempDir;

namespace {

// Expected message texts, compared whole against what FakeMessages records.
const QString kInvalidDir = "The backup directory path is invalid. Please specify a valid "
                            "directory path in File..Backup Database...";
const QString kDone = "File Backed Up successfully!";

class AutomaticBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkdir("data");
        QDir(dir.path()).mkdir("backup");
        dir.write("data/Family.pdb", "scrambled database");
        aliases.SetDatabasePath(dir.file("data/Family.pdb"));
        settings.writeString("Backup", "mode", "YES");
        settings.writeString("Backup", "dir", dir.file("backup"));
    }

    void schedule(int interval, int count)
    {
        settings.writeInt("Backup", "interval", interval);
        settings.writeInt("Backup", "count", count);
    }
    void close() { RunAutomaticBackup(settings, aliases, messages); }
    // -99 tells a count that was never written from any real value.
    int count() const { return settings.readInt("Backup", "count", -99); }
    bool backedUp() const { return dir.exists("backup/Family.pdb"); }

    TempDir dir;
    IniFile settings{dir.file("lw.ini")};
    AliasStore aliases{dir.path()};
    lw::test::FakeMessages messages;
};

TEST_F(AutomaticBackupTest, EveryThirdCloseMakesTheBackup)
{
    schedule(3, 1);
    close();
    close();
    // With interval 3 from count 1, each close adds one, giving 2 and then 3, and no copy is made
    // yet.
    EXPECT_EQ(count(), 3);
    EXPECT_FALSE(backedUp());
    EXPECT_TRUE(messages.boxes.empty());

    // The close that finds the count at the interval copies the file, shows one info box and
    // restarts the count at 1.
    close();
    EXPECT_EQ(dir.read("backup/Family.pdb"), "scrambled database");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, "info");
    EXPECT_EQ(messages.boxes[0].text, kDone);
    EXPECT_EQ(count(), 1);

    close();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(AutomaticBackupTest, CountOutOfRangeRestartsWithoutBackup)
{
    // -1, 51 and 1000 lie outside the range the code accepts, and a count that is no number is
    // treated the same: the count restarts at 1 and no copy is made.
    for (int bad : {-1, 51, 1000}) {
        schedule(1, bad);
        close();
        EXPECT_EQ(count(), 1) << bad;
    }
    settings.writeString("Backup", "count", "lots");
    close();
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(backedUp());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(AutomaticBackupTest, ModeMatchesYesInAnyCase)
{
    const struct {
        const char* mode;
        bool backs;
    } cases[] = {{"yes", true}, {"Yes", true},   {"YES", true}, {"NO", false},
                 {"", false},   {"Yess", false}, {"1", false}};
    for (const auto& c : cases) {
        QFile::remove(dir.file("backup/Family.pdb"));
        settings.writeString("Backup", "mode", c.mode);
        schedule(1, 1);
        close();
        EXPECT_EQ(backedUp(), c.backs) << c.mode;
        EXPECT_EQ(count(), 1) << c.mode;
    }
}

TEST_F(AutomaticBackupTest, NothingHappensWithoutModeOrValidInterval)
{
    // The cases are a missing mode, a missing interval, interval 0 and interval 51; each must
    // leave the count of 5 untouched and copy nothing.
    const char* cases[] = {
        "[Backup]\ndir=%1\ninterval=5\ncount=5\n",
        "[Backup]\nmode=YES\ndir=%1\ncount=5\n",
        "[Backup]\nmode=YES\ndir=%1\ninterval=0\ncount=5\n",
        "[Backup]\nmode=YES\ndir=%1\ninterval=51\ncount=5\n",
    };
    for (const char* ini : cases) {
        // The whole settings file is replaced, with %1 filled in by the backup folder path.
        dir.write("lw.ini", QString(ini).arg(dir.file("backup")).toUtf8());
        close();
        EXPECT_EQ(count(), 5) << ini;
    }
    EXPECT_FALSE(backedUp());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(AutomaticBackupTest, DeletedFolderIsReportedAtEveryClose)
{
    schedule(2, 1);
    QDir(dir.file("backup")).removeRecursively();
    close();
    close();
    // The missing folder is reported at both closes, not only at the close where the backup is
    // due.
    EXPECT_EQ(messages.texts(), QStringList({kInvalidDir, kInvalidDir}));
    EXPECT_EQ(count(), 1);
}

TEST_F(AutomaticBackupTest, FolderOfFewerThanThreeCharactersIsInvalid)
{
    // Existing folders all of them; with no database file a copy attempt
    // would show its own error and write nothing.
    aliases.SetDatabasePath(dir.file("data/Gone.pdb"));
    // Each name is an existing folder, but its length alone rejects it before any copy is tried,
    // so only the invalid-folder message appears.
    for (const char* shortDir : {"/", ".", ".."}) {
        messages.boxes.clear();
        settings.writeString("Backup", "dir", shortDir);
        schedule(1, 1);
        close();
        EXPECT_EQ(messages.texts(), QStringList{kInvalidDir}) << shortDir;
        EXPECT_EQ(count(), 1) << shortDir;
    }
}

TEST_F(AutomaticBackupTest, NoConfirmationWhenTurnedOff)
{
    settings.writeBool("Backup", "Confirmation", false);
    schedule(1, 1);
    close();
    EXPECT_TRUE(backedUp());
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(count(), 1);
}

TEST_F(AutomaticBackupTest, FailedCopyIsReportedAndStaysDue)
{
    aliases.SetDatabasePath(dir.file("data/Gone.pdb"));
    schedule(2, 2);
    close();
    close();
    // The copy fails at the due close, so the count stays 2 and the next close tries again and
    // reports again.
    EXPECT_EQ(messages.texts(), QStringList({"Error - Source File not found", "Error - Source File not found"}));
    EXPECT_EQ(count(), 2);
}

TEST_F(AutomaticBackupTest, FolderWithTrailingSlashGetsOneSeparator)
{
    // The database lives in the backup folder itself: the target composed from
    // "dir/" must be exactly the database's own path.
    dir.write("backup/Family.pdb", "scrambled database");
    aliases.SetDatabasePath(dir.file("backup/Family.pdb"));
    // With the trailing slash the composed target must equal the database path exactly, so that
    // the same-file check catches it.
    settings.writeString("Backup", "dir", dir.file("backup") + "/");
    schedule(1, 1);
    close();
    EXPECT_EQ(messages.texts(), QStringList{"Error - Source is same as Target"});
}

// The last close left its file under the database's name; a file that a sync
// tool put there since is not this program's to copy.
TEST_F(AutomaticBackupTest, AFileAnotherProgramPutInPlaceSinceTheCloseIsNotBackedUp)
{
    dir.write("backup/Family.pdb", "older backup");
    // Takes the identity of the file as it stood at the close, before another file is renamed over
    // that name.
    const FileIdentity closed = IdentityOfPath(dir.file("data/Family.pdb"));
    dir.write("data/incoming", "the other computer's database");
    ASSERT_EQ(std::rename(QFile::encodeName(dir.file("data/incoming")).constData(),
                          QFile::encodeName(dir.file("data/Family.pdb")).constData()),
              0);
    schedule(1, 1);
    // Given the identity from the close, the backup sees that the file now under the name is a
    // different one: it names the path, makes no copy and leaves the count at 1.
    RunAutomaticBackup(settings, aliases, messages, closed);
    EXPECT_EQ(dir.read("backup/Family.pdb"), "older backup");
    EXPECT_EQ(count(), 1);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(messages.boxes[0].text.contains(dir.file("data/Family.pdb")));
    EXPECT_TRUE(messages.boxes[0].text.contains("No backup was made"));

    messages.boxes.clear();
    // With the identity of the file now present, the copy goes ahead and replaces the older
    // backup.
    RunAutomaticBackup(settings, aliases, messages, IdentityOfPath(dir.file("data/Family.pdb")));
    EXPECT_EQ(dir.read("backup/Family.pdb"), "the other computer's database");
    EXPECT_EQ(messages.texts(), QStringList{kDone});
}

// Each backup keeps the copy it replaces as "Family.previous.pdb", so that a
// bad copy is never the only one; a backup of unchanged content leaves the
// copy before it as it is.
TEST_F(AutomaticBackupTest, EachBackupKeepsTheCopyBeforeIt)
{
    settings.writeBool("Backup", "Confirmation", false);
    // The third content repeats the second, so the previous copy must stay "first" and not become
    // "second".
    const char* contents[] = {"first", "second", "second", "third"};
    const struct {
        const char* newest;
        const char* previous;
    } expected[] = {{"first", nullptr}, {"second", "first"}, {"second", "first"}, {"third", "second"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        dir.write("data/Family.pdb", contents[i]);
        schedule(1, 1);
        close();
        EXPECT_EQ(dir.read("backup/Family.pdb"), expected[i].newest);
        if (expected[i].previous)
            EXPECT_EQ(dir.read("backup/Family.previous.pdb"), expected[i].previous);
        else
            EXPECT_FALSE(dir.exists("backup/Family.previous.pdb"));
    }
    EXPECT_TRUE(messages.boxes.empty()) << messages.texts().join("\n").toStdString();
    // Only the two copies remain in the folder, with no temporary files beside them.
    EXPECT_EQ(QDir(dir.file("backup")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Family.pdb", "Family.previous.pdb"}));
}

// A copy that fails keeps both copies as they were.
TEST_F(AutomaticBackupTest, AFailedCopyKeepsBothCopies)
{
    dir.write("backup/Family.pdb", "newest");
    dir.write("backup/Family.previous.pdb", "previous");
    aliases.SetDatabasePath(dir.file("data/Gone.pdb"));
    schedule(1, 1);
    close();
    // With the source missing, neither copy is rotated or overwritten.
    EXPECT_EQ(dir.read("backup/Family.pdb"), "newest");
    EXPECT_EQ(dir.read("backup/Family.previous.pdb"), "previous");
}

} // namespace
