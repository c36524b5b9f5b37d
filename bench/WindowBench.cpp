// The real main window over the large database, under the offscreen
// platform: a group switch as the user makes it, and the whole program's
// peak memory.
#include "BenchSupport.h"

#include "interfaces/Clock.h"
#include "interfaces/FileChooser.h"
#include "settings/IniFile.h"
#include "store/AccessLog.h"
#include "store/AliasStore.h"
#include "ui/SecretClipboard.h"
#include "ui/main/MainControls.h"
#include "ui/main/TfrmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace lw;
using namespace lw::bench;

namespace {

// Every chooser returns an empty path, and nothing is shown.
class NoFiles : public FileChooser {
public:
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
};

// The real main window over a plain copy of the large database, with the expired reminder switched
// on in its own settings file.
void BM_WindowGroupSwitch100k(benchmark::State& state)
{
    NeedApplication();
    QTemporaryDir dir;
    const QString path = dir.filePath("large.pdb");
    CopyAndSync(LargeDatabaseFile(), path);
    IniFile settings(dir.filePath("lw.ini"));
    settings.writeBool("ExpireOptions", "remind", true);
    AliasStore alias(dir.path());
    alias.SetDatabasePath(path);
    SystemClock clock;
    AccessLog log(dir.path(), alias, clock, LogSeparators{});
    NoMessages messages;
    NoFiles files;
    NoSounds sounds;
    SecretClipboard clipboard(settings, clock);
    Session session({alias, log, settings, sounds, messages, clock});
    TfrmMain main({dir.path(), settings, alias, log, clock, messages, files, sounds, clipboard}, session);
    main.show();
    main.session().OpenDatabase(kPassword);
    // Lets the window finish the events queued by the unlock before the first timed switch.
    QApplication::processEvents();

    QComboBox* combo = main.ui().cboGroup;
    QListView* grid = main.ui().GridDescription;
    int turn = 0;
    for (auto _ : state) {
        // The user picks the next group in the combo.
        const int row = 10 + turn++ % 2;
        // Emitting activated goes through the same slot as a pick by the user, then processEvents
        // lets the list refill.
        emit combo->activated(row);
        QApplication::processEvents();
        // The checks run inside the timing: 2,000 rows in the list, the groups query on the chosen
        // row, and a first cell that is not empty.
        if (grid->model()->rowCount() != kAccountsPerGroup || main.DM().qryGroups.currentRow() != row ||
            grid->model()->index(0, 0).data().toString().isEmpty())
            state.SkipWithError("the list does not hold the new group");
    }
    main.session().CloseDatabase();
}
// No iteration count is set, so the library picks how many switches to time.
BENCHMARK(BM_WindowGroupSwitch100k)->Unit(benchmark::kMillisecond);

// The peak resident memory of the whole program, measured in a process of
// its own (lockwell_memory_probe) so that no other benchmark counts.
void BM_PeakMemory100k(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.pdb");
    // The copy is made once; each round's probe opens the same file.
    CopyAndSync(LargeDatabaseFile(), path);
    double peakMiB = 0;
    for (auto _ : state) {
        QProcess probe;
        probe.start(QStringLiteral(LOCKWELL_MEMORY_PROBE), {path, QString::fromLatin1(kPassword)});
        // Two minutes per run; a timeout or a nonzero exit skips with the probe's error output.
        if (!probe.waitForFinished(120000) || probe.exitCode() != 0) {
            state.SkipWithError(probe.readAllStandardError().constData());
            return;
        }
        // The probe reports KiB; dividing by 1024 gives MiB, and the counter keeps the last run's
        // value.
        peakMiB = probe.readAllStandardOutput().trimmed().toDouble() / 1024.0;
    }
    state.counters["peak_MiB"] = peakMiB;
}
BENCHMARK(BM_PeakMemory100k)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
