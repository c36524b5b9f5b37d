/*
 * Exercises the record layer through the DataModuleTest fixture. Each test seeds groups and
 * accounts, calls openModule, then moves, edits and posts the group, password, options, expired
 * and find queries, and checks the rows that reached the database with stored() or db scalars. The
 * fake record window keeps the status text, enable flags and drop-down row count the queries push
 * to it. The fake messages hold queued answers, which must be queued before the call that asks the
 * save or delete question. Edit flags are switched between calls, so their place relative to edit
 * and post decides which questions appear.
 */
#include "base/Error.h"
#include "records/QueryTexts.h"
#include "store/SqlError.h"
#include "support/DataModuleFixture.h"

using namespace lw;
using lw::test::DataModuleTest;

namespace {

// Collects the Description of each row in the dataset's current order, so a test can compare the
// whole list at once.
QStringList descriptions(Dataset& q)
{
    QStringList out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.valueAt(r, "Description").toString();
    return out;
}

// Only a non-empty second argument replaces the stored database path. An empty one and a missing
// one both leave the path that was set before.
TEST(DataModuleCreate, AFirstArgumentBecomesTheConfiguredDatabase)
{
    test::TempDir dir;
    AliasStore alias(dir.path());
    test::FakeMessages messages;
    test::FakeRecordWindow window;
    EditFlags flags;
    TDM dm(alias, messages, window, flags);
    alias.SetDatabasePath("/data/old.pdb");
    dm.DMCreate({"lockwell", ""});
    dm.DMCreate({"lockwell"});
    EXPECT_EQ(alias.GetDatabasePath(), "/data/old.pdb");
    dm.DMCreate({"lockwell", "/data/new.pdb"});
    EXPECT_EQ(alias.GetDatabasePath(), "/data/new.pdb");
}

TEST_F(DataModuleTest, OpensOnTheRememberedGroupAndTheAccountListFollowsTheGroup)
{
    // Accounts are added before openModule so they already exist when the queries first run.
    addAccounts("Email Accounts", {"work", "Home", "archive"});
    addAccounts("Misc Accounts", {"bank"});
    openModule();
    EXPECT_EQ(dm.qryGroups.value("Name").toString(), "Email Accounts");
    // The list comes back in description order regardless of letter case: archive, Home, work,
    // although they were added as work, Home, archive.
    EXPECT_EQ(descriptions(dm.qryPasswords), (QStringList{"archive", "Home", "work"}));
    EXPECT_EQ(window.status, "3 items in Email Accounts");

    ASSERT_TRUE(dm.qryGroups.locate("Name", "Misc Accounts"));
    EXPECT_EQ(descriptions(dm.qryPasswords), QStringList{"bank"});
    EXPECT_EQ(window.status, "1 item in Misc Accounts");
    // Web Subscriptions exists in the seeded groups but has no accounts. Moving onto it empties
    // the list, gives a zero count and turns off both the controls and save.
    ASSERT_TRUE(dm.qryGroups.locate("Name", "Web Subscriptions"));
    EXPECT_TRUE(dm.qryPasswords.isEmpty());
    EXPECT_EQ(window.status, "0 items in Web Subscriptions");
    EXPECT_FALSE(window.controlsEnabled);
    EXPECT_FALSE(window.saveEnabled);
}

TEST_F(DataModuleTest, ANewAccountJoinsTheCurrentGroupAndGetsItsNumberOnPost)
{
    addAccounts("Misc Accounts", {"first"});
    openModule();
    dm.ChooseGroup("Misc Accounts");
    // append fills GroupID from the chosen group, 3 here, before anything is posted.
    dm.qryPasswords.append();
    EXPECT_EQ(dm.qryPasswords.value("GroupID").toInt(), 3);
    EXPECT_FALSE(window.controlsEnabled) << "no description yet";
    dm.qryPasswords.setValue("Description", "second");
    dm.qryPasswords.post();
    // The number is assigned on post. It is 2 because the seeded "first" account already holds 1.
    EXPECT_EQ(dm.qryPasswords.value("PasswordID").toInt(), 2);
    EXPECT_EQ(stored("second", "GroupID").toInt(), 3);
    EXPECT_TRUE(window.controlsEnabled);
}

// One answer to the save question: the URL the database should then hold for "a", the description
// the cursor should stand on, and whether the edit is still open.
struct SaveCase {
    SaveAnswer answer;
    const char* storedUrl;
    const char* currentAfter;
    bool stillEditing;
};

class SaveQuestion : public DataModuleTest, public ::testing::WithParamInterface<SaveCase> { };

TEST_P(SaveQuestion, AnswersDecideWhatIsStoredAndWhetherTheMoveHappens)
{
    const SaveCase& c = GetParam();
    addAccounts("Email Accounts", {"a", "b"});
    openModule();
    flags.WarnBeforeSave = true;
    dm.qryPasswords.edit();
    dm.qryPasswords.setValue("URL", "https://example.org");
    EXPECT_TRUE(window.saveEnabled);
    messages.queueSave(c.answer);
    // Only Cancel is expected to throw. The other answers let next() return normally.
    try {
        dm.qryPasswords.next();
    } catch (const SilentAbort&) {
        EXPECT_EQ(c.answer, SaveAnswer::Cancel);
    }
    EXPECT_EQ(messages.texts(), QStringList{"Save Changes to this account?"});
    EXPECT_EQ(stored("a", "URL").toString(), QString(c.storedUrl));
    EXPECT_EQ(dm.qryPasswords.value("Description").toString(), c.currentAfter);
    EXPECT_EQ(dm.qryPasswords.isEditing(), c.stillEditing);
    if (c.stillEditing) {
        EXPECT_EQ(dm.qryPasswords.value("URL").toString(), "https://example.org");
    }
}

// Cancel is the only case that keeps the unsaved URL, in the open edit rather than in the
// database.
INSTANTIATE_TEST_SUITE_P(Answers, SaveQuestion,
                         ::testing::Values(SaveCase{SaveAnswer::Yes, "https://example.org", "b", false},
                                           SaveCase{SaveAnswer::No, "", "b", false},
                                           SaveCase{SaveAnswer::Cancel, "", "a", true}));

// Changing the group also asks before leaving a pending account edit. Cancel throws, leaves the
// group where it was and keeps the typed ID.
TEST_F(DataModuleTest, CancelInTheSaveQuestionStopsAGroupChange)
{
    addAccounts("Email Accounts", {"a"});
    openModule();
    flags.WarnBeforeSave = true;
    dm.qryPasswords.edit();
    dm.qryPasswords.setValue("ID", "me");
    messages.queueSave(SaveAnswer::Cancel);
    EXPECT_THROW(dm.qryGroups.locate("Name", "Misc Accounts"), SilentAbort);
    EXPECT_EQ(dm.qryGroups.value("Name").toString(), "Email Accounts");
    EXPECT_EQ(dm.qryPasswords.value("ID").toString(), "me");
}

// Neither post below raises a message box: not the post of a new row with only WarnBeforeSave set,
// and not the post of an edit with SuppressSaveWarning also set.
TEST_F(DataModuleTest, StoresTheProgramMakesItselfNeverAsk)
{
    addAccounts("Email Accounts", {"a"});
    openModule();
    flags.WarnBeforeSave = true;
    dm.qryPasswords.append();
    dm.qryPasswords.setValue("Description", "new one");
    dm.qryPasswords.post();
    flags.SuppressSaveWarning = true;
    dm.qryPasswords.edit();
    dm.qryPasswords.setValue("Password", "pw");
    dm.qryPasswords.post();
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(stored("new one", "Password").toString(), "pw");
}

// The 17:45:12 time is cut to midnight both in the stored text and in the value read back.
// AssignDate, never set, stays NULL rather than becoming a zero date.
TEST_F(DataModuleTest, DatesLoseTheirTimeOfDayAndNullDatesStayNull)
{
    addAccounts("Email Accounts", {"a"});
    openModule();
    dm.qryPasswords.edit();
    dm.qryPasswords.setValue("ExpireDate", QDateTime(QDate(2027, 2, 28), QTime(17, 45, 12)));
    dm.qryPasswords.post();
    EXPECT_EQ(stored("a", "ExpireDate").toString(), "2027-02-28 00:00:00");
    EXPECT_TRUE(stored("a", "AssignDate").isNull());
    EXPECT_EQ(dm.qryPasswords.value("ExpireDate").toDateTime(), QDateTime(QDate(2027, 2, 28), QTime(0, 0)));
}

// The drop-down shows as many rows as there are groups, clamped to 1..10. Four seeded groups give
// 4, none gives 1, and eleven give 10. With no groups the status loses its "in <group>" part.
TEST_F(DataModuleTest, TheDropDownShowsOneToTenRows)
{
    openModule();
    EXPECT_EQ(window.dropDownRows, 4);
    db->exec("DELETE FROM Groups;");
    dm.qryGroups.refresh();
    EXPECT_EQ(window.dropDownRows, 1);
    EXPECT_EQ(window.status, "0 items");
    for (int i = 0; i < 11; ++i)
        db->exec(QStringLiteral("INSERT INTO Groups (Name) VALUES ('g%1');").arg(i));
    dm.qryGroups.refresh();
    EXPECT_EQ(window.dropDownRows, 10);
}

TEST_F(DataModuleTest, TwelveAccountsCountInThePlural)
{
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("acct %1").arg(i);
    addAccounts("Email Accounts", many);
    openModule();
    EXPECT_EQ(window.status, "12 items in Email Accounts");
}

// ChooseGroup matches the name without regard to case and leaves qryGroups on the stored spelling.
// An unknown name changes nothing. The options row stays in Edit until SavePendingEdits posts it.
TEST_F(DataModuleTest, TheOptionsRowDrivesTheCurrentGroup)
{
    openModule();
    dm.ChooseGroup("web discussion BOARDS");
    EXPECT_EQ(dm.qryGroups.value("Name").toString(), "Web Discussion Boards");
    EXPECT_EQ(dm.qryOptions.state(), Dataset::State::Edit);
    dm.ChooseGroup("No Such Group");
    EXPECT_EQ(dm.qryGroups.value("Name").toString(), "Web Discussion Boards");
    dm.ChooseGroup("Misc Accounts");
    dm.SavePendingEdits();
    EXPECT_EQ(db->scalar("select [Group] from Options").toString(), "Misc Accounts");
    EXPECT_EQ(dm.qryOptions.state(), Dataset::State::Browse);
}

// With no remembered group, the group list stays on its first row by name.
TEST_F(DataModuleTest, ANullCurrentGroupLeavesTheListWhereItIs)
{
    db->exec("UPDATE Options SET [Group] = NULL;");
    openModule();
    EXPECT_EQ(dm.qryGroups.value("Name").toString(), "Email Accounts"); // first by name
}

// SavePendingEdits posts an edit of an existing row. A new row that was never posted is dropped,
// so after CloseQueries no stored row carries its description.
TEST_F(DataModuleTest, PendingEditsAreStoredButAnUnsavedNewAccountIsNot)
{
    addAccounts("Email Accounts", {"a"});
    openModule();
    dm.qryPasswords.edit();
    dm.qryPasswords.setValue("Notes", "remember");
    dm.SavePendingEdits();
    EXPECT_EQ(stored("a", "Notes").toString(), "remember");
    dm.qryPasswords.append();
    dm.qryPasswords.setValue("Description", "never stored");
    dm.SavePendingEdits();
    dm.CloseQueries();
    EXPECT_TRUE(stored("never stored", "GroupID").isNull());
}

// Posting an edit leaves columns that were not set untouched. Field names given to value() are
// matched without regard to case.
TEST_F(DataModuleTest, ColumnsTheProgramNeverTouchesKeepTheirValues)
{
    addAccounts("Email Accounts", {"a"});
    db->exec("UPDATE Passwords SET KeySequence = 'tab tab enter', ShowAccount = 1;");
    openModule();
    dm.qryPasswords.edit();
    dm.qryPasswords.setValue("ID", "someone");
    dm.qryPasswords.post();
    EXPECT_EQ(stored("a", "KeySequence").toString(), "tab tab enter");
    EXPECT_EQ(stored("a", "ShowAccount").toInt(), 1);
    EXPECT_EQ(dm.qryPasswords.value("showaccount").toBool(), true);
}

// The clock stands between the expiry of "old" and that of "new". "old" and "older" are due even
// though they sit in different groups, the earlier expiry comes first, and the query refuses edit.
TEST_F(DataModuleTest, TheExpiredListHoldsAccountsDueByTheClock)
{
    addAccounts("Email Accounts", {"old", "new"});
    addAccounts("Misc Accounts", {"older"});
    db->exec("UPDATE Passwords SET ExpireDate = '2026-12-01 00:00:00' WHERE Description = 'old';"
             "UPDATE Passwords SET ExpireDate = '2027-01-01 00:00:00' WHERE Description = 'new';"
             "UPDATE Passwords SET ExpireDate = '2025-06-30 00:00:00' WHERE Description = 'older';");
    openModule();
    clock.time = QDateTime(QDate(2026, 12, 11), QTime(8, 0));
    dm.qryExpired.open();
    EXPECT_EQ(descriptions(dm.qryExpired), (QStringList{"older", "old"}));
    EXPECT_EQ(DateText(dm.qryExpired.value("ExpireDate")), "06/30/2025");
    EXPECT_THROW(dm.qryExpired.edit(), Error);
}

// where picks which fields the text is matched against. The cases show 0 reaching group names and
// notes as well as descriptions, 1 group names, 2 descriptions and 6 notes.
struct FindCase {
    int where;
    const char* text;
    QStringList found;
};

class Find : public DataModuleTest, public ::testing::WithParamInterface<FindCase> { };

// The accounts cover quotes, digits in descriptions and notes, and the SQL pattern characters ' %
// _ [ so that each case can show a literal match.
TEST_P(Find, BindsTheTypedTextAndKeepsItsWildcards)
{
    addAccounts("Email Accounts", {"Mail \"quoted\" box", "plain"});
    addAccounts("Misc Accounts", {"Locker 42"});
    addAccounts("Web Subscriptions", {"it's", "half% off", "snake_case", "[box"});
    db->exec("UPDATE Passwords SET Notes = 'pin 1234' WHERE Description = 'plain';");
    openModule();
    const FindCase& c = GetParam();
    dm.RunFind(c.where, c.text);
    QStringList found = descriptions(dm.qryFind);
    // Sorted because the order of the find results is not what these cases check.
    found.sort();
    EXPECT_EQ(found, c.found);
}

// Text shaped to change the query matches nothing, since it is bound as a value. * and # still
// work as wildcards ("lock*2"; "##" finds the two rows holding digits). ' % _ [ match only
// themselves.
INSTANTIATE_TEST_SUITE_P(Texts, Find,
                         ::testing::Values(FindCase{0, "\"quoted\"", {"Mail \"quoted\" box"}},
                                           FindCase{0, "\") OR 1=1 OR (\"", {}}, FindCase{0, "misc", {"Locker 42"}},
                                           FindCase{0, "##", {"Locker 42", "plain"}},
                                           FindCase{1, "EMAIL", {"Mail \"quoted\" box", "plain"}},
                                           FindCase{2, "lock*2", {"Locker 42"}}, FindCase{6, "pin", {"plain"}},
                                           FindCase{4, "x", {}},
                                           // Pasted characters the typing filter would have kept out.
                                           FindCase{2, "'", {"it's"}}, FindCase{2, "%", {"half% off"}},
                                           FindCase{2, "_", {"snake_case"}}, FindCase{2, "[", {"[box"}}));

// An unknown field in locate and a 51-character group name both throw Error, and the rejected name
// leaves the old value in place. Opening over a missing table throws SqlError and leaves the query
// closed.
TEST_F(DataModuleTest, BadRequestsFailClearlyAndWriteNothing)
{
    addAccounts("Email Accounts", {"a"});
    openModule();
    EXPECT_THROW(dm.qryPasswords.locate("NoSuchField", 1), Error);
    dm.qryGroups.edit();
    EXPECT_THROW(dm.qryGroups.setValue("Name", QString(51, u'g')), Error);
    EXPECT_EQ(dm.qryGroups.value("Name").toString(), "Email Accounts");
    dm.qryGroups.cancel();

    dm.CloseQueries();
    db->exec("ALTER TABLE Groups RENAME TO Renamed;");
    // The closed query is attached to the connection again so that open() reaches the renamed
    // database rather than failing first for want of a connection.
    dm.qryGroups.setConnection(db.get());
    try {
        dm.qryGroups.open();
        FAIL() << "opened a query over a missing table";
    } catch (const SqlError& e) {
        EXPECT_TRUE(e.message().contains("no such table")) << e.what();
    }
    EXPECT_FALSE(dm.qryGroups.isOpen());
}

// The account page limits typing to 100 characters; a longer stored value (an
// import's) stays whole through edits of the account, and one set whole is stored.
TEST_F(DataModuleTest, AccountValuesLongerThanTheTypingLimitStayWhole)
{
    const QString password(150, u'p'), url = "https://example.org/" + QString(100, u'u');
    addAccounts("Email Accounts", {"a"});
    // The longer values are written straight through a prepared statement, past the account page's
    // typing limit.
    Statement longer = db->prepare("UPDATE Passwords SET Password = ?1, URL = ?2;");
    longer.bindAt(1, password);
    longer.bindAt(2, url);
    longer.step();
    openModule();
    EXPECT_EQ(dm.qryPasswords.value("Password").toString(), password);

    dm.qryPasswords.edit();
    dm.qryPasswords.setValue("Notes", "changed");
    dm.qryPasswords.post();
    EXPECT_EQ(stored("a", "Password").toString(), password);
    EXPECT_EQ(stored("a", "URL").toString(), url);

    // Values over 100 characters set through setValue are stored whole, and so is a long
    // description, which stored() then finds.
    const QString id(130, u'i'), description = QString(120, u'd');
    dm.qryPasswords.edit();
    dm.qryPasswords.setValue("ID", id);
    dm.qryPasswords.setValue("Description", description);
    dm.qryPasswords.post();
    EXPECT_EQ(stored(description, "ID").toString(), id);
    EXPECT_EQ(stored(description, "Password").toString(), password);
}

// An emptied Description is stored as NULL, while an emptied ID is stored as an empty string.
TEST_F(DataModuleTest, AnEmptiedDescriptionIsStoredAsNull)
{
    addAccounts("Email Accounts", {"a"});
    openModule();
    dm.qryPasswords.edit();
    dm.qryPasswords.setValue("Description", "");
    dm.qryPasswords.setValue("ID", "");
    dm.qryPasswords.post();
    EXPECT_TRUE(db->scalar("select Description from Passwords").isNull());
    EXPECT_EQ(db->scalar("select ID from Passwords").toString(), "");
    EXPECT_FALSE(db->scalar("select ID from Passwords").isNull());
}

} // namespace

namespace {

// Renaming the current group and pointing the options row at it in other letter case do not reload
// the account list. Choosing a different group reloads it exactly once.
TEST_F(DataModuleTest, TheAccountListRunsAgainOnlyWhenTheGroupChanges)
{
    addAccounts("Email Accounts", {"work"});
    addAccounts("Misc Accounts", {"bank"});
    openModule();
    int runs = 0;
    // Counts until the end of the test (the module's close runs it too).
    const QObject counting;
    // The connection lives as long as counting, which is destroyed at the end of the test, so
    // reloads caused by the module's close are counted as well.
    QObject::connect(&dm.qryPasswords, &Dataset::aboutToReload, &counting, [&runs] { ++runs; });

    dm.qryGroups.edit(); // a renamed group keeps its accounts
    dm.qryGroups.setValue("Name", "Mail");
    dm.qryGroups.post();
    dm.qryGroups.refresh();
    dm.qryOptions.edit(); // the options row names the group it already stands on
    dm.qryOptions.setValue("Group", "mail");
    dm.qryOptions.post();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(descriptions(dm.qryPasswords), QStringList{"work"});

    dm.ChooseGroup("Misc Accounts");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(descriptions(dm.qryPasswords), QStringList{"bank"});
}

// Cancelling the save question during ChooseGroup throws SilentAbort and leaves the group, the
// options row's Group, the account list and the open edit as they were.
TEST_F(DataModuleTest, ACancelledGroupChoiceLeavesGroupListAndOptionsRowAsTheyWere)
{
    addAccounts("Email Accounts", {"work"});
    openModule();
    flags.WarnBeforeSave = true;
    dm.qryPasswords.edit();
    dm.qryPasswords.setValue("ID", "someone");
    messages.queueSave(SaveAnswer::Cancel);

    EXPECT_THROW(dm.ChooseGroup("Misc Accounts"), SilentAbort);
    EXPECT_EQ(dm.qryGroups.value("Name").toString(), "Email Accounts");
    EXPECT_EQ(dm.qryOptions.value("Group").toString(), "Email Accounts");
    EXPECT_EQ(descriptions(dm.qryPasswords), QStringList{"work"});
    EXPECT_EQ(dm.qryPasswords.value("ID").toString(), "someone");
    EXPECT_TRUE(dm.qryPasswords.isEditing());
    // The edit kept open by Cancel is dropped before the fixture tears down.
    dm.qryPasswords.cancel();
}

} // namespace
