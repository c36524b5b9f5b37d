// The whole lockwell-cli process on the 100,000-account database: its
// unlock, one query, and its close with the scramble.
#include "BenchSupport.h"

#include "store/DatabaseFileCipher.h"
#include "store/TCryptFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace lw;
using namespace lw::bench;

namespace {

// A folder of its own with the program (so its settings and access log stay
// there) and a scrambled copy of the large database.
struct CliRig {
    CliRig()
    {
        QFile::copy(QStringLiteral(LOCKWELL_CLI), dir.filePath("lockwell-cli"));
        CopyAndSync(LargeDatabaseFile(), path);
        TCryptFile cipher(messages);
        cipher.setIntKey(kProgramIntKey);
        EncryptDatabaseFile(cipher, kPassword, path);
    }

    void run(const QStringList& arguments)
    {
        QProcess p;
        p.start(dir.filePath("lockwell-cli"), arguments);
        p.write(QByteArray(kPassword) + '\n');
        p.closeWriteChannel();
        p.waitForFinished(60000);
        if (p.exitCode() != 0)
            throw std::runtime_error(p.readAllStandardError().toStdString());
    }

    QTemporaryDir dir;
    QString path = dir.filePath("large.pdb");
    NoMessages messages;
};

void BM_CliShow100k(benchmark::State& state)
{
    CliRig rig;
    for (auto _ : state)
        rig.run({"show", "--show-password", rig.path, "Group 19/Account number 99969"});
}
BENCHMARK(BM_CliShow100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CliListGroup100k(benchmark::State& state)
{
    CliRig rig;
    for (auto _ : state)
        rig.run({"ls", rig.path, "Group 20"});
}
BENCHMARK(BM_CliListGroup100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
