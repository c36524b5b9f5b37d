#include "base/AtomicFile.h"
#include "base/Error.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace lw;

namespace {

const QByteArray kSecret = "Bank;me;pw-4711-xyzzy\n";

// The names in a folder, in order, as one text.
std::string filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name).join(", ").toStdString();
}

// On a file system that has unnamed files (the test folder's), what is being
// written has no name until the commit: a program killed on the way leaves
// nothing behind, whether the target is new or replaced.
TEST(AtomicFile, NothingBesideTheTargetHasANameBeforeTheCommit)
{
    struct Case {
        const char* name;
        QByteArray old; // empty: a new file
    };
    for (const Case& c : {Case{"new.csv", {}}, Case{"old.csv", "old content"}}) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        if (!c.old.isEmpty())
            dir.write(c.name, c.old);
        const std::string before = filesIn(dir.path());
        {
            AtomicFile file(dir.file(c.name));
            file.open();
            file.write(kSecret.repeated(5000));
            EXPECT_EQ(filesIn(dir.path()), before) << "a named file while writing";
            file.commit();
        }
        EXPECT_EQ(filesIn(dir.path()), c.name);
        EXPECT_EQ(dir.read(c.name), kSecret.repeated(5000));
        // An unfinished write leaves the file as it was and nothing else.
        {
            AtomicFile file(dir.file(c.name));
            file.open();
            file.write("half");
            EXPECT_EQ(filesIn(dir.path()), c.name);
        }
        EXPECT_EQ(filesIn(dir.path()), c.name);
        EXPECT_EQ(dir.read(c.name), kSecret.repeated(5000));
    }
}

// Only names of the writer's own making are cleared: the prefix alone (an
// older program's fixed name) or the prefix and eight letters or digits,
// after a dot or not, each with an engine journal. A user's file that merely starts with
// the prefix stays, and so does a live writer's file.
TEST(AtomicFile, TheCleanUpRemovesOnlyDeadFilesOfItsOwnNames)
{
    test::TempDir dir;
    const QStringList dead{"out.csv.~", "out.csv.~.k1ll3d00", "out.csv.~.k1ll3d00-journal", "out.csv.~.Zz09aB12",
                           "out.csv.~dead1234"};
    const QStringList kept{
        "out.csv",     "out.csv.~keep",          "out.csv.~.too-long-name", "out.csv.~.short", "out.csv.~.l1v3l1v3",
        "out.csv.~1~", "out.csv.~.k1ll3d00.bak", "other.csv.~.k1ll3d00"};
    for (const QString& name : dead + kept)
        dir.write(name, kSecret);
    const int live = ::open(QFile::encodeName(dir.file("out.csv.~.l1v3l1v3")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    RemoveDeadTemporaries(dir.path(), "out.csv.~");
    ::close(live);
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(filesIn(dir.path()), expected.join(", ").toStdString());
}

// Records what the writers tell it; refuses when asked to.
class RecordingRegistry : public TemporaryFileRegistry {
public:
    void add(const QString& prefix) override
    {
        if (!refusal.isEmpty())
            throw Error(refusal);
        told << "+" + prefix;
    }
    void remove(const QString& prefix) noexcept override { told << "-" + prefix; }
    QStringList told;
    QString refusal;
};

// Where the file system has no unnamed files, the file is written under its
// temporary name: locked while it is alive, noted in the registry from before
// it exists until it is gone or in place.
class NamedTemporaryFile : public ::testing::Test {
protected:
    NamedTemporaryFile()
    {
        ForceNamedTemporaryFiles(true);
        SetTemporaryFileRegistry(&registry);
    }
    ~NamedTemporaryFile() override
    {
        SetTemporaryFileRegistry(nullptr);
        ForceNamedTemporaryFiles(false);
    }
    // The one temporary file beside "out.csv"; empty when there is none.
    QString temporary() const
    {
        const QStringList names = QDir(dir.path()).entryList({"out.csv.~*"}, QDir::Files | QDir::Hidden);
        return names.size() == 1 ? dir.file(names.first()) : QString();
    }
    static bool lockedByAnother(const QString& path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0)
            ::close(fd);
        return locked;
    }

    test::TempDir dir;
    RecordingRegistry registry;
};

TEST_F(NamedTemporaryFile, IsLockedAndNotedUntilTheWriteEnds)
{
    const QString prefix = dir.file("out.csv.~");
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "committed" : "given up");
        registry.told.clear();
        {
            AtomicFile file(dir.file("out.csv"));
            file.open();
            file.write(kSecret);
            EXPECT_EQ(registry.told, QStringList{"+" + prefix});
            ASSERT_FALSE(temporary().isEmpty());
            EXPECT_EQ(temporary(), file.tempPath());
            EXPECT_TRUE(lockedByAnother(temporary()));
            if (finished)
                file.commit();
        }
        EXPECT_EQ(registry.told, (QStringList{"+" + prefix, "-" + prefix}));
        EXPECT_TRUE(temporary().isEmpty()) << temporary().toStdString();
        EXPECT_EQ(dir.read("out.csv"), kSecret);
    }
}

TEST_F(NamedTemporaryFile, AWriteTheRegistryCannotNoteFailsAndLeavesNothing)
{
    registry.refusal = "Cannot write the settings file \"lw.ini\": Permission denied";
    AtomicFile file(dir.file("out.csv"));
    try {
        file.open();
        ADD_FAILURE() << "the write went ahead without its note";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "Cannot write \"" + dir.file("out.csv") + "\": " + registry.refusal);
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(NamedTemporaryFile, AWriteKeptOutOfTheRegistryIsNotNoted)
{
    AtomicFile file(dir.file("lw.ini"));
    file.setRegistered(false);
    file.open();
    file.write("[Options]\n");
    file.commit();
    EXPECT_TRUE(registry.told.isEmpty()) << registry.told.join(", ").toStdString();
    EXPECT_EQ(dir.read("lw.ini"), "[Options]\n");
}

// A file without a name is noted only for the moment between its link and
// its rename; a registry that cannot note it does not stop the write.
TEST(AtomicFile, AFileWithoutANameIsNotedOnlyAroundItsRename)
{
    test::TempDir dir;
    RecordingRegistry registry;
    SetTemporaryFileRegistry(&registry);
    const QString prefix = dir.file("out.csv.~");
    {
        AtomicFile file(dir.file("out.csv"));
        file.open();
        file.write(kSecret);
        EXPECT_TRUE(registry.told.isEmpty());
        file.commit();
    }
    EXPECT_EQ(registry.told, (QStringList{"+" + prefix, "-" + prefix}));
    {
        AtomicFile given(dir.file("out.csv"));
        given.open();
        given.write("half");
    }
    EXPECT_EQ(registry.told.size(), 2) << "nothing was named";

    registry.refusal = "Cannot write the settings file: The disk is full";
    AtomicFile file(dir.file("out.csv"));
    file.open();
    file.write("new");
    file.commit();
    SetTemporaryFileRegistry(nullptr);
    EXPECT_EQ(dir.read("out.csv"), "new");
    EXPECT_EQ(filesIn(dir.path()), "out.csv");
}

} // namespace
