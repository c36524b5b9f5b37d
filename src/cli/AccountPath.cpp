/*
 * Resolves command-line group and account names against the TDM's datasets, moving their current
 * record to the match or throwing CliError with a message for the user. chooseAccount first strips
 * a trailing "#N", then splitAccountName tries ever shorter prefixes ending before a slash until
 * one names a group. That group is then located, and only after that are the rows qryPasswords
 * holds scanned for the description.
 */
#include "AccountPath.h"

#include "CliExit.h"
#include "records/TDM.h"

#include <QRegularExpression>

namespace lw::cli {
namespace {

// Scans without moving the current record, since splitAccountName may probe several prefixes.
bool groupExists(TDM& dm, const QString& name)
{
    const Dataset& groups = dm.qryGroups;
    for (int row = 0; row < groups.recordCount(); ++row)
        if (groups.valueAt(row, "Name").toString().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void chooseGroup(TDM& dm, const QString& group)
{
    if (!dm.qryGroups.locate("Name", group, {.caseInsensitive = true}))
        throw CliError(kFailure, QStringLiteral("There is no group \"%1\".").arg(group));
}

GroupAndDescription splitAccountName(TDM& dm, const QString& name)
{
    // Longest group first: "Home/Net/router" is the account "router" of the
    // group "Home/Net" when that group exists.
    for (qsizetype slash = name.lastIndexOf(u'/'); slash > 0; slash = name.lastIndexOf(u'/', slash - 1)) {
        const QString group = name.left(slash);
        if (groupExists(dm, group))
            return {group, name.mid(slash + 1)};
    }
    throw CliError(kFailure,
                   QStringLiteral("\"%1\" names no group; accounts are named \"Group/Description\".").arg(name));
}

void chooseAccount(TDM& dm, const QString& name)
{
    // Only "#" and a number without a leading zero count; "x#0" stays a whole description.
    static const QRegularExpression numbered(QStringLiteral("^(.*)#([1-9][0-9]*)$"));
    QString plain = name;
    int wanted = 0;
    // "Group/#2" keeps "#2" as its description instead of leaving an empty one.
    if (const auto m = numbered.match(name); m.hasMatch() && !QString(m.captured(1)).endsWith(u'/')) {
        plain = m.captured(1);
        wanted = m.captured(2).toInt();
    }
    const GroupAndDescription parts = splitAccountName(dm, plain);
    chooseGroup(dm, parts.group);
    const Dataset& accounts = dm.qryPasswords;
    QList<int> rows;
    // Descriptions match exactly, case included, unlike group names.
    for (int row = 0; row < accounts.recordCount(); ++row)
        if (accounts.valueAt(row, "Description").toString() == parts.description)
            rows << row;
    if (rows.isEmpty())
        throw CliError(kFailure,
                       QStringLiteral("There is no account \"%1\" in \"%2\".").arg(parts.description, parts.group));
    // E.g. with three matches "#5" is refused here, and "#2" takes rows[1] below.
    if (wanted > rows.size())
        throw CliError(kFailure, QStringLiteral("\"%1\" has %2 accounts of that description, not %3.")
                                     .arg(parts.group)
                                     .arg(rows.size())
                                     .arg(wanted));
    if (rows.size() > 1 && wanted == 0) {
        QString list;
        for (int i = 0; i < rows.size(); ++i) {
            const QString id = accounts.valueAt(rows[i], "ID").toString();
            // .arg(i + 1) fills both %1, giving e.g. "  #2  Mail/box#2  (ID x)".
            list += QStringLiteral("\n  #%1  %2/%3#%1%4")
                        .arg(i + 1)
                        .arg(parts.group, parts.description, id.isEmpty() ? QString() : "  (ID " + id + ")");
        }
        throw CliError(
            kFailure,
            QStringLiteral("\"%1\" names %2 accounts; add the number of one:%3").arg(plain).arg(rows.size()).arg(list));
    }
    dm.qryPasswords.moveTo(rows[wanted == 0 ? 0 : wanted - 1]);
}

} // namespace lw::cli
