/*
 * Builds a test folder that holds a scrambled password database, an alias naming it and settings
 * that back up at every close, then runs a separate helper process on that folder. While the
 * helper runs, its stdout is watched for "PHASE" lines; the helper is killed at a chosen moment or
 * after a time limit, and the way it ended is sorted into one flag. Afterwards verifyDatabase
 * reopens the database in this process through a DatabaseSession with fake messages, clock and
 * sounds to count its accounts. temporaryFiles lists leftover files by name pattern.
 */
#include "FaultBench.h"

#include "base/Error.h"
#include "settings/IniFile.h"
#include "store/AccessLog.h"
#include "store/AliasStore.h"
#include "store/Connection.h"
#include "store/DatabaseFileCipher.h"
#include "store/DatabaseSession.h"
#include "store/Schema.h"
#include "store/TCryptFile.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/FakeSounds.h"
#include "support/KeyDerivation.h"
#include "support/NumberedAccounts.h"
#include "support/RecordingHooks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>

namespace lw::test {

FaultBench::FaultBench(const QString& folder, int accounts) : folder_(folder), accounts_(accounts)
{
    lw::test::SetKdfIterations(4000); // as the helper does
    const QString db = file("Family.pdb");
    CreatePasswordDatabase(db, kPassword, true);
    {
        auto c = Connection::open(db, kPassword);
        AddNumberedAccounts(*c, accounts, QStringLiteral("pw-%1-xyzzy"));
    }
    // Any message the cipher gives goes to this fake instead of being shown.
    FakeMessages quiet;
    TCryptFile cipher(quiet);
    cipher.setIntKey(kProgramIntKey);
    EncryptDatabaseFile(cipher, kPassword, db);

    AliasStore(folder).SetDatabasePath(db);
    QDir(folder).mkdir("backup");
    IniFile ini(file("lw.ini"));
    // The backup folder is created first, so that the setting points at an existing folder.
    BackUpAtEveryClose(ini, file("backup"));
    ini.writeBool("SoundOptions", "access", false);
}

QString FaultBench::file(const QString& name) const
{
    return QDir(folder_).filePath(name);
}

QByteArray FaultBench::read(const QString& name) const
{
    QFile f(file(name));
    // A missing file and an empty one both give an empty QByteArray.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString FaultBench::Run::lastPhase() const
{
    // Before any phase line has arrived, the helper counts as being at "start".
    return phases.isEmpty() ? QString("start") : phases.last().first;
}

QString FaultBench::Run::messages() const
{
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith("MESSAGE ") || l.startsWith("ERROR "))
            out << l;
    return out.join('\n');
}

FaultBench::Run FaultBench::runHelper(const QStringList& args, const KillPoint& kill,
                                      const std::function<void()>& inChild) const
{
    constexpr qint64 kTimeLimitMs = 60000;
    Run run;
    QProcess p;
    // The modifier runs in the child after the fork and before the helper program is executed.
    if (inChild)
        p.setChildProcessModifier(inChild);
    // Stderr is kept apart, so only stdout lines are parsed and recorded.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setWorkingDirectory(folder_);
    QElapsedTimer clock;
    clock.start();
    p.start(helper_, QStringList{folder_, kPassword} + args);
    // A helper that never starts is reported as crashed, with no lines.
    if (!p.waitForStarted(10000)) {
        run.crashed = true;
        return run;
    }
    // Reads can end mid-line, so the unfinished tail waits here until its newline arrives.
    QByteArray pending;
    auto readLines = [&] {
        pending += p.readAllStandardOutput();
        qsizetype nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(pending.left(nl));
            pending.remove(0, nl + 1);
            run.lines << line;
            if (line.startsWith("PHASE "))
                run.phases.append({line.mid(6), clock.elapsed()});
        }
    };
    // The moment to kill, once the phase it counts from has begun.
    auto killAt = [&]() -> qint64 {
        if (kill.afterMs < 0)
            return -1;
        if (kill.phase.isEmpty())
            return kill.afterMs;
        for (const auto& [name, at] : run.phases)
            if (name == kill.phase)
                return at + kill.afterMs;
        return -1;
    };
    while (p.state() != QProcess::NotRunning) {
        const qint64 killAfterMs = killAt();
        if (killAfterMs >= 0 && clock.elapsed() >= killAfterMs) {
            ::kill(pid_t(p.processId()), SIGKILL);
            run.killed = true;
            break;
        }
        if (clock.elapsed() > kTimeLimitMs) {
            ::kill(pid_t(p.processId()), SIGKILL);
            run.hung = true;
            break;
        }
        // The wait is at most 2 ms, and shorter when the kill is due sooner, so the kill lands
        // close to its moment; a kill that is already overdue waits 0 ms.
        const qint64 wait = killAfterMs >= 0 ? std::clamp<qint64>(killAfterMs - clock.elapsed(), 0, 2) : 2;
        p.waitForReadyRead(int(wait));
        readLines();
    }
    // Reaps the process after a kill, so that its exit status can be read.
    p.waitForFinished(10000);
    // Collects the output left between the last read and the end.
    readLines();
    if (run.killed && p.exitStatus() == QProcess::NormalExit) // it ended before the signal
        run.killed = false;
    // A helper told to die past a size kills itself (on Unix a crashed
    // process's exit code is the signal that ended it).
    run.diedPastSize = !run.killed && !run.hung && p.exitStatus() == QProcess::CrashExit && p.exitCode() == SIGKILL &&
                       args.join(' ').contains("--die-past=");
    // Crashed only when no other reason explains a crash exit.
    run.crashed = !run.killed && !run.hung && !run.diedPastSize && p.exitStatus() == QProcess::CrashExit;
    // A crash exit gives -1, since it has no exit code of its own.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Exit code 0 alone is not enough: the last phase printed must also be "done".
    run.finished = run.exitCode == 0 && run.lastPhase() == "done";
    return run;
}

int FaultBench::verifyDatabase(QStringList* leftovers, QString* messages) const
{
    FakeMessages boxes;
    FakeClock clock;
    FakeSounds sounds;
    RecordingHooks hooks;
    AliasStore alias(folder_);
    AccessLog log(folder_, alias, clock, LogSeparators{});
    TCryptFile cipher(boxes);
    cipher.setIntKey(kProgramIntKey);
    IniFile settings(file("lw.ini"));
    DatabaseSession session({alias, log, cipher, settings, sounds, boxes, clock}, hooks, hooks);
    // rows stays -1 when the unlock or any later step throws a std::exception.
    int rows = -1;
    try {
        session.OpenDatabase(kPassword);
        // Taken right after the unlock and before the close, which backs up the database.
        if (leftovers)
            *leftovers = temporaryFiles();
        rows = session.connection().scalar("select count(*) from Passwords").toInt();
        session.connection().exec("UPDATE Options SET DBMaintCount = 100;");
        session.CloseDatabase();
    } catch (const std::exception&) {
    }
    // Messages are collected even when the unlock failed, so the refusal's text can be checked.
    if (messages)
        *messages = boxes.texts().join('\n');
    return rows;
}

QStringList FaultBench::temporaryFiles() const
{
    QStringList out;
    // Hidden and System are included so that names beginning with a dot are listed as well.
    for (const QString& name : QDir(folder_).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.startsWith("___.~--") || name.startsWith("~f8njid.fee") || name.contains(".~") ||
            name.endsWith("-journal"))
            out << name;
    // Only ".~" names are looked for in the backup folder, and they are reported with the
    // "backup/" prefix.
    for (const QString& name : QDir(file("backup")).entryList(QDir::Files | QDir::Hidden))
        if (name.contains(".~"))
            out << "backup/" + name;
    return out;
}

void PrintFigures(const char* suite, int tried, int survived, int crashes, int hangs, qint64 bytesLost)
{
    std::printf("FIGURES %s: cases tried %d, survived %d, crashes %d, hangs %d, bytes lost %lld\n", suite, tried,
                survived, crashes, hangs, static_cast<long long>(bytesLost));
    // Flushing makes the line appear at once, in order with other output, even if the process ends
    // abnormally.
    std::fflush(stdout);
}

} // namespace lw::test
