#include "GroupRules.h"

#include "QueryTexts.h"
#include "TDM.h"
#include "base/TrimBlanks.h"
#include "interfaces/Messages.h"

namespace lw {

QString GroupRules::nameRefusal(const QString& typed, const QString& previousName) const
{
    const QString name = TrimBlanks(typed);
    if (name.isEmpty())
        return QStringLiteral("Please enter a group name!");
    // A rename that only changes the case of letters keeps the group's own name.
    if (name.compare(previousName, Qt::CaseInsensitive) != 0 && nameTaken(name))
        return QStringLiteral("Sorry, there is already a group with that name.");
    return {};
}

QString GroupRules::addGroup(const QString& typed)
{
    if (QString refusal = nameRefusal(typed, QString()); !refusal.isEmpty())
        return refusal;
    dm_.qryGroups.append();
    storeName(TrimBlanks(typed));
    // The new group gets its place in name order; the options row then moves the list to it.
    dm_.qryGroups.refresh();
    rememberCurrentGroup(TrimBlanks(typed));
    return {};
}

QString GroupRules::renameCurrentGroup(const QString& typed)
{
    if (QString refusal = nameRefusal(typed, dm_.qryGroups.value("Name").toString()); !refusal.isEmpty())
        return refusal;
    dm_.qryGroups.edit();
    storeName(TrimBlanks(typed));
    rememberCurrentGroup(TrimBlanks(typed));
    return {};
}

// Stores the name into the group row being added or edited; a failure
// abandons the row's change.
void GroupRules::storeName(const QString& name)
{
    Dataset& groups = dm_.qryGroups;
    try {
        groups.setValue("Name", name);
        groups.post();
    } catch (...) {
        groups.cancel();
        throw;
    }
}

void GroupRules::deleteCurrentGroup()
{
    if (!hasCurrentGroup())
        return;
    Dataset& groups = dm_.qryGroups;
    const QString question = "Are you sure you want to delete the group \"" + groups.value("Name").toString() +
                             "\"?\r\nAll passwords in this group will also be deleted!";
    if (messages_.Confirm(question)) {
        // The engine deletes the group's accounts with it, so a pending edit of
        // one of them has nothing left to be stored in.
        dm_.qryPasswords.cancel();
        groups.remove();
    }
    // The options row names the group the list now stands on, confirmed or not.
    if (const QVariant current = groups.value("Name"); !current.isNull())
        rememberCurrentGroup(current);
    dm_.UpdateItemCount();
}

bool GroupRules::hasCurrentGroup() const
{
    const Dataset& groups = dm_.qryGroups;
    return groups.isOpen() && groups.recordCount() > 0;
}

bool GroupRules::nameTaken(const QString& name) const
{
    // The engine compares the Name column without regard to case. The name is
    // bound, never pasted into the text, so any character it holds is only data.
    Dataset& q = dm_.qryTemp;
    q.close();
    q.setSql(sql::GroupByName);
    q.setParam("Name", name);
    q.open();
    return q.recordCount() > 0;
}

void GroupRules::rememberCurrentGroup(const QVariant& name)
{
    Dataset& options = dm_.qryOptions;
    options.edit();
    options.setValue("Group", name);
    options.post();
}

} // namespace lw
