/*
 * Sets up the program's datasets and the rules that tie them together. The constructor gives each
 * dataset its statement, update table and fields, makes the account list a detail of the group
 * list, and hooks the rules to signals and callbacks. Once the queries are open, a move in the
 * group list re-runs the account list, and a change of the options row's Group field moves the
 * group list. Most navigation therefore goes through storing that field. The window learns of save
 * state, counts and list sizes through SessionView.
 */
#include "TDM.h"

#include "DateAlone.h"
#include "QueryTexts.h"
#include "base/Error.h"
#include "interfaces/Messages.h"
#include "store/AliasStore.h"
#include "store/SessionView.h"

#include <QDateTime>

namespace lw {

TDM::TDM(AliasStore& alias, Messages& messages, SessionView& window, EditFlags& flags)
    : alias_(alias), messages_(messages), window_(window), flags_(flags)
{
    qryGroups.setSql(sql::Groups);
    // The key column lets post find the stored row. Options has no key, so its row is matched by
    // all of its original values.
    qryGroups.setUpdateTable("Groups", "GroupID");
    qryPasswords.setSql(sql::Passwords);
    qryPasswords.setUpdateTable("Passwords", "PasswordID");
    // The account list re-runs with the current group's GroupID as its GroupId parameter whenever
    // the group list moves.
    qryPasswords.setMaster(&qryGroups, "GroupID", "GroupId");
    qryOptions.setSql(sql::Options);
    qryOptions.setUpdateTable("Options", QString());
    qryRptPasswords.setSql(sql::RptPasswords);
    qryExpired.setSql(sql::Expired);
    qryHealth.setSql(sql::Health);
    qryFind.setSql(sql::FindDesign);
    qryTransfer.setSql(sql::Transfer);
    declareFields();

    // Each connection uses the dataset itself as context, so it ends when that dataset is
    // destroyed.
    QObject::connect(&qryPasswords, &Dataset::changed, &qryPasswords, [this](DataChange why, const QString&) {
        DSPasswordsDataChange();
        // The count also follows the account list when it opens or re-runs.
        if (why == DataChange::Reloaded)
            UpdateItemCount();
    });
    qryPasswords.onAfterInsert([this](Dataset&) { qryPasswordsAfterInsert(); });
    qryPasswords.onBeforePost([this](Dataset&) { qryPasswordsBeforePost(); });
    QObject::connect(&qryGroups, &Dataset::changed, &qryGroups, [this] { DSGroupsDataChange(); });
    // Only a reload or a change of Group moves the group list, and an empty field name, where no
    // single field is named, counts too. Changes to other option fields leave it alone.
    QObject::connect(&qryOptions, &Dataset::changed, &qryOptions, [this](DataChange why, const QString& field) {
        if (why == DataChange::Reloaded ||
            (why == DataChange::FieldChanged && (field.isEmpty() || field.compare("Group", Qt::CaseInsensitive) == 0)))
            followCurrentGroup();
    });
}

void TDM::declareFields()
{
    using T = FieldType;
    // FieldDef fields are in the order name, type, size, allowEmpty, keepsLonger. So {"ID",
    // T::Text, 100, true, true} allows empty text and keeps longer values.
    auto declare = [](Dataset& q, std::initializer_list<FieldDef> fields) {
        for (const FieldDef& f : fields)
            q.declareField(f);
    };
    declare(qryGroups, {{"GroupID", T::Integer}, {"Name", T::Text, 50}});
    // The account texts keep stored values longer than the account page lets
    // the user type (an import's, say) whole.
    declare(qryPasswords, {{"GroupID", T::Integer},
                           {"PasswordID", T::Integer},
                           {"ID", T::Text, 100, true, true},
                           {"Password", T::Text, 100, true, true},
                           {"ExpireDate", T::DateTime},
                           {"AssignDate", T::DateTime},
                           {"Notes", T::Memo, 0, true},
                           {"URL", T::Text, 100, true, true},
                           {"Description", T::Text, 100, false, true},
                           {"KeySequence", T::Text, 100, true, true},
                           {"ShowAccount", T::Boolean}});
    declare(qryOptions, {{"Group", T::Text, 50},
                         {"style", T::Text, 12},
                         {"pwdsystray", T::Boolean},
                         {"dbmaintcount", T::Integer},
                         {"dbmaintfreq", T::Integer},
                         {"showpassword", T::Integer},
                         {"promptpassword", T::Boolean}});
    declare(qryRptPasswords, {{"Name", T::Text, 50},
                              {"Description", T::Text, 100},
                              {"ID", T::Text, 100},
                              {"Password", T::Text, 100},
                              {"ExpireDate", T::DateTime},
                              {"AssignDate", T::DateTime},
                              {"URL", T::Text, 100},
                              {"Notes", T::Memo}});
    declare(qryExpired, {{"GroupID", T::Integer},
                         {"Name", T::Text, 50},
                         {"PasswordID", T::Integer},
                         {"Description", T::Text, 100},
                         {"ExpireDate", T::DateTime}});
    declare(qryHealth, {{"GroupID", T::Integer},
                        {"Name", T::Text, 50},
                        {"PasswordID", T::Integer},
                        {"Description", T::Text, 100},
                        {"Password", T::Text, 100, true},
                        {"AssignDate", T::DateTime},
                        {"ExpireDate", T::DateTime}});
}

// Every dataset the module owns, qryTemp included, so connecting and disconnecting reach all nine.
std::vector<Dataset*> TDM::all()
{
    return {&qryGroups,  &qryPasswords, &qryTemp, &qryOptions, &qryRptPasswords,
            &qryExpired, &qryHealth,    &qryFind, &qryTransfer};
}

void TDM::DMCreate(const QStringList& arguments)
{
    // The first argument after the program name, when present and non-empty, sets the database
    // path.
    if (arguments.size() > 1 && !arguments.at(1).isEmpty())
        alias_.SetDatabasePath(arguments.at(1));
}

void TDM::OpenQueries(Connection& db)
{
    for (Dataset* q : all())
        q->setConnection(&db);
    // Groups open before accounts, so the account list's master parameter has a current group.
    // Options open last, and their Reloaded notice moves the group list to the stored Group.
    qryGroups.open();
    qryPasswords.open();
    qryOptions.open();
}

void TDM::SavePendingEdits()
{
    // A pending options edit is stored. An account is posted only in Edit state, so a new account
    // still in Insert state is not posted here; a posted edit still passes through the before-post
    // rule and its save question.
    qryOptions.checkBrowseMode();
    if (qryPasswords.recordCount() > 0 && qryPasswords.state() == Dataset::State::Edit)
        qryPasswords.post();
}

void TDM::CloseQueries()
{
    // Clears the connection of every dataset listed by all().
    for (Dataset* q : all())
        q->setConnection(nullptr);
}

void TDM::ChooseGroup(const QString& name)
{
    if (!qryOptions.isOpen() || qryOptions.isEmpty())
        return;
    // The move first: when the save question stops it, nothing has changed.
    if (!qryGroups.locate("Name", name, {.caseInsensitive = true}))
        return;
    // The options row is left in edit state here until a later post stores it. Setting Group also
    // fires followCurrentGroup, which locates the group the list already stands on.
    qryOptions.edit();
    qryOptions.setValue("Group", name);
}

void TDM::RerunListsOn(const QString& group)
{
    if (!qryGroups.isOpen())
        return;
    // Groups re-run first, then accounts, and only then is the group looked up by name.
    qryGroups.refresh();
    qryPasswords.refresh();
    if (qryGroups.locate("Name", group, {.caseInsensitive = true}) && qryOptions.isOpen() && !qryOptions.isEmpty()) {
        qryOptions.edit();
        // Stores the group's name as the list holds it, so a name passed in another letter case is
        // saved in the stored case.
        qryOptions.setValue("Group", qryGroups.value("Name"));
        qryOptions.post();
    }
    UpdateItemCount();
}

void TDM::GoToAccount(const QVariant& groupId, const QString& groupName, const QVariant& passwordId)
{
    // The group move must come first. It re-runs the account list, so a PasswordID located before
    // it would be lost when the rows are replaced.
    qryGroups.locate("GroupID", groupId);
    qryOptions.edit();
    qryOptions.setValue("Group", groupName);
    qryOptions.post();
    qryPasswords.locate("PasswordID", passwordId);
}

bool TDM::GoToListedAccount(const Dataset& list)
{
    // The list must carry GroupID, Name and PasswordID columns, as the expired, health and find
    // statements do.
    if (!list.isOpen() || list.recordCount() == 0)
        return false;
    GoToAccount(list.value("GroupID"), list.value("Name").toString(), list.value("PasswordID"));
    return true;
}

void TDM::RunFind(int whereIndex, const QString& text)
{
    // The text is bound, never pasted into the statement, so a quote in it is
    // only data; its "*" and "#" keep their wildcard meaning.
    qryFind.close();
    // An unknown choice throws here, after the close, so qryFind stays closed.
    qryFind.setSql(sql::FindStatement(whereIndex));
    qryFind.setParam(sql::FindParam, sql::FindPattern(text));
    qryFind.open();
}

void TDM::followCurrentGroup()
{
    const QVariant name = qryOptions.value("Group");
    // A null Group, or a closed group list, leaves the current group where it is.
    if (name.isNull() || !qryGroups.isOpen())
        return;
    qryGroups.locate("Name", name, {.caseInsensitive = true});
}

// ---------------------------------------------------------------- the rules

void TDM::qryPasswordsAfterInsert()
{
    // A new account joins the group the group list stands on.
    qryPasswords.setValue("GroupID", qryGroups.value("GroupID"));
}

void TDM::qryPasswordsBeforePost()
{
    // The question is asked only when an existing account is being saved, the warning is on, and
    // the program is not making the edit itself.
    if (!flags_.SuppressSaveWarning && flags_.WarnBeforeSave && qryPasswords.state() != Dataset::State::Insert) {
        switch (messages_.AskSave(QStringLiteral("Save Changes to this account?"))) {
        case SaveAnswer::Cancel:
            // Abandons the store: nothing is written, and the row keeps its pending changes.
            throw SilentAbort();
        case SaveAnswer::No:
            // Discards the pending changes. Returning lets the post go on and store the row's
            // original values, skipping the date step below.
            qryPasswords.revertRow();
            return;
        case SaveAnswer::Yes:
            break;
        }
    }
    for (const char* field : {"ExpireDate", "AssignDate"}) {
        const QVariant v = qryPasswords.value(field);
        // Dates are kept as the day alone: a time of 14:30 becomes midnight of the same day. A
        // value already at midnight is not set again.
        if (!v.isNull() && v.toDateTime() != dateAlone(v.toDateTime()))
            qryPasswords.setValue(field, dateAlone(v.toDateTime()));
    }
}

void TDM::DSPasswordsDataChange()
{
    // Saving is offered only while an existing account is being edited, not while a new one is
    // inserted.
    window_.SetSaveEnabled(qryPasswords.state() == Dataset::State::Edit);
    // Description does not allow empty text, so an emptied description is null and disables the
    // database controls.
    window_.EnableDatabaseControls(!qryPasswords.isNull("Description"));
}

void TDM::DSGroupsDataChange()
{
    UpdateItemCount();
    if (qryGroups.isOpen()) {
        const int n = qryGroups.recordCount();
        // Shows between 1 and 10 entries: no groups gives 1, 4 groups give 4, and 25 give 10.
        window_.SetGroupDropDownCount(n <= 0 ? 1 : std::min(n, 10));
    }
}

void TDM::UpdateItemCount()
{
    // Nothing is shown until the account list is open.
    if (!qryPasswords.isOpen())
        return;
    const int n = qryPasswords.recordCount();
    const QVariant name = qryGroups.value("Name");
    // One account reads "1 item in Work" and three read "3 items in Work". No accounts and no
    // groups shows "0 items". No accounts with a null group name leaves the status text as it was.
    if (n == 1)
        window_.SetStatusText(QStringLiteral("1 item in ") + name.toString());
    else if (n >= 2)
        window_.SetStatusText(QStringLiteral("%1 items in ").arg(n) + name.toString());
    else if (qryGroups.recordCount() == 0)
        window_.SetStatusText(QStringLiteral("0 items"));
    else if (!name.isNull())
        window_.SetStatusText(QStringLiteral("0 items in ") + name.toString());
}

} // namespace lw
