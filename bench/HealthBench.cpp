// The password health check of a large database: every reason but the breach
// check over 100,000 accounts, and 100,000 passwords looked up in a breach
// file of ten million lines.
#include "health/BreachFile.h"
#include "health/HealthCheck.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <benchmark/benchmark.h>
#include <random>

using namespace lw;

namespace {

constexpr int kBenchAccounts = 100000;
constexpr qint64 kBreachLines = 10'000'000;

// 100,000 accounts in 50 groups. Passwords repeat as they do in life: one
// account in five shares one of 500 weak ones, the rest use one of 12,000
// longer ones, so about 12,500 distinct passwords; dates spread over three
// years around today.
std::vector<HealthAccount> largeDatabase(QDate today)
{
    static const char* const words[] = {"summer", "dragon",   "monkey",   "letmein", "football",
                                        "shadow", "sunshine", "princess", "welcome", "qwerty"};
    std::vector<HealthAccount> accounts;
    accounts.reserve(kBenchAccounts);
    std::mt19937 random(7);
    for (int i = 0; i < kBenchAccounts; ++i) {
        const int g = i % 50;
        QString password;
        if (i % 5 == 0)
            password = QStringLiteral("%1%2").arg(QLatin1String(words[i % 10])).arg(i % 50);
        else {
            const auto n = random() % 12000;
            password = QStringLiteral("Kx%1#vR%2-mQ%3").arg(n).arg(n % 7).arg(n % 3);
        }
        accounts.push_back({QVariant(g + 1), QStringLiteral("Group %1").arg(g), QVariant(i + 1),
                            QStringLiteral("Account %1").arg(i), password, today.addDays(-int(random() % 1100)),
                            i % 3 == 0 ? today.addDays(int(random() % 400) - 30) : QDate()});
    }
    return accounts;
}

void BM_HealthCheck100k(benchmark::State& state)
{
    const QDate today(2026, 12, 11);
    const std::vector<HealthAccount> accounts = largeDatabase(today);
    HealthRules rules;
    rules.masterPassword = QStringLiteral("benchmark");
    rules.today = today;
    size_t listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<HealthAccount> copy = accounts;
        state.ResumeTiming();
        HealthCheck health(std::move(copy), rules);
        listed = health.needingAttention().size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = double(listed);
}
BENCHMARK(BM_HealthCheck100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ten million sorted "HASH:COUNT" lines with CR LF ends, made once and kept
// under /tmp. The hashes are spread evenly over the space, as SHA-1 values are.
QString breachFile()
{
    const QString path = QDir::temp().filePath(QStringLiteral("lockwell-bench-pwned-10m.txt"));
    if (QFileInfo(path).size() > 0)
        return path;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    const quint64 step = ~quint64(0) / quint64(kBreachLines);
    QByteArray chunk;
    chunk.reserve(1 << 22);
    char line[64];
    for (qint64 i = 0; i < kBreachLines; ++i) {
        const quint64 high = quint64(i) * step;
        const quint64 mix = (quint64(i) + 1) * 0x9E3779B97F4A7C15ULL;
        const int n = snprintf(line, sizeof line, "%016llX%016llX%08X:%u\r\n", static_cast<unsigned long long>(high),
                               static_cast<unsigned long long>(mix), unsigned(mix >> 13), unsigned(i % 9973 + 1));
        chunk.append(line, n);
        if (chunk.size() > (1 << 22) - 64) {
            out.write(chunk);
            chunk.clear();
        }
    }
    out.write(chunk);
    if (!out.commit())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void BM_BreachLookup100k(benchmark::State& state)
{
    const BreachFile file(breachFile());
    std::vector<HealthAccount> accounts;
    accounts.reserve(kBenchAccounts);
    for (int i = 0; i < kBenchAccounts; ++i)
        accounts.push_back({QVariant(1),
                            QStringLiteral("G"),
                            QVariant(i),
                            QStringLiteral("A%1").arg(i),
                            QStringLiteral("distinct-password-%1").arg(i),
                            {},
                            {}});
    HealthRules rules;
    rules.today = QDate(2026, 12, 11);
    HealthCheck health(std::move(accounts), rules, [](const QString&) { return 100.0; });
    health.checkBreaches(file, kBenchAccounts); // the warm cache
    for (auto _ : state) {
        health.forgetBreaches();
        benchmark::DoNotOptimize(health.checkBreaches(file, kBenchAccounts));
    }
}
BENCHMARK(BM_BreachLookup100k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
