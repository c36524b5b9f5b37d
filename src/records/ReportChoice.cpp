/*
 * Runs the report query over one group or all groups. For one group it first refuses, naming the
 * group, when the group's account list is empty. It then re-runs qryRptPasswords and refuses when
 * no rows come back.
 */
#include "ReportChoice.h"

#include "QueryTexts.h"
#include "TDM.h"

namespace lw {

QString OpenReportRows(TDM& dm, bool currentGroup)
{
    if (currentGroup && dm.qryPasswords.recordCount() == 0)
        return QStringLiteral("No Accounts to Print in \"%1\" !").arg(dm.qryGroups.value("Name").toString());
    Dataset& query = dm.qryRptPasswords;
    query.close();
    query.setSql(currentGroup ? sql::ReportCurrentGroupStatement(dm.qryGroups.value("GroupID").toLongLong())
                              : sql::ReportAllGroupsStatement());
    query.open();
    if (query.recordCount() == 0)
        return QStringLiteral("No accounts to print!");
    return {};
}

} // namespace lw
