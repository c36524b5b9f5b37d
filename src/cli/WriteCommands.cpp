// add, edit, rm, mv, mkgroup and rmgroup: each through the same rule as the
// window's dialog, with its refusal text on standard error.
#include "AccountPath.h"
#include "CliCommand.h"
#include "CliDatabase.h"
#include "CliExit.h"
#include "SecretInput.h"
#include "generator/PasswordGenerator.h"
#include "records/AccountRules.h"
#include "records/GroupRules.h"
#include "store/SecretWipe.h"

#include <QDate>

namespace lw::cli {
namespace {

// An empty refusal means the rule let the change pass. Any other text stops the command with
// kFailure, so add and edit never reach storeFields after a refusal.
void refuseWith(const QString& refusal)
{
    if (!refusal.isEmpty())
        throw CliError(kFailure, refusal);
}

QVariant expiryOf(const QString& text)
{
    // "none" in any letter case gives a null QDateTime variant, which stores no expiry.
    if (text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return QVariant(QMetaType(QMetaType::QDateTime));
    // Only an ISO day such as YYYY-MM-DD parses. The stored value is that day at midnight.
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid())
        throw CliError(kUsage, QStringLiteral("\"%1\" is no date; --expires takes YYYY-MM-DD or none.").arg(text));
    return QDateTime(day, QTime(0, 0));
}

// The new password the options ask for, if any.
std::optional<QString> newPassword(const CommandCall& call)
{
    const bool prompt = call.options.isSet(QStringLiteral("password-prompt"));
    const bool generate = call.options.isSet(QStringLiteral("generate"));
    // The two sources of a password are checked together, before either one reads input or
    // generates anything.
    if (prompt && generate)
        throw CliError(kUsage, QStringLiteral("--password-prompt and --generate exclude each other."));
    if (prompt)
        return readSecret(QStringLiteral("Password of the account: "));
    if (generate) {
        bool ok = false;
        const int length = call.options.value(QStringLiteral("generate")).toInt(&ok);
        // toInt fails on text that is not a number, so "--generate abc", "--generate 0" and
        // "--generate 101" all end with kUsage.
        if (!ok || length < 1 || length > 100)
            throw CliError(kUsage, QStringLiteral("--generate takes a length from 1 to 100."));
        // The generator is given an empty first argument, mixed letter case and the checked
        // length. Only the text of its result is kept.
        return PasswordGenerator().hard({}, LetterCase::Mixed, length).text;
    }
    return std::nullopt;
}

// Stores the fields the options name into the current account, as a store
// of the account page does.
void storeFields(CommandCall& call)
{
    Dataset& account = call.database->DM().qryPasswords;
    std::optional<QString> password = newPassword(call);
    const std::pair<const char*, const char*> texts[] = {{"id", "ID"}, {"url", "URL"}, {"notes", "Notes"}};
    // The check runs before the dataset is put in edit state. With no field option at all, the
    // record is left exactly as the earlier steps made it.
    bool any = password.has_value();
    for (const auto& [option, field] : texts)
        any = any || call.options.isSet(QString::fromLatin1(option));
    any = any || call.options.isSet(QStringLiteral("expires"));
    if (!any)
        return;
    account.edit();
    // expiryOf can throw after some fields are already set. The catch cancels the edit, so a bad
    // --expires leaves every field as it was.
    try {
        for (const auto& [option, field] : texts)
            if (call.options.isSet(QString::fromLatin1(option)))
                account.setValue(field, call.options.value(QString::fromLatin1(option)));
        if (call.options.isSet(QStringLiteral("expires")))
            account.setValue("ExpireDate", expiryOf(call.options.value(QStringLiteral("expires"))));
        if (password) {
            account.setValue("Password", *password);
            // The local copy of the password is wiped as soon as it has been handed to the
            // dataset.
            WipeSecret(*password);
        }
        account.post();
    } catch (...) {
        account.cancel();
        throw;
    }
}

AccountRules accountRules(CommandCall& call)
{
    // A fresh AccountRules is built from the open database's DM, messages and clock for each
    // command that needs one.
    return AccountRules(call.database->DM(), call.database->messages(), call.database->clock());
}

void add(CommandCall& call)
{
    TDM& dm = call.database->DM();
    // "Group/Description" is split, and that group is made current first, so addAccount adds the
    // account to it.
    const GroupAndDescription parts = splitAccountName(dm, call.arguments.first());
    chooseGroup(dm, parts.group);
    refuseWith(accountRules(call).addAccount(parts.description));
    storeFields(call);
}

void edit(CommandCall& call)
{
    chooseAccount(call.database->DM(), call.arguments.first());
    // A rename happens before the fields are stored. A refused description therefore changes
    // nothing else.
    if (call.options.isSet(QStringLiteral("description")))
        refuseWith(accountRules(call).renameCurrentAccount(call.options.value(QStringLiteral("description"))));
    storeFields(call);
}

void rm(CommandCall& call)
{
    chooseAccount(call.database->DM(), call.arguments.first());
    accountRules(call).deleteCurrentAccount();
}

void mv(CommandCall& call)
{
    TDM& dm = call.database->DM();
    chooseAccount(dm, call.arguments.first());
    const QString target = call.arguments.at(1);
    // Closing and reopening qryTransfer reloads the group list before the target is searched for.
    Dataset& groups = dm.qryTransfer;
    groups.close();
    groups.open();
    // The group is found by name without regard to letter case, and its GroupID goes to the
    // transfer rule.
    if (!groups.locate("Name", target, {.caseInsensitive = true}))
        throw CliError(kFailure, QStringLiteral("There is no group \"%1\".").arg(target));
    accountRules(call).transferCurrentAccount(groups.value("GroupID").toLongLong());
}

void mkgroup(CommandCall& call)
{
    refuseWith(GroupRules(call.database->DM(), call.database->messages()).addGroup(call.arguments.first()));
}

void rmgroup(CommandCall& call)
{
    chooseGroup(call.database->DM(), call.arguments.first());
    GroupRules(call.database->DM(), call.database->messages()).deleteCurrentGroup();
}

QList<QCommandLineOption> fieldOptions()
{
    return {QCommandLineOption(QStringLiteral("id"), QStringLiteral("The ID (user name)."), QStringLiteral("text")),
            QCommandLineOption(QStringLiteral("url"), QStringLiteral("The web address."), QStringLiteral("text")),
            QCommandLineOption(QStringLiteral("notes"), QStringLiteral("The notes."), QStringLiteral("text")),
            QCommandLineOption(QStringLiteral("expires"), QStringLiteral("The expiry date, YYYY-MM-DD, or none."),
                               QStringLiteral("date")),
            QCommandLineOption(QStringLiteral("password-prompt"),
                               QStringLiteral("Ask for the password (or read the next line of standard input).")),
            QCommandLineOption(QStringLiteral("generate"), QStringLiteral("Make a random password of this length."),
                               QStringLiteral("length"))};
}

} // namespace

QList<Command> writeCommands()
{
    QList<QCommandLineOption> editOptions = fieldOptions();
    // Only edit takes --description; add gets its description from the "Group/Description"
    // argument.
    editOptions.prepend(QCommandLineOption(QStringLiteral("description"), QStringLiteral("A new description."),
                                           QStringLiteral("text")));
    // mv is the only entry with two arguments, and its least and most counts of 2 match its two
    // argument names.
    return {
        {"add", "Adds an account \"Group/Description\".", "account", 1, 1, true, false, fieldOptions(), add},
        {"edit", "Changes fields of an account.", "account", 1, 1, true, false, editOptions, edit},
        {"rm", "Deletes an account.", "account", 1, 1, true, false, {}, rm},
        {"mv", "Moves an account to another group.", "account group", 2, 2, true, false, {}, mv},
        {"mkgroup", "Adds a group.", "name", 1, 1, true, false, {}, mkgroup},
        {"rmgroup", "Deletes a group with every account in it.", "name", 1, 1, true, false, {}, rmgroup},
    };
}

} // namespace lw::cli
