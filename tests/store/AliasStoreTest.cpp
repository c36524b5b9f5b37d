/*
 * Tests AliasStore, which stores the database path in alias.ini in a given folder, under section
 * lw with an Exclusive flag. Later instances on the same folder read the path back.
 * IsDatabaseConfigured holds only when the path names an existing regular file. A store that
 * cannot be read counts as no path at all. PathRefusal names the path and the kind of non-file
 * found there; a missing file gives no refusal.
 */
#include "store/AliasStore.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace lw;
using lw::test::TempDir;

namespace {

TEST(AliasStore, NothingStoredMeansNoDatabase)
{
    TempDir dir;
    AliasStore aliases(dir.path());
    EXPECT_EQ(aliases.GetDatabasePath(), "");
    EXPECT_FALSE(aliases.IsDatabaseConfigured());
}

TEST(AliasStore, StoresPathWithExclusiveFlagAcrossInstances)
{
    TempDir dir;
    dir.write("Family.pdb", "x");
    // A temporary store writes the path, so the check below shows that it lasts on disk and not
    // only in one object.
    AliasStore(dir.path()).SetDatabasePath(dir.file("Family.pdb"));

    AliasStore later(dir.path());
    EXPECT_EQ(later.GetDatabasePath(), dir.file("Family.pdb"));
    EXPECT_TRUE(later.IsDatabaseConfigured());
    // The stored file is exactly this text: section header, Path, then Exclusive=True.
    EXPECT_EQ(dir.read("alias.ini"), "[lw]\nPath=" + dir.file("Family.pdb").toUtf8() + "\nExclusive=True\n");
}

TEST(AliasStore, ConfiguredOnlyWhenThePathNamesAFile)
{
    TempDir dir;
    QDir(dir.path()).mkdir("folder");
    AliasStore aliases(dir.path());
    // A missing file and a folder are both kept as the path, but neither counts as configured.
    for (const char* name : {"gone.pdb", "folder"}) {
        aliases.SetDatabasePath(dir.file(name));
        EXPECT_EQ(aliases.GetDatabasePath(), dir.file(name));
        EXPECT_FALSE(aliases.IsDatabaseConfigured()) << name;
    }
}

TEST(AliasStore, UnreadableStoreReadsAsNoDatabase)
{
    TempDir dir;
    // A folder named alias.ini makes the store unreadable, and that reads the same as nothing
    // stored.
    QDir(dir.path()).mkdir("alias.ini");
    AliasStore aliases(dir.path());
    EXPECT_EQ(aliases.GetDatabasePath(), "");
    EXPECT_FALSE(aliases.IsDatabaseConfigured());
}

TEST(AliasStore, SomethingThatIsNoFileUnderThePathIsNamedAsSuch)
{
    TempDir dir;
    QDir(dir.path()).mkdir("folder.pdb");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("pipe.pdb")).constData(), 0600), 0);
    dir.write("file.pdb", "a file");
    AliasStore aliases(dir.path());
    const struct {
        QString path;
        const char* what; // empty: no refusal
    } cases[] = {{dir.file("folder.pdb"), "folder"},
                 {dir.file("pipe.pdb"), "pipe"},
                 {"/dev/null", "device"},
                 {dir.file("file.pdb"), ""},
                 {dir.file("gone.pdb"), ""}};
    // For the refused kinds the text must hold both the path and its kind; a regular file and a
    // missing path give empty text.
    for (const auto& c : cases) {
        aliases.SetDatabasePath(c.path);
        const QString refusal = aliases.PathRefusal();
        if (*c.what) {
            EXPECT_TRUE(refusal.contains(c.path)) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(c.what)) << refusal.toStdString();
        } else {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        }
    }
}

} // namespace
