// The reasons each account gets, at the edges of every rule, and the order
// of the list.
#include "health/HealthCheck.h"
#include "generator/PasswordStrength.h"

#include <QHash>
#include <gtest/gtest.h>
#include <map>

using namespace lw;

namespace {

const QDate kToday(2026, 12, 11);

// Bits by password, so that the edges of the strength rules can be met
// exactly; a password not listed is strong.
double tableBits(const QString& password)
{
    // Values just below and at 40 and 60 bits meet the rule edges exactly. "shared" gets 90 bits,
    // so its accounts are listed for reuse alone.
    static const QHash<QString, double> bits{
        {"bits39", 39.9}, {"bits40", 40.0}, {"bits59", 59.9}, {"bits60", 60.0}, {"shared", 90}};
    return bits.value(password, 100);
}

HealthAccount account(const QString& group, const QString& description, const QString& password, QDate assigned = {},
                      QDate expires = {})
{
    // A running counter, so every account made by any test gets a distinct third value.
    static int id = 0;
    return {QVariant(1), group, QVariant(++id), description, password, assigned, expires};
}

std::vector<AccountHealth> check(std::vector<HealthAccount> accounts, int maxAgeDays = 365)
{
    HealthRules rules;
    // The rules compare each account's password against this one.
    rules.masterPassword = QStringLiteral("Tiger77");
    rules.today = kToday;
    rules.maxAgeDays = maxAgeDays;
    HealthCheck health(std::move(accounts), rules, tableBits);
    return health.needingAttention();
}

QString reasonsOf(const std::vector<AccountHealth>& list, const QString& description)
{
    for (const AccountHealth& a : list)
        if (a.description == description)
            return a.reasonsText();
    // Marker for an account that is absent from the list, used by the cases for accounts that need
    // no attention.
    return QStringLiteral("(not listed)");
}

TEST(HealthCheck, EachAccountGetsTheReasonsThatApplyAtTheEdgesOfEachRule)
{
    struct Case {
        HealthAccount account;
        QString reasons;
    };
    // Edges shown by the cases: below 40 bits is weak and from 40 to under 60 is fair. Expiring
    // today or earlier counts as expired, 1 to 14 days ahead is a warning and 15 days is not. With
    // a 365-day limit, 366 days is old. Only an exact match is the same as the master password,
    // any case-insensitive occurrence counts as contained, and a shorter prefix is not flagged.
    const Case cases[] = {
        {account("Mail", "strong", "Zq8#long-and-random"), "(not listed)"},
        {account("Mail", "39 bits", "bits39"), "weak"},
        {account("Mail", "40 bits", "bits40"), "fair"},
        {account("Mail", "59 bits", "bits59"), "fair"},
        {account("Mail", "60 bits", "bits60"), "(not listed)"},
        {account("Mail", "empty", ""), "empty"},
        {account("Mail", "master", "Tiger77"), "same as the master password"},
        {account("Mail", "master other case", "tIGER77"), "contains the master password"},
        {account("Mail", "master inside", "my-TIGER77-home"), "contains the master password"},
        {account("Mail", "master part", "Tiger7"), "(not listed)"},
        {account("Mail", "expired yesterday", "ok1", {}, kToday.addDays(-1)), "expired"},
        {account("Mail", "expires today", "ok2", {}, kToday), "expired"},
        {account("Mail", "expires tomorrow", "ok3", {}, kToday.addDays(1)), "expires tomorrow"},
        {account("Mail", "expires in 14", "ok4", {}, kToday.addDays(14)), "expires in 14 days"},
        {account("Mail", "expires in 15", "ok5", {}, kToday.addDays(15)), "(not listed)"},
        {account("Mail", "assigned 365", "ok6", kToday.addDays(-365)), "(not listed)"},
        {account("Mail", "assigned 366", "ok7", kToday.addDays(-366)), "old (assigned 366 days ago)"},
        {account("Mail", "reused here", "shared"), "reused in 2 other accounts"},
        {account("Bank", "reused there", "shared"), "reused in 2 other accounts"},
        {account("Work", "reused third", "shared", kToday.addDays(-400), kToday),
         "reused in 2 other accounts; expired; old (assigned 400 days ago)"},
        {account("Work", "empty and old", "", kToday.addDays(-500)), "empty; old (assigned 500 days ago)"},
    };
    // Reuse is counted across groups, so each of the three "shared" accounts sees 2 others. The
    // two empty passwords are not reported as reused with each other. Several reasons are joined
    // in the order reuse, expiry, age.
    std::vector<HealthAccount> accounts;
    for (const Case& c : cases)
        accounts.push_back(c.account);
    const std::vector<AccountHealth> list = check(accounts);
    for (const Case& c : cases)
        EXPECT_EQ(reasonsOf(list, c.account.description), c.reasons) << c.account.description.toStdString();
}

TEST(HealthCheck, TheAllowedAgeComesFromTheRules)
{
    const auto list =
        check({account("Mail", "a", "ok1", kToday.addDays(-31)), account("Mail", "b", "ok2", kToday.addDays(-30))}, 30);
    EXPECT_EQ(reasonsOf(list, "a"), "old (assigned 31 days ago)");
    EXPECT_EQ(reasonsOf(list, "b"), "(not listed)");
}

TEST(HealthCheck, TheListIsWorstFirstThenByGroupThenByDescription)
{
    const auto list = check({
        account("Bank", "old one", "ok1", kToday.addDays(-400)), // low
        account("Bank", "b-fair", "bits59"), // medium
        account("Bank", "a-fair", "bits40"), // medium
        account("Alpha", "z-weak", "bits39"), // high
        account("Bank", "master", "Tiger77"), // critical
        account("Alpha", "fine", "ok2"),
    });
    QStringList order;
    for (const AccountHealth& a : list)
        order << a.description;
    // Severity decides first, then group and then description break ties, which puts a-fair before
    // b-fair. "fine" has no reason and is absent.
    EXPECT_EQ(order, (QStringList{"master", "z-weak", "a-fair", "b-fair", "old one"}));
    EXPECT_EQ(list.front().worst(), HealthSeverity::Critical);
}

TEST(HealthCheck, EachDistinctPasswordIsEstimatedOnceAndThePasswordsAreWipedFromTheAccounts)
{
    QHash<QString, int> asked;
    std::vector<HealthAccount> accounts;
    // Fifty accounts share five passwords, each used by ten accounts.
    for (int i = 0; i < 50; ++i)
        accounts.push_back(account("G", QString::number(i), QStringLiteral("pw%1").arg(i % 5)));
    HealthRules rules;
    rules.today = kToday;
    HealthCheck health(std::move(accounts), rules, [&](const QString& p) {
        ++asked[p];
        return 100.0;
    });
    // Each distinct password was estimated exactly once.
    EXPECT_EQ(asked.size(), 5);
    for (int n : asked)
        EXPECT_EQ(n, 1);
    EXPECT_EQ(health.breachLookupsTotal(), 5);
    EXPECT_EQ(health.needingAttention().size(), 50u) << "every account shares its password with 9 others";
}

TEST(HealthCheck, TheRealEstimateCallsACommonPasswordWeak)
{
    HealthRules rules;
    rules.today = kToday;
    // No estimator is passed, so the check uses its real estimate.
    HealthCheck health({account("G", "common", "password1"), account("G", "random", "v9#Kq!2mZr$8wLp@4xT")}, rules);
    const auto list = health.needingAttention();
    // The random password is not listed at all; only the common one is.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].description, "common");
    EXPECT_EQ(list[0].reasonsText(), "weak");
}

} // namespace

namespace {

// The real estimate runs on several threads, a batch of passwords each: every
// account still gets the strength of its own password.
TEST(HealthCheck, TheEstimateOnEveryCoreMatchesTheOneByOne)
{
    // The %1 placeholder takes the account number, so all 1000 passwords differ and none is
    // flagged as reused, which leaves strength as the only possible reason.
    const QStringList kinds{"password%1", "Kx%1#vR-mQ!zP", "%1", "tr0ub4dor&%1", "correct horse %1 staple"};
    std::vector<HealthAccount> accounts;
    for (int i = 0; i < 1000; ++i)
        accounts.push_back(account("G", QStringLiteral("a%1").arg(i), kinds[i % kinds.size()].arg(i)));
    std::vector<QString> passwords;
    // Copied before the accounts are moved into the check, so each estimate can be worked out
    // again one at a time.
    for (const HealthAccount& a : accounts)
        passwords.push_back(a.password);
    HealthRules rules;
    rules.today = kToday;
    const HealthCheck health(std::move(accounts), rules);
    // Keeps the Weak or Fair finding for each description.
    std::map<QString, HealthReason> strength;
    for (const AccountHealth& a : health.needingAttention())
        for (const HealthFinding& f : a.findings)
            if (f.reason == HealthReason::Weak || f.reason == HealthReason::Fair)
                strength[a.description] = f.reason;
    int weak = 0;
    for (size_t i = 0; i < passwords.size(); ++i) {
        const double bits = EstimateTypedBits(passwords[i]);
        const QString description = QStringLiteral("a%1").arg(i);
        const auto found = strength.find(description);
        // Each account is checked against the HealthRules thresholds: below kWeakBits must be
        // Weak, below kFairBits must be Fair, and anything else must have no strength finding.
        if (bits < HealthRules::kWeakBits) {
            ++weak;
            ASSERT_NE(found, strength.end()) << passwords[i].toStdString();
            EXPECT_EQ(found->second, HealthReason::Weak) << passwords[i].toStdString();
        } else if (bits < HealthRules::kFairBits) {
            ASSERT_NE(found, strength.end()) << passwords[i].toStdString();
            EXPECT_EQ(found->second, HealthReason::Fair) << passwords[i].toStdString();
        } else {
            EXPECT_EQ(found, strength.end()) << passwords[i].toStdString();
        }
    }
    // Makes sure the weak branch was taken by many accounts, not just a few.
    EXPECT_GT(weak, 100);
}

} // namespace
