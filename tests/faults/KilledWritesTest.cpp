// Kills each writer of a file in the middle of its write: at spread bytes of
// the file (the helper dies at its first write past them) and at spread
// moments of the step. The file is as it was before the write (or whole and
// new, for a kill after the write), and nothing else is left beside it: no
// half-written copy of the passwords under a temporary name. Only a kill in
// the moment between the finished file's link and its rename leaves it
// beside the target, noted for the next start, which removes it.
//
// Where the file system has no files without a name, what a kill leaves is
// noted in the settings file and removed by the next start.
#include "FaultBench.h"

#include "settings/IniFile.h"
#include "settings/PendingWrites.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace lw;
using lw::test::FaultBench;

namespace {

constexpr int kAccounts = 3000;
constexpr int kByteKills = 6;
constexpr int kTimedKills = 6;

struct Writer {
    const char* step; // the helper's step, announced as a phase
    QStringList command; // the helper's command
    QString folder; // the target's folder in the bench ("" for the bench itself)
    QString target; // the target's name
};

void PrintTo(const Writer& writer, std::ostream* out)
{
    *out << writer.step;
}

const Writer kWriters[] = {
    {"export", {"export"}, "out", "Family.csv"},    {"pdf", {"pdf", "400"}, "out", "Passwords.pdf"},
    {"settings", {"settings", "1"}, "", "lw.ini"},  {"trim", {"trim"}, "", "Log.txt"},
    {"backup", {"backup"}, "backup", "Family.pdb"},
};

// Lines of an access log that has grown for years.
QByteArray longLog()
{
    QByteArray log;
    for (int i = 0; i < 3000; ++i)
        log += QString("03/07/2001 12:%1 AM ... Family ... %2\r\n")
                   .arg(i % 60, 2, 10, QChar('0'))
                   .arg(i % 3 ? "success" : "failed")
                   .toLatin1();
    return log;
}

class KilledWrites : public ::testing::TestWithParam<Writer> {
protected:
    KilledWrites() : bench(dir.path(), kAccounts)
    {
        QFile log(bench.file("Log.txt"));
        if (log.open(QIODevice::WriteOnly))
            log.write(longLog());
    }

    const Writer& writer() const { return GetParam(); }
    QString folder() const { return writer().folder.isEmpty() ? bench.folder() : bench.file(writer().folder); }
    QString target() const { return QDir(folder()).filePath(writer().target); }
    QByteArray targetBytes() const
    {
        QFile f(target());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The names in the target's folder, as one text.
    std::string namesBeside() const
    {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name).join(", ").toStdString();
    }

    // A run without a kill: the target made or rewritten once, and the
    // moments the step starts and ends.
    std::pair<qint64, qint64> calibrate(const QStringList& options = {})
    {
        const FaultBench::Run run = bench.runHelper(writer().command + options);
        EXPECT_TRUE(run.finished) << run.lines.join('\n').toStdString();
        for (int i = 0; i + 1 < run.phases.size(); ++i)
            if (run.phases[i].first == writer().step)
                return {run.phases[i].second, run.phases[i + 1].second};
        ADD_FAILURE() << "no step " << writer().step;
        return {0, 0};
    }

    // What the step writes when it is not killed, from what the target held.
    bool wholeNew(const QByteArray& before, const QByteArray& now) const
    {
        const QString step = writer().step;
        if (step == "pdf")
            return now.startsWith("%PDF-") && now.right(16).contains("%%EOF");
        if (step == "trim") {
            QByteArray rest = before;
            for (int i = 0; i < 10; ++i)
                rest = rest.mid(rest.indexOf("\r\n") + 2);
            return now == rest;
        }
        if (step == "backup")
            return now == bench.read("Family.pdb");
        return now == before; // the export and the settings write the same again
    }

    void expectDiedInItsStep(const FaultBench::Run& run)
    {
        EXPECT_TRUE(run.diedPastSize) << run.lines.join('\n').toStdString();
        EXPECT_EQ(run.lastPhase(), writer().step);
    }

    test::TempDir dir;
    FaultBench bench;
};

TEST_P(KilledWrites, AKillLeavesNothingBesideTheTarget)
{
    const auto [from, to] = calibrate();
    const qint64 size = targetBytes().size();
    ASSERT_GT(size, 0);
    int left = 0;
    for (int i = 1; i <= kByteKills; ++i) {
        const qint64 at = size * i / (kByteKills + 1);
        SCOPED_TRACE(QString("killed at byte %1 of %2").arg(at).arg(size).toStdString());
        const std::string namesBefore = namesBeside();
        const QByteArray before = targetBytes();
        const FaultBench::Run run = bench.runHelper(writer().command + QStringList{QString("--die-past=%1").arg(at)});
        expectDiedInItsStep(run);
        EXPECT_EQ(targetBytes(), before) << "the target changed";
        EXPECT_EQ(namesBeside(), namesBefore);
        left += namesBeside() != namesBefore;
    }
    // Kills at spread moments of the step, its sync and rename included. A
    // kill that ends the program between the link of the finished file and
    // its rename leaves it under its temporary name: it is noted, and the
    // next start removes it.
    const qint64 length = std::max<qint64>(to - from, 3);
    IniFile settings(bench.file("lw.ini"));
    int killed = 0, beforeRename = 0;
    for (int i = 0; i < kTimedKills; ++i) {
        const qint64 at = length * i / kTimedKills;
        SCOPED_TRACE(QString("killed %1 ms into the step").arg(at).toStdString());
        const std::string namesBefore = namesBeside();
        const QByteArray before = targetBytes();
        const FaultBench::Run run = bench.runHelper(writer().command, {writer().step, at});
        EXPECT_FALSE(run.crashed) << run.lines.join('\n').toStdString();
        killed += run.killed;
        const QByteArray now = targetBytes();
        EXPECT_TRUE(now == before || wholeNew(before, now)) << "the target is neither the old file nor the new one";
        if (namesBeside() != namesBefore) {
            ++beforeRename;
            PendingWrites atNextStart(settings);
            atNextStart.RemoveLeftovers();
            EXPECT_EQ(namesBeside(), namesBefore) << "the next start left it";
        }
    }
    std::printf("KILLED WRITES %s: %d kills at bytes, %d of %d at moments (%d right before the rename), "
                "%d left a file beside the target\n",
                writer().step, kByteKills, killed, kTimedKills, beforeRename, left);
}

TEST_P(KilledWrites, WithoutUnnamedFilesTheNextStartRemovesWhatAKillLeft)
{
    const QStringList named{"--named-temporaries"};
    calibrate(named);
    const qint64 size = targetBytes().size();
    ASSERT_GT(size, 0);
    IniFile settings(bench.file("lw.ini"));
    for (int i = 1; i <= 3; ++i) {
        const qint64 at = size * i / 4;
        SCOPED_TRACE(QString("killed at byte %1 of %2").arg(at).arg(size).toStdString());
        const std::string namesBefore = namesBeside();
        const QByteArray before = targetBytes();
        const FaultBench::Run run =
            bench.runHelper(writer().command + named + QStringList{QString("--die-past=%1").arg(at)});
        expectDiedInItsStep(run);
        EXPECT_EQ(targetBytes(), before);
        // The kill left the file it was writing, under its temporary name...
        EXPECT_NE(namesBeside(), namesBefore);
        // ... which the next start removes, and forgets.
        PendingWrites atNextStart(settings);
        atNextStart.RemoveLeftovers();
        EXPECT_EQ(namesBeside(), namesBefore);
        EXPECT_EQ(atNextStart.noted().join(", ").toStdString(), "");
        EXPECT_EQ(targetBytes(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, KilledWrites, ::testing::ValuesIn(kWriters),
                         [](const auto& param) { return std::string(param.param.step); });

} // namespace
