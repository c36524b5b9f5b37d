/*
 * Carries out the account commands against the data module's password list, qryPasswords. Each
 * command checks its preconditions and returns a refusal text without changing anything when one
 * fails; otherwise it edits, posts or removes the current row. Adding re-runs the list and finds
 * the new row again by its PasswordID and GroupID. Renaming and moving post with
 * SuppressSaveWarning held true, and the old value comes back when the scope ends. Adding, moving
 * and deleting end with UpdateItemCount.
 */
#include "AccountRules.h"

#include "TDM.h"
#include "base/TrimBlanks.h"
#include "interfaces/Clock.h"
#include "interfaces/Messages.h"

#include <QScopedValueRollback>

namespace lw {

QString AccountRules::addRefusal() const
{
    if (dm_.qryGroups.recordCount() == 0)
        return QStringLiteral("Please enter a group name before entering a password!");
    return {};
}

QString AccountRules::descriptionRefusal(const QString& typed)
{
    if (TrimBlanks(typed).isEmpty())
        return QStringLiteral("Please enter a description!");
    return {};
}

QString AccountRules::addAccount(const QString& typed)
{
    if (QString refusal = addRefusal(); !refusal.isEmpty())
        return refusal;
    if (QString refusal = descriptionRefusal(typed); !refusal.isEmpty())
        return refusal;
    Dataset& accounts = dm_.qryPasswords;
    accounts.append(); // the data module gives it the current group
    // If setting a value or posting throws, cancel drops the half-made row from the list before
    // the error goes on, so no empty account is left showing.
    try {
        accounts.setValue("Description", TrimBlanks(typed));
        accounts.setValue("AssignDate", clock_.now()); // stored as the date alone
        accounts.post();
    } catch (...) {
        accounts.cancel();
        throw;
    }
    // Run the list again so that the new account takes its place in description order.
    const QVariant groupId = accounts.value("GroupID");
    const QVariant passwordId = accounts.value("PasswordID");
    // Closing first is needed because open does nothing on a dataset that is already open.
    accounts.close();
    accounts.open();
    accounts.locate(QStringList{"PasswordID", "GroupID"}, QVariantList{passwordId, groupId});
    dm_.UpdateItemCount();
    return {};
}

QString AccountRules::renameCurrentAccount(const QString& typed)
{
    if (QString refusal = descriptionRefusal(typed); !refusal.isEmpty())
        return refusal;
    Dataset& accounts = dm_.qryPasswords;
    // The rollback puts the flag back when the method returns, even if edit or post throws.
    const QScopedValueRollback quiet(dm_.flags().SuppressSaveWarning, true);
    accounts.edit();
    accounts.setValue("Description", TrimBlanks(typed));
    accounts.post();
    return {};
}

void AccountRules::transferCurrentAccount(qint64 groupId)
{
    if (!hasCurrentAccount())
        return;
    Dataset& accounts = dm_.qryPasswords;
    {
        const QScopedValueRollback quiet(dm_.flags().SuppressSaveWarning, true);
        accounts.edit();
        accounts.setValue("GroupID", groupId);
        accounts.post();
        // The block ends here so that the flag is restored before UpdateItemCount runs.
        accounts.refresh(); // the account leaves the list unless it stayed in this group
    }
    dm_.UpdateItemCount();
}

void AccountRules::deleteCurrentAccount()
{
    if (!hasCurrentAccount())
        return;
    Dataset& accounts = dm_.qryPasswords;
    const QString question =
        "Are you sure you want to delete the password account \"" + accounts.value("Description").toString() + "\" ?";
    // UpdateItemCount below runs whether or not the user agreed.
    if (messages_.Confirm(question))
        accounts.remove();
    dm_.UpdateItemCount();
}

bool AccountRules::hasCurrentAccount() const
{
    const Dataset& accounts = dm_.qryPasswords;
    // All three are needed: an open list with rows can still have no current row, which is -1.
    return accounts.isOpen() && accounts.recordCount() > 0 && accounts.currentRow() >= 0;
}

} // namespace lw
