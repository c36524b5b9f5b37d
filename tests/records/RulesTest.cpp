// The group, account and report rules, over a real database file and the
// data module, without a window.
#include "records/AccountRules.h"
#include "records/GroupRules.h"
#include "records/ReportChoice.h"
#include "support/DataModuleFixture.h"

using namespace lw;
using lw::test::DataModuleTest;

namespace {

// Reads one field of each row by index, in the dataset's current order, from a const dataset.
QStringList column(const Dataset& q, const char* field)
{
    QStringList out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.valueAt(r, field).toString();
    return out;
}

// Seeds "work" and "home" in Email Accounts and "bank" in Misc Accounts, then opens the queries,
// so each test starts on Email Accounts with three accounts stored.
class Rules : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        addAccounts("Email Accounts", {"work", "home"});
        addAccounts("Misc Accounts", {"bank"});
        openModule();
    }
    // Each call builds a fresh rules object over the fixture's shared queries, messages and clock,
    // so no state is carried in the rules objects between calls.
    GroupRules groups() { return GroupRules(dm, messages); }
    AccountRules accounts() { return AccountRules(dm, messages, clock); }
    // Reads the options row straight from the database, so it shows what was posted and not a
    // pending edit.
    QString remembered() { return db->scalar("SELECT [Group] FROM Options").toString(); }
};

// An empty refusal means the name is expected to be accepted.
struct NameCase {
    const char* typed;
    bool rename; // of the current group, "Email Accounts"
    const char* refusal;
};

class GroupNames : public Rules, public ::testing::WithParamInterface<NameCase> { };

// An accepted name is trimmed, becomes the current group and is posted to the options row. A
// refused name leaves the count and the current group unchanged.
TEST_P(GroupNames, AreRefusedOnlyWhenEmptyOrAnotherGroupsName)
{
    const NameCase& c = GetParam();
    const int before = dm.qryGroups.recordCount();
    const QString refusal = c.rename ? groups().renameCurrentGroup(c.typed) : groups().addGroup(c.typed);
    EXPECT_EQ(refusal, c.refusal);
    if (refusal.isEmpty()) {
        EXPECT_EQ(dm.qryGroups.value("Name").toString(), QString(c.typed).trimmed());
        EXPECT_EQ(remembered(), QString(c.typed).trimmed());
        EXPECT_EQ(dm.qryGroups.recordCount(), before + (c.rename ? 0 : 1));
    } else {
        EXPECT_EQ(dm.qryGroups.recordCount(), before);
        EXPECT_EQ(dm.qryGroups.value("Name").toString(), "Email Accounts");
    }
}

// Blank names are refused, and so is another group's name in any letter case or with surrounding
// spaces. The group's own name in other case is accepted as a rename. Quotes and semicolons are
// stored as plain text.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupNames,
    ::testing::Values(NameCase{"", false, "Please enter a group name!"},
                      NameCase{" \t ", true, "Please enter a group name!"},
                      NameCase{"misc ACCOUNTS", false, "Sorry, there is already a group with that name."},
                      NameCase{"Misc Accounts", true, "Sorry, there is already a group with that name."},
                      NameCase{"  Web Subscriptions ", false, "Sorry, there is already a group with that name."},
                      NameCase{"EMAIL accounts", true, ""}, // its own name in other letter case
                      NameCase{"  Bills  ", false, ""}, NameCase{"O'Neil; DROP TABLE Groups", false, ""}));

// A new group is sorted into name order and starts with no accounts. A renamed group is not
// re-sorted: "Aardvark" stays third, where Misc Accounts stood, and keeps its account.
TEST_F(Rules, ANewGroupTakesItsPlaceInNameOrderAndARenamedOneKeepsItsPlace)
{
    ASSERT_EQ(groups().addGroup("Banking"), "");
    EXPECT_EQ(column(dm.qryGroups, "Name").first(), "Banking");
    EXPECT_TRUE(dm.qryPasswords.isEmpty());
    ASSERT_TRUE(dm.qryGroups.locate("Name", "Misc Accounts"));
    ASSERT_EQ(groups().renameCurrentGroup("Aardvark"), "");
    EXPECT_EQ(column(dm.qryGroups, "Name"),
              (QStringList{"Banking", "Email Accounts", "Aardvark", "Web Discussion Boards", "Web Subscriptions"}));
    EXPECT_EQ(column(dm.qryPasswords, "Description"), QStringList{"bank"});
}

// Declining keeps all four groups. Accepting removes Email Accounts with its two accounts, leaves
// "bank" as the only stored account, moves to Misc Accounts and posts that name to the options
// row.
TEST_F(Rules, DeletingAGroupAsksAndTakesItsAccountsTheOptionsRowFollowsEitherWay)
{
    messages.queueAnswer(false);
    groups().deleteCurrentGroup();
    EXPECT_EQ(dm.qryGroups.recordCount(), 4);
    EXPECT_EQ(remembered(), "Email Accounts");
    EXPECT_EQ(messages.texts(), QStringList{"Are you sure you want to delete the group \"Email Accounts\"?\r\nAll "
                                            "passwords in this group will also be deleted!"});

    messages.queueAnswer(true);
    groups().deleteCurrentGroup();
    EXPECT_EQ(dm.qryGroups.recordCount(), 3);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Passwords").toInt(), 1);
    EXPECT_EQ(dm.qryGroups.value("Name").toString(), "Misc Accounts");
    EXPECT_EQ(remembered(), "Misc Accounts");
    EXPECT_EQ(window.status, "1 item in Misc Accounts");
}

// The description check runs before anything is written, so the refused rename leaves "home" as it
// was. Once all four groups are deleted, adding is refused for want of a group.
TEST_F(Rules, AnAccountNeedsAGroupAndADescription)
{
    EXPECT_EQ(accounts().addAccount("  "), "Please enter a description!");
    EXPECT_EQ(accounts().renameCurrentAccount(""), "Please enter a description!");
    EXPECT_EQ(stored("home", "Description").toString(), "home");
    for (int i = 0; i < 4; ++i) {
        messages.queueAnswer(true);
        groups().deleteCurrentGroup();
    }
    EXPECT_EQ(accounts().addAccount("mail"), "Please enter a group name before entering a password!");
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Passwords").toInt(), 0);
}

// The typed description is trimmed, the new row becomes current in description order, and
// AssignDate takes the clock's day at midnight, dropping 15:42.
TEST_F(Rules, ANewAccountIsAssignedTodayAndBecomesCurrentInDescriptionOrder)
{
    clock.time = QDateTime(QDate(2026, 12, 13), QTime(15, 42));
    ASSERT_EQ(accounts().addAccount(" mail "), "");
    EXPECT_EQ(column(dm.qryPasswords, "Description"), (QStringList{"home", "mail", "work"}));
    EXPECT_EQ(dm.qryPasswords.value("Description").toString(), "mail");
    EXPECT_EQ(stored("mail", "AssignDate").toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
    EXPECT_EQ(window.status, "3 items in Email Accounts");
}

// With WarnBeforeSave on, renaming and transferring post the pending ID edit without asking. The
// transferred account leaves the current list and takes Misc Accounts' GroupID, read here from
// "bank".
TEST_F(Rules, RenamingOrMovingStoresPendingChangesWithoutTheSaveQuestion)
{
    dm.flags().WarnBeforeSave = true;
    ASSERT_TRUE(dm.qryPasswords.locate("Description", "home"));
    dm.qryPasswords.edit();
    dm.qryPasswords.setValue("ID", "me");
    ASSERT_EQ(accounts().renameCurrentAccount("house"), "");
    EXPECT_EQ(stored("house", "ID").toString(), "me");

    dm.qryPasswords.edit();
    dm.qryPasswords.setValue("ID", "me2");
    accounts().transferCurrentAccount(stored("bank", "GroupID").toLongLong());
    EXPECT_EQ(column(dm.qryPasswords, "Description"), QStringList{"work"});
    EXPECT_EQ(stored("house", "ID").toString(), "me2");
    EXPECT_EQ(stored("house", "GroupID"), stored("bank", "GroupID"));
    EXPECT_EQ(window.status, "1 item in Email Accounts");
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A declined question keeps all three accounts. An accepted one removes "work" and updates the
// count in the status.
TEST_F(Rules, DeletingAnAccountAsksFirst)
{
    ASSERT_TRUE(dm.qryPasswords.locate("Description", "work"));
    messages.queueAnswer(false);
    accounts().deleteCurrentAccount();
    EXPECT_EQ(dm.qryPasswords.recordCount(), 2);
    messages.queueAnswer(true);
    accounts().deleteCurrentAccount();
    EXPECT_EQ(column(dm.qryPasswords, "Description"), QStringList{"home"});
    EXPECT_EQ(messages.texts().first(), "Are you sure you want to delete the password account \"work\" ?");
    EXPECT_EQ(window.status, "1 item in Email Accounts");
}

// true fills the report with the current group's accounts and false with every group's, Email
// Accounts' before Misc Accounts'. An empty string means rows were found; otherwise the message
// names the empty group or says no account exists.
TEST_F(Rules, AReportHoldsTheCurrentGroupOrEveryGroupOrSaysThereIsNothing)
{
    EXPECT_EQ(OpenReportRows(dm, true), "");
    EXPECT_EQ(column(dm.qryRptPasswords, "Description"), (QStringList{"home", "work"}));
    EXPECT_EQ(OpenReportRows(dm, false), "");
    EXPECT_EQ(column(dm.qryRptPasswords, "Description"), (QStringList{"home", "work", "bank"}));

    ASSERT_TRUE(dm.qryGroups.locate("Name", "Web Subscriptions"));
    EXPECT_EQ(OpenReportRows(dm, true), "No Accounts to Print in \"Web Subscriptions\" !");
    db->exec("DELETE FROM Passwords;");
    EXPECT_EQ(OpenReportRows(dm, false), "No accounts to print!");
}

} // namespace
