// Writes under a temporary name (on a file system without unnamed files) are
// noted in the settings file while they last, and the next start removes
// what a killed one left.
#include "settings/PendingWrites.h"
#include "base/AtomicFile.h"
#include "settings/IniFile.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace lw;
using lw::test::TempDir;

namespace {

const QByteArray kPasswords = "\"Root/Bank\",\"Bank\",\"me\",\"pw-4711-xyzzy\"\n";

std::string filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name).join(", ").toStdString();
}

class PendingWritesTest : public ::testing::Test {
protected:
    PendingWritesTest()
    {
        QDir(dir.path()).mkdir("out");
        QDir(dir.path()).mkdir("settings");
        ForceNamedTemporaryFiles(true);
        pending.install();
    }
    ~PendingWritesTest() override { ForceNamedTemporaryFiles(false); }

    TempDir dir;
    IniFile settings{dir.file("settings/lw.ini")};
    PendingWrites pending{settings};
};

TEST_F(PendingWritesTest, AWriteUnderATemporaryNameIsNotedUntilItEnds)
{
    const QString prefix = dir.file("out/my passwords.csv.~");
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "committed" : "given up");
        {
            AtomicFile first(dir.file("out/my passwords.csv"));
            first.open();
            EXPECT_EQ(pending.noted(), QStringList{prefix});
            // Blanks in a path are kept apart from the blanks between notes.
            EXPECT_EQ(settings.readString("Writes", "pending", ""), QString(prefix).replace(" ", "%20"));
            {
                // Two writes of one file are two notes; one that ends leaves the other.
                AtomicFile second(dir.file("out/my passwords.csv"));
                second.open();
                EXPECT_EQ(pending.noted(), (QStringList{prefix, prefix}));
            }
            EXPECT_EQ(pending.noted(), QStringList{prefix});
            first.write(kPasswords);
            if (finished)
                first.commit();
        }
        EXPECT_EQ(pending.noted(), QStringList{});
        // The settings file's own writes were not noted, and left nothing.
        EXPECT_EQ(filesIn(dir.file("settings")), "lw.ini");
    }
    EXPECT_EQ(filesIn(dir.file("out")), "my passwords.csv");
}

TEST_F(PendingWritesTest, TheNextStartRemovesWhatKilledWritesLeftAndSparesLiveOnes)
{
    // What two killed writes left, each with its note; a write still going on
    // in another program; the settings file's own leftover, never noted.
    QDir(dir.path()).mkdir("stick");
    dir.write("out/export.csv.~.k1ll3d00", kPasswords);
    dir.write("stick/export.csv.~.k1ll3d01", kPasswords);
    dir.write("out/report.pdf.~.l1v3l1v3", "%PDF-1.4 in progress");
    dir.write("settings/lw.ini.~.k1ll3d02", "[Backup]\n");
    dir.write("out/export.csv.~keep", "the user's own file");
    const int live = ::open(QFile::encodeName(dir.file("out/report.pdf.~.l1v3l1v3")).constData(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    pending.add(dir.file("out/export.csv.~"));
    pending.add(dir.file("stick/export.csv.~"));
    pending.add(dir.file("out/report.pdf.~"));
    // A memory stick taken out: its note waits for a start that sees it.
    pending.add(dir.file("gone/export.csv.~"));
    settings.writeInt("Backup", "count", 2);

    PendingWrites atNextStart(settings);
    atNextStart.RemoveLeftovers();

    EXPECT_EQ(filesIn(dir.file("out")), "export.csv.~keep, report.pdf.~.l1v3l1v3");
    EXPECT_EQ(filesIn(dir.file("stick")), "");
    EXPECT_EQ(filesIn(dir.file("settings")), "lw.ini");
    EXPECT_EQ(atNextStart.noted(), (QStringList{dir.file("out/report.pdf.~"), dir.file("gone/export.csv.~")}));
    EXPECT_EQ(settings.readInt("Backup", "count", 0), 2);

    ::close(live);
    atNextStart.RemoveLeftovers();
    EXPECT_EQ(filesIn(dir.file("out")), "export.csv.~keep");
    EXPECT_EQ(atNextStart.noted(), QStringList{dir.file("gone/export.csv.~")});
}

} // namespace
