/*
 * Finds the accounts that need attention. The constructor dedupes passwords, estimates each
 * distinct one once, compares it with the master password, hashes it with SHA-1, records every
 * finding that needs no breach file, and then wipes the plain passwords. checkBreaches looks the
 * stored hashes up in a BreachFile a few at a time, keeping a count per distinct password.
 * needingAttention joins both into AccountHealth rows sorted by worst severity, then by group and
 * description.
 */
#include "HealthCheck.h"

#include "BreachFile.h"
#include "generator/PasswordStrength.h"
#include "store/SecretWipe.h"

#include <QCryptographicHash>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <atomic>
#include <thread>

namespace lw {

namespace {

QString plural(quint64 n, const char* one, const char* many)
{
    // The English locale groups digits, so 1234 reads "1,234 times"; the singular is used only for
    // exactly 1.
    return QStringLiteral("%1 %2").arg(QLocale(QLocale::English).toString(n), QLatin1String(n == 1 ? one : many));
}

} // namespace

HealthSeverity HealthFinding::severity() const
{
    switch (reason) {
    case HealthReason::Breached:
    case HealthReason::MasterPassword:
    case HealthReason::ContainsMasterPassword:
        return HealthSeverity::Critical;
    case HealthReason::Empty:
    case HealthReason::Reused:
    case HealthReason::Weak:
    case HealthReason::Expired:
        return HealthSeverity::High;
    case HealthReason::Fair:
    case HealthReason::ExpiresSoon:
        return HealthSeverity::Medium;
    case HealthReason::Old:
        return HealthSeverity::Low;
    }
    return HealthSeverity::Low;
}

QString HealthFinding::text() const
{
    switch (reason) {
    case HealthReason::Breached:
        return QStringLiteral("breached ") + plural(count, "time", "times");
    case HealthReason::MasterPassword:
        return QStringLiteral("same as the master password");
    case HealthReason::ContainsMasterPassword:
        return QStringLiteral("contains the master password");
    case HealthReason::Empty:
        return QStringLiteral("empty");
    case HealthReason::Reused:
        return QStringLiteral("reused in ") + plural(count, "other account", "other accounts");
    case HealthReason::Weak:
        return QStringLiteral("weak");
    case HealthReason::Expired:
        return QStringLiteral("expired");
    case HealthReason::Fair:
        return QStringLiteral("fair");
    case HealthReason::ExpiresSoon:
        // A count of 1 gets its own wording instead of "expires in 1 day".
        if (count == 1)
            return QStringLiteral("expires tomorrow");
        return QStringLiteral("expires in ") + plural(count, "day", "days");
    case HealthReason::Old:
        return QStringLiteral("old (assigned ") + plural(count, "day", "days") + QStringLiteral(" ago)");
    }
    return QString();
}

HealthSeverity AccountHealth::worst() const
{
    HealthSeverity w = HealthSeverity::Low;
    for (const HealthFinding& f : findings)
        w = std::max(w, f.severity());
    return w;
}

QString AccountHealth::reasonsText() const
{
    QStringList texts;
    for (const HealthFinding& f : findings)
        texts << f.text();
    return texts.join(QStringLiteral("; "));
}

QString SeverityWord(HealthSeverity severity)
{
    switch (severity) {
    case HealthSeverity::Critical:
        return QStringLiteral("Critical");
    case HealthSeverity::High:
        return QStringLiteral("High");
    case HealthSeverity::Medium:
        return QStringLiteral("Medium");
    case HealthSeverity::Low:
        return QStringLiteral("Low");
    }
    return QString();
}

namespace {

// The estimate of each password. zxcvbn's (which shares nothing between
// calls) runs on every core, a few dozen passwords at a time; one that is
// given runs on the calling thread.
std::vector<double> estimateEach(const std::vector<QString>& passwords, const HealthCheck::Estimator& given)
{
    std::vector<double> bits(passwords.size());
    if (given) {
        for (size_t i = 0; i < passwords.size(); ++i)
            bits[i] = given(passwords[i]);
        return bits;
    }
    constexpr size_t kBatch = 64;
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // Each thread claims the next 64 indices with fetch_add until the claimed start passes the
        // end, so each index is written by exactly one thread without a lock.
        for (size_t first; (first = next.fetch_add(kBatch)) < passwords.size();)
            for (size_t i = first; i < std::min(first + kBatch, passwords.size()); ++i)
                bits[i] = EstimateTypedBits(passwords[i]);
    };
    // This allows one worker per core besides the caller, but no more than there are whole
    // batches. With 8 cores and 200 passwords, min(7, 3) = 3 helpers plus the calling thread take
    // the batches at 0, 64, 128 and 192. A report of 0 cores counts as 1, which gives no helpers.
    const size_t helpers =
        std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u) - 1, passwords.size() / kBatch);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    // The threads must be joined before returning, because they write into bits and read
    // passwords, both of which live in this call.
    for (std::thread& t : threads)
        t.join();
    return bits;
}

} // namespace

HealthCheck::HealthCheck(std::vector<HealthAccount> accounts, const HealthRules& rules, Estimator estimate)
{
    // Each distinct password once: its index, how many accounts hold it.
    QHash<QString, int> indexOf;
    std::vector<int> holders;
    std::vector<QString> distinct;
    accounts_.reserve(accounts.size());
    for (const HealthAccount& a : accounts) {
        Checked c;
        c.health = {a.groupId, a.group, a.passwordId, a.description, {}};
        // Empty passwords get no index, are neither estimated nor hashed, and take the Empty
        // finding below.
        if (!a.password.isEmpty()) {
            auto it = indexOf.constFind(a.password);
            if (it == indexOf.constEnd()) {
                it = indexOf.insert(a.password, int(distinct.size()));
                distinct.push_back(a.password);
                holders.push_back(0);
            }
            c.passwordIndex = *it;
            ++holders[size_t(c.passwordIndex)];
        }
        accounts_.push_back(std::move(c));
    }

    const std::vector<double> bits = estimateEach(distinct, estimate);
    // Empty can serve as the no-match value because no empty password ever enters distinct.
    std::vector<HealthReason> master(distinct.size(), HealthReason::Empty); // Empty: no master password reason
    hashes_.reserve(distinct.size());
    for (size_t i = 0; i < distinct.size(); ++i) {
        const QString& p = distinct[i];
        if (!rules.masterPassword.isEmpty()) {
            if (p == rules.masterPassword)
                master[i] = HealthReason::MasterPassword;
            else if (p.contains(rules.masterPassword, Qt::CaseInsensitive))
                master[i] = HealthReason::ContainsMasterPassword;
        }
        QByteArray utf8 = p.toUtf8();
        // Upper-case hex has the 40-digit form of the breach file's lines, so a lookup compares
        // bytes directly.
        hashes_.push_back(QCryptographicHash::hash(utf8, QCryptographicHash::Sha1).toHex().toUpper());
        WipeSecret(utf8);
    }
    // There is one count per distinct password, indexed like hashes_; 0 means not found so far.
    breachCounts_.assign(distinct.size(), 0);

    for (size_t k = 0; k < accounts_.size(); ++k) {
        Checked& c = accounts_[k];
        const HealthAccount& a = accounts[k];
        auto& out = c.health.findings;
        if (c.passwordIndex < 0) {
            out.push_back({HealthReason::Empty, 0});
        } else {
            const size_t i = size_t(c.passwordIndex);
            if (master[i] != HealthReason::Empty)
                out.push_back({master[i], 0});
            // Reused counts the other holders, so three accounts sharing one password each read
            // "reused in 2 other accounts".
            if (holders[i] > 1)
                out.push_back({HealthReason::Reused, quint64(holders[i] - 1)});
            if (bits[i] < HealthRules::kWeakBits)
                out.push_back({HealthReason::Weak, 0});
            else if (bits[i] < HealthRules::kFairBits)
                out.push_back({HealthReason::Fair, 0});
        }
        // Both date checks are skipped when either date is invalid, so an account without dates,
        // or rules without a today, yields no date finding.
        if (a.expires.isValid() && rules.today.isValid()) {
            const qint64 left = rules.today.daysTo(a.expires);
            // left is the number of days from today to the expiry. A value of 0 (expiring today)
            // or less is Expired; 1 up to kExpiresSoonDays is ExpiresSoon, carrying that many
            // days.
            if (left <= 0)
                out.push_back({HealthReason::Expired, 0});
            else if (left <= HealthRules::kExpiresSoonDays)
                out.push_back({HealthReason::ExpiresSoon, quint64(left)});
        }
        if (a.assigned.isValid() && rules.today.isValid()) {
            const qint64 age = a.assigned.daysTo(rules.today);
            // An age equal to maxAgeDays does not count yet; only a strictly greater age is Old.
            if (age > rules.maxAgeDays)
                out.push_back({HealthReason::Old, quint64(age)});
        }
    }

    // The passwords go now: the hashes are all the breach search needs.
    indexOf.clear();
    for (QString& p : distinct)
        WipeSecret(p);
    for (HealthAccount& a : accounts)
        WipeSecret(a.password);
}

HealthCheck::~HealthCheck()
{
    for (QByteArray& h : hashes_)
        WipeSecret(h);
}

bool HealthCheck::checkBreaches(const BreachFile& file, int count)
{
    // Each call makes at most count further lookups, starting where the last call stopped, so a
    // long search can be spread over several calls. A negative count does nothing.
    const int end = std::min(breachLookupsTotal(), breachDone_ + std::max(count, 0));
    while (breachDone_ < end) {
        if (const auto seen = file.count(hashes_[size_t(breachDone_)]))
            breachCounts_[size_t(breachDone_)] = std::max<quint64>(*seen, 1);
        ++breachDone_;
    }
    // Returns true once every lookup is done; later calls make no lookups and return true again.
    return breachDone_ == breachLookupsTotal();
}

void HealthCheck::forgetBreaches()
{
    // Resetting both lets the next checkBreaches start over from the first hash, for example
    // against another file.
    std::fill(breachCounts_.begin(), breachCounts_.end(), 0);
    breachDone_ = 0;
}

std::vector<AccountHealth> HealthCheck::needingAttention() const
{
    std::vector<AccountHealth> out;
    for (const Checked& c : accounts_) {
        AccountHealth h = c.health;
        // Breached goes to the front, and the stable sort below keeps it first among the Critical
        // findings, ahead of the master-password ones.
        if (c.passwordIndex >= 0 && breachCounts_[size_t(c.passwordIndex)] > 0)
            h.findings.insert(h.findings.begin(), {HealthReason::Breached, breachCounts_[size_t(c.passwordIndex)]});
        if (h.findings.empty())
            continue;
        std::stable_sort(h.findings.begin(), h.findings.end(),
                         [](const HealthFinding& a, const HealthFinding& b) { return a.severity() > b.severity(); });
        out.push_back(std::move(h));
    }
    // Sorting by worst severity first puts any account with a Critical finding above all accounts
    // whose worst is High; ties go by group, then by description, both ignoring case.
    std::sort(out.begin(), out.end(), [](const AccountHealth& a, const AccountHealth& b) {
        if (a.worst() != b.worst())
            return a.worst() > b.worst();
        if (const int g = a.group.compare(b.group, Qt::CaseInsensitive))
            return g < 0;
        return a.description.compare(b.description, Qt::CaseInsensitive) < 0;
    });
    return out;
}

} // namespace lw
