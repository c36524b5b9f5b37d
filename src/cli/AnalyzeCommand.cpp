// analyze: the health check of the window's Passwords > Health Check, on the
// command line.
#include "CliCommand.h"
#include "CliDatabase.h"
#include "CliExit.h"
#include "health/BreachFile.h"
#include "health/HealthAccounts.h"
#include "health/HealthCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace lw::cli {
namespace {

// Builds HealthRules from the open database's master password, today's date and the maxagedays
// setting (365 when unset), and runs HealthCheck over what ReadHealthAccounts takes from the DM.
// It may add breach lookups, then prints either one JSON object or one tab-separated line per
// listed account followed by a summary.
void analyze(CommandCall& call)
{
    CliDatabase& database = *call.database;
    HealthRules rules;
    rules.masterPassword = database.database().CurrentMasterPassword();
    rules.today = database.clock().now().date();
    rules.maxAgeDays = database.settings().readInt(QStringLiteral("HealthOptions"), QStringLiteral("maxagedays"), 365);
    HealthCheck check(ReadHealthAccounts(database.DM()), rules);

    QString breachState = QStringLiteral("not chosen");
    if (const QString file = call.options.value(QStringLiteral("breach-file")); !file.isEmpty()) {
        try {
            const BreachFile breaches(file);
            // checkBreaches works in batches of 4096; the empty loop calls it until it returns
            // true, with no progress shown.
            while (!check.checkBreaches(breaches, 4096)) { }
            breachState = QStringLiteral("checked against ") + file;
        } catch (const BreachFileError& e) {
            // The other reasons are still listed, as in the window.
            breachState = QStringLiteral("cannot be read: ") + e.message();
            // The failure goes to standard error so that JSON on standard output stays parseable;
            // it is also reported in breachFile.
            std::fputs(qPrintable(QStringLiteral("The breach file %1\n").arg(breachState)), stderr);
        }
    }

    // The summary puts the listed count beside accountCount, e.g. "120 accounts checked, 3 need
    // attention".
    const std::vector<AccountHealth> found = check.needingAttention();
    const QString summary =
        QStringLiteral("%1 accounts checked, %2 need attention").arg(check.accountCount()).arg(found.size());
    if (call.json()) {
        QJsonArray list;
        for (const AccountHealth& a : found) {
            QJsonArray reasons;
            for (const HealthFinding& f : a.findings)
                reasons.append(f.text());
            list.append(QJsonObject{{"group", a.group},
                                    {"description", a.description},
                                    {"severity", SeverityWord(a.worst())},
                                    {"reasons", reasons}});
        }
        // found.size() is cast to int because QJsonValue has no size_t constructor and the call
        // would be ambiguous.
        const QJsonObject result{{"checked", check.accountCount()},
                                 {"needAttention", int(found.size())},
                                 {"breachFile", breachState},
                                 {"accounts", list}};
        // No summary line is printed in JSON mode; its counts are in the object.
        call.out << QJsonDocument(result).toJson(QJsonDocument::Indented);
        return;
    }
    for (const AccountHealth& a : found)
        call.out << SeverityWord(a.worst()) << '\t' << a.group << '/' << a.description << '\t' << a.reasonsText()
                 << '\n';
    call.out << summary << "; breach file " << breachState << '\n';
}

} // namespace

QList<Command> analyzeCommands()
{
    // In Command's field order: no syntax, zero to zero arguments, needs the database, takes
    // --json; breach-file takes a value shown as "file".
    return {{"analyze",
             "Lists the accounts whose passwords need attention: breached, the master password, reused, weak, "
             "expired or expiring, old, empty.",
             "",
             0,
             0,
             true,
             true,
             {QCommandLineOption(QStringLiteral("json"), QStringLiteral("Print JSON for scripts.")),
              QCommandLineOption(QStringLiteral("breach-file"),
                                 QStringLiteral("A Pwned Passwords file (SHA-1 hashes ordered by hash) to look "
                                                "each password up in; it never leaves the machine."),
                                 QStringLiteral("file"))},
             analyze}};
}

} // namespace lw::cli
