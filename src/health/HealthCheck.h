#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace lw {

class BreachFile;

// An account as the health check reads it. The password is read only to be
// compared and hashed in memory; the check wipes it.
struct HealthAccount {
    QVariant groupId;
    QString group;
    QVariant passwordId;
    QString description;
    QString password;
    QDate assigned; // null: never assigned
    QDate expires; // null: never expires
};

// The reasons a password needs attention.
enum class HealthReason {
    Breached, // its SHA-1 is in the breach file (count: how often it was seen)
    MasterPassword, // the master password itself
    ContainsMasterPassword, // the master password inside it, in any letter case
    Empty,
    Reused, // the same password in other accounts (count: how many)
    Weak, // estimated below 40 bits
    Expired,
    Fair, // estimated below 60 bits
    ExpiresSoon, // within 14 days (count: days left)
    Old, // assigned longer ago than the age allowed (count: days since)
};

// Worst last, so that a larger severity is worse.
enum class HealthSeverity { Low = 1, Medium, High, Critical };

struct HealthFinding {
    HealthReason reason = HealthReason::Empty;
    quint64 count = 0;

    HealthSeverity severity() const;
    // The reason as the list shows it: "breached 3,861 times", "reused in 4
    // other accounts", "weak", "expires in 3 days".
    QString text() const;
};

// One account with the reasons that apply to it, worst first.
struct AccountHealth {
    QVariant groupId;
    QString group;
    QVariant passwordId;
    QString description;
    std::vector<HealthFinding> findings;

    HealthSeverity worst() const;
    // The reasons joined by "; ".
    QString reasonsText() const;
};

// The words of a severity: "Critical", "High", "Medium", "Low".
QString SeverityWord(HealthSeverity severity);

struct HealthRules {
    QString masterPassword;
    QDate today;
    int maxAgeDays = 365;
    static constexpr int kExpiresSoonDays = 14;
    static constexpr double kWeakBits = 40;
    static constexpr double kFairBits = 60;
};

// The health of every account of a database. The reasons that need no breach
// file are found at construction, estimating each distinct password once;
// the breach file is then searched a few passwords at a time, so that a
// window can show progress and stop. Passwords are kept only as long as the
// local reasons need them; their hashes are wiped when the check goes.
class HealthCheck {
public:
    using Estimator = std::function<double(const QString&)>;

    // The estimate is zxcvbn's, on every core, unless another is given; that
    // one is called on this thread.
    HealthCheck(std::vector<HealthAccount> accounts, const HealthRules& rules, Estimator estimate = {});
    ~HealthCheck();
    HealthCheck(const HealthCheck&) = delete;
    HealthCheck& operator=(const HealthCheck&) = delete;

    int accountCount() const { return int(accounts_.size()); }

    // The breach search: the number of distinct non-empty passwords to look
    // up, and how many have been. Looks up at most `count` more in the file;
    // true when every one has been. A file found unusable throws
    // BreachFileError; what was found so far stays.
    int breachLookupsTotal() const { return int(hashes_.size()); }
    int breachLookupsDone() const { return breachDone_; }
    bool checkBreaches(const BreachFile& file, int count);
    // Drops what a search found, to search again from the start.
    void forgetBreaches();

    // The accounts with at least one reason, worst first: by their worst
    // severity, then group, then description.
    std::vector<AccountHealth> needingAttention() const;

private:
    struct Checked {
        AccountHealth health;
        int passwordIndex = -1; // into hashes_; -1 for an empty password
    };
    std::vector<Checked> accounts_;
    std::vector<QByteArray> hashes_; // upper-case hex SHA-1 of each distinct password
    std::vector<quint64> breachCounts_;
    int breachDone_ = 0;
};

} // namespace lw
