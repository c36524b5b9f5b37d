// ls, show, search and info: commands that only read (the close sequence
// still runs, as in the window).
#include "AccountPath.h"
#include "CliCommand.h"
#include "CliDatabase.h"
#include "CliExit.h"
#include "records/QueryTexts.h"
#include "store/Connection.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lw::cli {
namespace {

// A null value prints as empty; otherwise only the date part, in ISO form (YYYY-MM-DD).
QString dateText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toDateTime().date().toString(Qt::ISODate);
}

void printJson(QTextStream& out, const QJsonValue& value)
{
    // QJsonDocument holds an array or an object, not a plain value, so the value is unwrapped;
    // anything else prints as an empty object.
    const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    out << doc.toJson(QJsonDocument::Indented);
}

// The fields of the current account by the names --field takes.
QList<std::pair<QString, QString>> accountFields(TDM& dm)
{
    // Reads the current records of qryGroups and qryPasswords, so chooseAccount must run first;
    // the list order is the order show prints.
    const Dataset& a = dm.qryPasswords;
    return {{"group", dm.qryGroups.value("Name").toString()},
            {"description", a.value("Description").toString()},
            {"id", a.value("ID").toString()},
            {"password", a.value("Password").toString()},
            {"url", a.value("URL").toString()},
            {"assigned", dateText(a.value("AssignDate"))},
            {"expires", dateText(a.value("ExpireDate"))},
            {"notes", a.value("Notes").toString()}};
}

// Without an argument, lists group names, and in JSON each one with an account count; with a
// group, lists its accounts' descriptions, and in JSON their ID, URL and expiry as well.
void ls(CommandCall& call)
{
    TDM& dm = call.database->DM();
    if (call.arguments.isEmpty()) {
        QJsonArray list;
        for (int row = 0; row < dm.qryGroups.recordCount(); ++row) {
            // The group is made current before qryPasswords is counted, so the count follows that
            // move; the loop leaves the last group current.
            dm.qryGroups.moveTo(row);
            const QString name = dm.qryGroups.value("Name").toString();
            if (call.json())
                list.append(QJsonObject{{"group", name}, {"accounts", dm.qryPasswords.recordCount()}});
            else
                call.out << name << '\n';
        }
        if (call.json())
            printJson(call.out, list);
        return;
    }
    // Throws for an unknown group; the accounts are then read from qryPasswords by row without
    // moving.
    chooseGroup(dm, call.arguments.first());
    const Dataset& accounts = dm.qryPasswords;
    QJsonArray list;
    for (int row = 0; row < accounts.recordCount(); ++row) {
        const QString description = accounts.valueAt(row, "Description").toString();
        if (call.json())
            list.append(QJsonObject{{"description", description},
                                    {"id", accounts.valueAt(row, "ID").toString()},
                                    {"url", accounts.valueAt(row, "URL").toString()},
                                    {"expires", dateText(accounts.valueAt(row, "ExpireDate"))}});
        else
            call.out << description << '\n';
    }
    if (call.json())
        printJson(call.out, list);
}

void show(CommandCall& call)
{
    TDM& dm = call.database->DM();
    // Throws for an unknown or ambiguous name before any output.
    chooseAccount(dm, call.arguments.first());
    const bool reveal = call.options.isSet(QStringLiteral("show-password"));
    // The name is lower-cased, so --field URL works too.
    const QString only = call.options.value(QStringLiteral("field")).toLower();
    const auto fields = accountFields(dm);
    // --field prints one raw value and ignores both --json and --show-password, so --field
    // password prints the password.
    if (!only.isEmpty()) {
        for (const auto& [name, value] : fields)
            if (name == only) {
                call.out << value << '\n';
                return;
            }
        throw CliError(kUsage, QStringLiteral("There is no field \"%1\"; the fields are group, description, id, "
                                              "password, url, assigned, expires and notes.")
                                   .arg(only));
    }
    QJsonObject object;
    for (const auto& [name, value] : fields) {
        // Without --show-password the password is left out of JSON entirely; in text an empty
        // password prints empty and a set one prints a hint.
        const bool hidden = name == QLatin1String("password") && !reveal;
        if (call.json()) {
            if (!hidden)
                object.insert(name, value);
        } else {
            // Names are capitalised for text, e.g. "expires" prints as "Expires: ".
            call.out << name.at(0).toUpper() << name.mid(1) << ": "
                     << (hidden ? (value.isEmpty() ? QString() : QStringLiteral("(hidden; --show-password shows it)"))
                                : value)
                     << '\n';
        }
    }
    if (call.json())
        printJson(call.out, object);
}

// The "Where" choices of the Find dialog, by name.
int whereIndex(const QString& where)
{
    // The position in this list is the index passed to RunFind, so the order must follow those
    // choices.
    static const QStringList names = {"all", "group", "description", "password", "id", "url", "notes"};
    const int index = int(names.indexOf(where.toLower()));
    if (index < 0)
        throw CliError(kUsage, QStringLiteral("--where takes one of: %1.").arg(names.join(", ")));
    return index;
}

void search(CommandCall& call)
{
    TDM& dm = call.database->DM();
    const QString where = call.options.value(QStringLiteral("where"));
    // An empty --where means all; the text goes to RunFind unchanged, wildcards included.
    dm.RunFind(whereIndex(where.isEmpty() ? QStringLiteral("all") : where), call.arguments.first());
    // qryFind rows carry the group in Name beside the account fields, so each hit prints as
    // Group/Description.
    const Dataset& found = dm.qryFind;
    QJsonArray list;
    for (int row = 0; row < found.recordCount(); ++row) {
        const QString group = found.valueAt(row, "Name").toString();
        const QString description = found.valueAt(row, "Description").toString();
        if (call.json())
            list.append(QJsonObject{{"group", group},
                                    {"description", description},
                                    {"id", found.valueAt(row, "ID").toString()},
                                    {"url", found.valueAt(row, "URL").toString()}});
        else
            call.out << group << '/' << description << '\n';
    }
    if (call.json())
        printJson(call.out, list);
}

void info(CommandCall& call)
{
    // The counts come from SQL over whole tables on the connection, not from the datasets the
    // other commands read.
    Connection& db = call.database->database().connection();
    const QString path = call.database->path();
    call.out << "Database: " << path << '\n'
             << "Groups: " << db.scalar(QStringLiteral("SELECT COUNT(*) FROM Groups")).toLongLong() << '\n'
             << "Accounts: " << db.scalar(QStringLiteral("SELECT COUNT(*) FROM Passwords")).toLongLong() << '\n'
             << "Page size: " << db.pageSize() << " bytes\n"
             << "File size: " << QFileInfo(path).size() << " bytes\n";
}

} // namespace

QList<Command> readCommands()
{
    // The one --json option is shared by ls, show and search; info takes none.
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print JSON for scripts."));
    // ls takes 0 or 1 argument, show and search exactly 1, and info none.
    return {
        {"ls", "Lists the groups, or the accounts of one group.", "[group]", 0, 1, true, true, {json}, ls},
        {"show",
         "Shows one account, named \"Group/Description\" (\"#N\" after it picks one of several).",
         "account",
         1,
         1,
         true,
         true,
         {json, QCommandLineOption(QStringLiteral("show-password"), QStringLiteral("Show the password too.")),
          QCommandLineOption(QStringLiteral("field"),
                             QStringLiteral("Print only this field: group, description, id, password, url, "
                                            "assigned, expires or notes."),
                             QStringLiteral("name"))},
         show},
        {"search",
         "Finds accounts as the window's Find does: the text anywhere, \"*\" and \"#\" as wildcards.",
         "text",
         1,
         1,
         true,
         true,
         {json, QCommandLineOption(QStringLiteral("where"),
                                   QStringLiteral("Where to look: all (the default), group, description, password, "
                                                  "id, url or notes."),
                                   QStringLiteral("field"))},
         search},
        {"info", "Counts, page size and file size of the database.", "", 0, 0, true, false, {}, info},
    };
}

} // namespace lw::cli
