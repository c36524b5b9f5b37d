// The search of a Pwned Passwords file: hits anywhere in it, misses, both
// line ends, and files that are not such a list.
#include "health/BreachFile.h"
#include "health/HealthCheck.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace lw;
using lw::test::TempDir;

namespace {

QByteArray sha1(const QString& password)
{
    // Upper-case hex of the UTF-8 bytes, 40 characters, which is the form of the listing lines;
    // lower-case hashes are refused at open below.
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
}

// The hashes of "pw0" ... "pw<n-1>" with counts 1000 + i, sorted by hash.
std::map<QByteArray, int> breached(int n)
{
    // A std::map keeps its keys in ascending order, so listing() writes the lines sorted by hash,
    // as the file must be.
    std::map<QByteArray, int> lines;
    for (int i = 0; i < n; ++i)
        lines[sha1(QStringLiteral("pw%1").arg(i))] = 1000 + i;
    return lines;
}

QByteArray listing(const std::map<QByteArray, int>& lines, const QByteArray& lineEnd, bool finalEnd = true)
{
    QByteArray out;
    for (const auto& [hash, count] : lines)
        out += hash + ':' + QByteArray::number(count) + lineEnd;
    // Dropping the last line end tests files that end without one.
    if (!finalEnd)
        out.chop(lineEnd.size());
    return out;
}

TEST(BreachFile, FindsTheFirstTheLastAndEveryLineBetweenAndMissesAHashNotListed)
{
    const auto lines = breached(300);
    struct Form {
        const char* name;
        QByteArray lineEnd;
        bool finalEnd;
    };
    for (const Form& form : {Form{"LF", "\n", true}, Form{"CR LF", "\r\n", true}, Form{"no final LF", "\n", false},
                             Form{"CR LF, no final end", "\r\n", false}}) {
        SCOPED_TRACE(form.name);
        TempDir dir;
        dir.write("pwned.txt", listing(lines, form.lineEnd, form.finalEnd));
        BreachFile file(dir.file("pwned.txt"));
        for (const auto& [hash, count] : lines)
            ASSERT_EQ(file.count(hash), std::optional<quint64>(count)) << hash.toStdString();
        EXPECT_EQ(file.count(sha1("not breached")), std::nullopt);
        // All zeros and all 'F's lie below and above every hex hash, so they probe the search at
        // both ends of the file.
        EXPECT_EQ(file.count(QByteArray(40, '0')), std::nullopt) << "before the first line";
        EXPECT_EQ(file.count(QByteArray(40, 'F')), std::nullopt) << "after the last line";
    }
}

TEST(BreachFile, AOneLineFileIsSearched)
{
    TempDir dir;
    // The smallest searchable file: a single line ending in CR LF.
    dir.write("one.txt", sha1("pw0") + ":7\r\n");
    BreachFile file(dir.file("one.txt"));
    EXPECT_EQ(file.count(sha1("pw0")), std::optional<quint64>(7));
    EXPECT_EQ(file.count(sha1("pw1")), std::nullopt);
}

TEST(BreachFile, AFileThatIsNotASortedListIsRefusedWithItsReason)
{
    const auto lines = breached(300);
    QByteArray sorted = listing(lines, "\n");
    // split leaves an empty piece after the final '\n', and removing it keeps the reversed list
    // from starting with a blank line.
    QList<QByteArray> reversed = sorted.split('\n');
    reversed.removeLast();
    std::reverse(reversed.begin(), reversed.end());
    QByteArray lower = sorted.toLower();
    QByteArray brokenMiddle = sorted;
    // The 60 bytes near the middle overwrite parts of lines while the start and end still look
    // valid, so this case expects the error only when a search reaches the damaged part.
    brokenMiddle.replace(sorted.size() / 2 - 30, 60, QByteArray(60, 'x'));

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
        bool atOpen;
    };
    const Case cases[] = {
        {"reversed", reversed.join('\n') + '\n', "not in order", false},
        {"lower-case hashes", lower, "not a \"HASH:COUNT\" line", true},
        {"a text file", "Dear user,\nthis is not a list of hashes.\n", "not a \"HASH:COUNT\" line", true},
        {"garbage in the middle", brokenMiddle, "HASH:COUNT", false},
        {"empty", "", "empty", true},
        {"NTLM list", QByteArray(32, 'A') + ":12\n", "not a \"HASH:COUNT\" line", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("foreign.txt", c.bytes);
        QString reason;
        try {
            BreachFile file(dir.file("foreign.txt"));
            EXPECT_FALSE(c.atOpen) << "refused only when searched";
            // Looking up all 300 hashes makes the search reach every part of the file. If nothing
            // throws, reason stays empty and the check below fails, so each case must be refused
            // somewhere.
            for (const auto& [hash, count] : lines)
                file.count(hash);
        } catch (const BreachFileError& e) {
            reason = e.message();
        }
        EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << reason.toStdString();
    }
    // A missing file is refused when it is opened.
    EXPECT_THROW(BreachFile(TempDir().file("missing.txt")), BreachFileError);
}

HealthAccount account(const QString& description, const QString& password)
{
    return {QVariant(1), QStringLiteral("Mail"), QVariant(description), description, password, {}, {}};
}

TEST(BreachFile, TheCheckMarksBreachedAccountsWithTheirCountsAndKeepsTheOtherReasonsWhenAFileIsRefused)
{
    // Every password is estimated at 100 bits, so no strength reason mixes with the breach
    // results.
    const auto strong = [](const QString&) { return 100.0; };
    HealthRules rules;
    rules.today = QDate(2026, 12, 11);
    const auto accounts = [] {
        // pw150 is shared by c and d, "clean" is not in the file and f is empty, which leaves four
        // distinct non-empty passwords to look up.
        return std::vector<HealthAccount>{account("a", "pw0"),   account("b", "pw299"), account("c", "pw150"),
                                          account("d", "pw150"), account("e", "clean"), account("f", "")};
    };
    TempDir dir;
    dir.write("pwned.txt", listing(breached(300), "\r\n"));
    {
        HealthCheck health(accounts(), rules, strong);
        BreachFile file(dir.file("pwned.txt"));
        EXPECT_EQ(health.breachLookupsTotal(), 4) << "each distinct non-empty password once";
        // The first call stops after 3 of the 4 lookups and reports that it is not finished; the
        // second does the last lookup and reports done.
        EXPECT_FALSE(health.checkBreaches(file, 3));
        EXPECT_EQ(health.breachLookupsDone(), 3);
        EXPECT_TRUE(health.checkBreaches(file, 3));
        QStringList listed;
        for (const AccountHealth& a : health.needingAttention())
            listed << a.description + ": " + a.reasonsText();
        // The counts are the file's 1000 + i for pw0, pw299 and pw150, shown with thousands
        // separators. "clean" is missing from the file, so e is not listed.
        EXPECT_EQ(listed, (QStringList{"a: breached 1,000 times", "b: breached 1,299 times",
                                       "c: breached 1,150 times; reused in 1 other account",
                                       "d: breached 1,150 times; reused in 1 other account", "f: empty"}));
    }
    {
        // Only the first line is well-formed and the next two are not hash lines, so opening
        // succeeds and the failure comes during the check.
        dir.write("bad.txt", sha1("pw0") + ":1\nnot a hash at all, just words\n" + QByteArray(50, '-') + "\n");
        HealthCheck health(accounts(), rules, strong);
        BreachFile file(dir.file("bad.txt"));
        EXPECT_THROW(health.checkBreaches(file, 10), BreachFileError);
        QStringList listed;
        for (const AccountHealth& a : health.needingAttention())
            listed << a.description + ": " + a.reasonsText();
        // The error drops every breach finding, even for a, whose hash is on the valid first line,
        // while reuse and empty are still reported.
        EXPECT_EQ(listed, (QStringList{"c: reused in 1 other account", "d: reused in 1 other account", "f: empty"}));
    }
}

} // namespace
