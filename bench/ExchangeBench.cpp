// Importing 100,000 accounts: reading the file, checking every row and adding
// them all in one transaction to an empty database.
#include "BenchSupport.h"

#include "exchange/CsvImport.h"
#include "exchange/CsvWriter.h"
#include "exchange/KeePassXml.h"
#include "store/Connection.h"
#include "store/Schema.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace lw;
using namespace lw::bench;

namespace {

// The row count of both export files; the import benchmarks skip with an error unless exactly this
// many accounts come back, which matches kGroups times kAccountsPerGroup.
constexpr int kRows = 100000;

// One temporary folder for the whole run, made at the first call and shared by every benchmark in
// this file; it is removed when the static is destroyed at exit.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes only when no file exists at the path yet, so a second call with the same name returns the
// first file whatever `content` holds now; a failed open or a short write throws.
QString writeOnce(const QString& name, const QByteArray& content)
{
    const QString path = folder().filePath(name);
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            throw std::runtime_error("cannot write the benchmark's file");
    }
    return path;
}

// This program's own export of 100,000 accounts in 50 groups.
const QString& csvFile()
{
    // Built once per process at the first call. Row i goes to GroupName(i % kGroups), so row 7
    // lands in group 7 and each group gets 2,000 rows; titles, passwords and notes hold commas,
    // double quotes or a line break, and only rows with i % 3 == 0 carry an expiry date.
    static const QString path = [] {
        QByteArray file = CsvLine({"Group", "Title", "Username", "Password", "URL", "Notes", "Lockwell Group",
                                   "Lockwell Assigned", "Lockwell Expires"});
        for (int i = 0; i < kRows; ++i)
            file += CsvLine({"Root/" + GroupName(i % kGroups), QString("Account %1, \"web\"").arg(i),
                             QString("user%1@example.org").arg(i), QString("p,w\"%1").arg(i),
                             QString("https://site%1.example/login").arg(i), QString("note %1\nline two").arg(i),
                             GroupName(i % kGroups), "2025-01-02", i % 3 ? QString() : QString("2027-06-30")});
        return writeOnce("accounts.csv", file);
    }();
    return path;
}

// A KeePassXC XML export of 100,000 entries in 50 groups, each with a custom field.
const QString& xmlFile()
{
    static const QString path = [] {
        // One outer group named "Passwords" encloses the 50 account groups, so every entry sits
        // two levels below Root.
        QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<KeePassFile>\n"
                          "<Meta><RecycleBinUUID>AAAAAAAAAAAAAAAAAAAAAA==</RecycleBinUUID></Meta>\n<Root>\n"
                          "<Group><UUID>cm9vdA==</UUID><Name>Passwords</Name>\n";
        // Only the value is escaped, so the "<" and quote in each password reach the file as
        // entities; keys are written as they stand.
        auto string = [](const QString& key, const QString& value) {
            return QString("<String><Key>%1</Key><Value>%2</Value></String>\n")
                .arg(key, value.toHtmlEscaped())
                .toUtf8();
        };
        // perGroup is 2,000, and entry i = g * perGroup + k, so group 3, k = 5 gives account 6005;
        // every entry shares the UUID "E".
        const int perGroup = kRows / kGroups;
        for (int g = 0; g < kGroups; ++g) {
            file += QString("<Group><UUID>Z%1</UUID><Name>%2</Name>\n").arg(g).arg(GroupName(g)).toUtf8();
            for (int k = 0; k < perGroup; ++k) {
                const int i = g * perGroup + k;
                // Expires is True for every third entry, the same rows that carry an expiry date
                // in the CSV file.
                file += "<Entry><UUID>E</UUID><Times><CreationTime>2025-01-02T10:00:00Z</CreationTime>"
                        "<ExpiryTime>2027-06-30T10:00:00Z</ExpiryTime><Expires>" +
                        QByteArray(i % 3 ? "False" : "True") + "</Expires></Times>\n";
                file += string("Title", QString("Account %1").arg(i));
                file += string("UserName", QString("user%1@example.org").arg(i));
                file += string("Password", QString("p<w\"%1").arg(i));
                file += string("URL", QString("https://site%1.example/login").arg(i));
                file += string("Notes", QString("note %1\nline two").arg(i));
                file += string("PIN", QString::number(i));
                file += "</Entry>\n";
            }
            file += "</Group>\n";
        }
        file += "</Group>\n</Root>\n</KeePassFile>\n";
        return writeOnce("accounts.xml", file);
    }();
    return path;
}

// Each round makes a fresh empty database under a new name (import0.pdb, import1.pdb, ...) outside
// the timing; the timed part is the read plus the write, and read_ms adds up only the read.
template <typename Read> void importInto(benchmark::State& state, const QString& file, Read read)
{
    int round = 0;
    double readMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = folder().filePath(QString("import%1.pdb").arg(round++));
        CreatePasswordDatabase(path, kPassword, false);
        auto db = Connection::open(path, kPassword);
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        const CsvImport import = read(file, ImportColumns::Of(*db));
        readMs += double(timer.elapsed());
        import.Write(*db, QDateTime::currentDateTime());

        state.PauseTiming();
        if (import.accounts().size() != size_t(kRows))
            state.SkipWithError("not every row was imported");
        // The connection is dropped before the file is removed, so the file is deleted only after
        // it has been closed.
        db.reset();
        QFile::remove(path);
        state.ResumeTiming();
    }
    // kAvgIterations divides the sum by the iteration count: three reads of 400 ms each, 1200 in
    // total, report 400.
    state.counters["read_ms"] = benchmark::Counter(readMs, benchmark::Counter::kAvgIterations);
}

void BM_ImportCsv100k(benchmark::State& state)
{
    importInto(state, csvFile(), &CsvImport::Read);
}
BENCHMARK(BM_ImportCsv100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportXml100k(benchmark::State& state)
{
    importInto(state, xmlFile(), &KeePassXmlReader::Read);
}
BENCHMARK(BM_ImportXml100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peak memory of the whole program importing 100,000 accounts into an
// empty database, from CSV and from KeePass XML, and of the program opening
// that database afterwards.
void BM_PeakMemoryImport100k(benchmark::State& state)
{
    const QString path = folder().filePath("imported.pdb");
    double importMiB = 0, importXmlMiB = 0, openMiB = 0;
    // The probe prints its peak in KiB, so 204800 becomes 200 MiB; a timeout or a nonzero exit
    // skips the benchmark with the probe's error output, and returning false ends the loop.
    auto probe = [&](const QStringList& arguments, double& peakMiB) {
        QProcess process;
        process.start(QStringLiteral(LOCKWELL_MEMORY_PROBE), arguments);
        if (!process.waitForFinished(300000) || process.exitCode() != 0) {
            state.SkipWithError(process.readAllStandardError().constData());
            return false;
        }
        peakMiB = process.readAllStandardOutput().trimmed().toDouble() / 1024.0;
        return true;
    };
    for (auto _ : state) {
        QFile::remove(path);
        CreatePasswordDatabase(path, kPassword, false);
        if (!probe({path, QString::fromLatin1(kPassword), csvFile()}, importMiB))
            return;
        // Without an import file the probe only opens the database that the CSV import has just
        // filled.
        if (!probe({path, QString::fromLatin1(kPassword)}, openMiB))
            return;
        // A new empty database, so the XML import starts from nothing rather than on top of the
        // CSV rows.
        QFile::remove(path);
        CreatePasswordDatabase(path, kPassword, false);
        if (!probe({path, QString::fromLatin1(kPassword), xmlFile()}, importXmlMiB))
            return;
    }
    // The counters keep the last iteration's values; with one iteration that is the only one.
    state.counters["import_peak_MiB"] = importMiB;
    state.counters["import_xml_peak_MiB"] = importXmlMiB;
    state.counters["open_peak_MiB"] = openMiB;
}
BENCHMARK(BM_PeakMemoryImport100k)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
