/*
 * Drives the main window's account commands against a real database made by createDatabase: add,
 * edit description, delete, transfer, type-ahead selection, the save question and the grid's popup
 * menu. Dialogs are handled by ModalDriver steps, which are queued before the call that opens them
 * because that call blocks until a step closes the dialog. Questions get their answers queued on
 * messages in advance. Each test checks results in several places: the account dataset of the
 * current group, the rows stored in the database (read through scalar), the grid's current row,
 * the status bar, and which boxes appeared.
 */
#include "MainWindowFixture.h"

#include "store/Connection.h"
#include "store/Statement.h"
#include "ui/dialogs/TfrmEditDescription.h"
#include "ui/dialogs/TfrmEditGroup.h"
#include "ui/main/MainControls.h"
#include "ui/widgets/NameEdit.h"
#include "ui/widgets/PictureButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace lw;
using lw::test::MainWindowTest;

namespace {

class AccountCommandsTest : public MainWindowTest {
protected:
    // The data module's account dataset. It lists the accounts of the group chosen in cboGroup, as
    // the transfer test shows when it switches groups.
    Dataset& accounts() { return main->DM().qryPasswords; }
    QString current() { return accounts().value("Description").toString(); }
    QStringList listed()
    {
        QStringList out;
        for (int r = 0; r < accounts().recordCount(); ++r)
            out << accounts().valueAt(r, "Description").toString();
        return out;
    }
    // Reads the database through the session connection, not through the dataset, so it shows what
    // was actually stored.
    QVariant scalar(const QString& sql) { return main->session().connection().scalar(sql); }

    // Passwords > Add with the description typed and OK pressed.
    void add(const QString& keys)
    {
        // The step only types and clicks OK. A description the dialog refuses is dealt with in the
        // next lines.
        modal.then<TfrmEditDescription>([keys](TfrmEditDescription& d) {
            QTest::keyClicks(d.txtDescription, keys);
            d.cmdOK->click();
            if (d.isVisible()) // refused: the test fails on what it finds instead of waiting here
                d.reject();
        });
        main->mnuPasswordsAddClick();
    }
    // An ASSERT inside a helper ends only this helper. The test goes on after recording the fatal
    // failure.
    void select(const QString& description) { ASSERT_TRUE(accounts().locate("Description", description)); }
    // Opens the grid's popup menu as a right click does, and closes it again.
    void openPopup()
    {
        // Showing the menu is what brings its items and the Transfer submenu up to date, as the
        // popup test checks. Hiding it at once keeps it from staying open.
        main->ui().PopupMenuGrid->popup(main->mapToGlobal(QPoint(20, 20)));
        main->ui().PopupMenuGrid->hide();
    }
    // Looks the action up by object name. It returns null when there is none, which the popup test
    // asserts against.
    QAction* popupItem(const char* name) { return main->ui().PopupMenuGrid->findChild<QAction*>(name); }
};

TEST_F(AccountCommandsTest, AddingToAGroupOfTwoMakesTheNewAccountCurrentDatedTodayWithTheFocusInID)
{
    createDatabase("x.pdb", "secret1");
    // Typed in lower case. With the settings as they stand, the descriptions are stored
    // capitalized: "club" becomes "Club".
    add("club");
    add("bank");
    QString caption, startText;
    modal.then<TfrmEditDescription>([&](TfrmEditDescription& d) {
        caption = d.windowTitle();
        startText = d.txtDescription->text();
        QTest::keyClicks(d.txtDescription, "bills");
        // Return in the edit accepts the dialog as OK does.
        QTest::keyClick(d.txtDescription, Qt::Key_Return);
    });
    main->ui().cmdAdd->click();

    auto& u = main->ui();
    EXPECT_EQ(caption, " New Password - Add Description");
    EXPECT_EQ(startText, "");
    // The list is sorted by description, so the new "Bills" lands between the two others, at row
    // 1.
    EXPECT_EQ(listed(), (QStringList{"Bank", "Bills", "Club"}));
    EXPECT_EQ(current(), "Bills");
    EXPECT_EQ(u.GridDescription->currentIndex().row(), 1);
    // AssignDate is the fake clock's day with the time of day cut to midnight.
    EXPECT_EQ(accounts().value("AssignDate").toDateTime(), QDateTime(QDate(2026, 12, 11), QTime(0, 0)));
    for (const char* empty : {"ID", "Password", "URL", "Notes", "ExpireDate"})
        EXPECT_TRUE(accounts().isNull(empty)) << empty;
    EXPECT_EQ(accounts().value("GroupID"), main->DM().qryGroups.value("GroupID"));
    EXPECT_EQ(scalar("select AssignDate from passwords where Description = 'Bills'").toString(), "2026-12-11 00:00:00");
    EXPECT_EQ(u.SB->text(), "3 items in Email Accounts");
    EXPECT_TRUE(u.txtID->isEnabled());
    // After adding, the focus goes to the ID edit, ready for the account's details.
    EXPECT_EQ(main->focusWidget(), u.txtID);
    // Adding shows no box at all.
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(AccountCommandsTest, TwoAccountsMayShareADescriptionAndABlankOneIsRefused)
{
    createDatabase("x.pdb", "secret1");
    add("bank");
    bool stillOpen = false;
    QString textAfter;
    modal.then<TfrmEditDescription>([&](TfrmEditDescription& d) {
        // A blank description of two spaces is refused. The dialog stays open and keeps the text
        // as typed.
        QTest::keyClicks(d.txtDescription, "  ");
        d.cmdOK->click();
        stillOpen = d.isVisible();
        textAfter = d.txtDescription->text();
        // Typed after the two spaces, so the edit now holds "  bank". It is stored trimmed and
        // capitalized, next to the existing Bank.
        QTest::keyClicks(d.txtDescription, "bank");
        d.cmdOK->click();
    });
    main->mnuPasswordsAddClick();
    // The refusal is a plain message, not a question, so it needs no queued answer.
    EXPECT_EQ(messages.texts(), QStringList{"Please enter a description!"});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(textAfter, "  ");
    EXPECT_EQ(listed(), (QStringList{"Bank", "Bank"})); // stored trimmed
    EXPECT_EQ(main->ui().SB->text(), "2 items in Email Accounts");
}

// The database counts a character outside the Basic Multilingual Plane as one,
// the edit as two: such names fit their columns (100 and 50) but not the edits.
QString longName(int keys)
{
    QString name = QStringLiteral("a");
    for (int i = 0; i < keys; ++i)
        name += QString::fromUcs4(U"\U0001F511");
    return name;
}

TEST_F(AccountCommandsTest, TheNameDialogsKeepALongStoredNameWholeUnlessTheUserDeletes)
{
    createDatabase("x.pdb", "secret1");
    add("bank");
    // The description, 61 characters, fits its column of 100, and the group, 41 characters, fits
    // its column of 50.
    const QString description = longName(60), group = longName(40);
    // The names are written past the datasets so that no edit can shorten them. The refreshes
    // below make the datasets show them. This UPDATE has no WHERE because the database holds only
    // one account.
    Statement rename = main->session().connection().prepare("UPDATE Passwords SET Description = ?1;");
    rename.bindAt(1, description);
    rename.step();
    Statement regroup =
        main->session().connection().prepare("UPDATE Groups SET Name = ?1 WHERE Name = 'Misc Accounts';");
    regroup.bindAt(1, group);
    regroup.step();
    main->DM().qryGroups.refresh();
    main->DM().qryPasswords.refresh();

    QString shown;
    // Home then Delete removes only the leading "a". Storing the rest whole proves the dialog did
    // not cut the name to its edit's length.
    const auto deleteFirst = [&shown](QLineEdit* edit, QPushButton* ok) {
        shown = edit->text();
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        ok->click();
    };
    modal.then<TfrmEditDescription>([&](TfrmEditDescription& d) { deleteFirst(d.txtDescription, d.cmdOK); });
    main->mnuPasswordsEditDescriptionClick();
    EXPECT_EQ(shown, description);
    EXPECT_EQ(scalar("SELECT Description FROM Passwords").toString(), description.mid(1));

    // The long group must be the current one for Groups > Edit to open on it.
    ASSERT_TRUE(main->DM().qryGroups.locate("Name", group));
    modal.then<TfrmEditGroup>([&](TfrmEditGroup& d) { deleteFirst(d.txtGroup, d.cmdOK); });
    main->mnuGroupsEditClick();
    EXPECT_EQ(shown, group);
    EXPECT_EQ(scalar("SELECT count(*) FROM Groups WHERE Name = '" + group.mid(1) + "'").toInt(), 1);
}

TEST_F(AccountCommandsTest, AddingWithoutAGroupAsksForAGroupFirst)
{
    createDatabase("x.pdb", "secret1", false);
    QString caption;
    // A group is asked for instead of a description. Cancelling it means no account can be added.
    modal.then<TfrmEditGroup>([&](TfrmEditGroup& d) {
        caption = d.windowTitle();
        d.cmdCancel->click();
    });
    {
        // This step must never run. stepsLeft() still being 1 proves no description dialog opened,
        // and the step is withdrawn when the driver leaves scope.
        test::ModalDriver never;
        never.then<TfrmEditDescription>([](TfrmEditDescription& d) { d.reject(); });
        main->mnuPasswordsAddClick();
        QApplication::processEvents();
        EXPECT_EQ(never.stepsLeft(), 1);
    }
    EXPECT_EQ(messages.texts(), QStringList{"Please enter a group name before entering a password!"});
    EXPECT_EQ(caption, " New Group");
    EXPECT_EQ(scalar("select count(*) from passwords").toInt(), 0);
    EXPECT_EQ(main->ui().SB->text(), "0 items");
}

TEST_F(AccountCommandsTest, EditingTheDescriptionStoresPendingChangesWithoutTheSaveQuestion)
{
    createDatabase("x.pdb", "secret1");
    add("bank");
    add("club");
    // With the warning on, a normal post of the pending note would ask the save question. The test
    // checks that editing the description does not ask.
    main->flags().WarnBeforeSave = true;
    select("Bank");
    auto& u = main->ui();
    // Inserting text puts the account dataset into Edit without key clicks.
    u.MemoNotes->insertPlainText("pin 1234"); // as a paste does
    ASSERT_EQ(accounts().state(), Dataset::State::Edit);

    QString caption, startText;
    bool selectionMarked = false;
    modal.then<TfrmEditDescription>([&](TfrmEditDescription& d) {
        caption = d.windowTitle();
        startText = d.txtDescription->text();
        // While the dialog has the focus, the grid's inactive highlight matches the active one, so
        // the selected account stays marked.
        const QPalette p = u.GridDescription->palette();
        selectionMarked =
            p.color(QPalette::Inactive, QPalette::Highlight) == p.color(QPalette::Active, QPalette::Highlight);
        d.txtDescription->selectAll();
        QTest::keyClicks(d.txtDescription, "savings bank");
        // The keypad Enter key accepts the dialog as Return does.
        QTest::keyClick(d.txtDescription, Qt::Key_Enter);
    });
    u.cmdEdit->click();

    EXPECT_EQ(caption, " Edit Description");
    EXPECT_EQ(startText, "Bank");
    EXPECT_TRUE(selectionMarked);
    EXPECT_TRUE(messages.boxes.empty()); // an unexpected save question would fail here
    EXPECT_EQ(accounts().state(), Dataset::State::Browse);
    EXPECT_EQ(current(), "Savings Bank");
    EXPECT_EQ(listed(), (QStringList{"Savings Bank", "Club"})); // keeps its place until the list runs again
    // The pending note is stored together with the new description.
    EXPECT_EQ(scalar("select Notes from passwords where Description = 'Savings Bank'").toString(), "pin 1234");
    EXPECT_FALSE(main->flags().SuppressSaveWarning);
    EXPECT_EQ(u.GridDescription->palette(), QPalette(main->ui().GridDescription->palette()));
}

TEST_F(AccountCommandsTest, CancelAndEscapeLeaveTheDescription)
{
    createDatabase("x.pdb", "secret1");
    add("bank");
    modal.then<TfrmEditDescription>([](TfrmEditDescription& d) {
        QTest::keyClicks(d.txtDescription, "x");
        // Escape closes the dialog as Cancel does. Neither stores the "x" or "y".
        QTest::keyClick(d.txtDescription, Qt::Key_Escape);
    });
    main->mnuPasswordsEditDescriptionClick();
    modal.then<TfrmEditDescription>([](TfrmEditDescription& d) {
        QTest::keyClicks(d.txtDescription, "y");
        d.cmdCancel->click();
    });
    main->mnuPasswordsEditDescriptionClick();
    EXPECT_EQ(listed(), QStringList{"Bank"});
    EXPECT_EQ(accounts().state(), Dataset::State::Browse);
}

TEST_F(AccountCommandsTest, DeletingAsksFirstAndTheLastAccountLeavesAnEmptyGroup)
{
    createDatabase("x.pdb", "secret1");
    add("bank");
    auto& u = main->ui();
    // The first delete is answered No, so the account stays.
    messages.queueAnswer(false);
    u.GridDescription->setFocus();
    // The Delete key in the grid runs the delete command.
    QTest::keyClick(u.GridDescription, Qt::Key_Delete);
    EXPECT_EQ(messages.texts(), QStringList{"Are you sure you want to delete the password account \"Bank\" ?"});
    EXPECT_EQ(listed(), QStringList{"Bank"});
    EXPECT_EQ(u.SB->text(), "1 item in Email Accounts");

    messages.queueAnswer(true);
    u.cmdDelete->click();
    EXPECT_EQ(listed(), QStringList{});
    EXPECT_EQ(scalar("select count(*) from passwords").toInt(), 0);
    EXPECT_EQ(u.SB->text(), "0 items in Email Accounts");
    // With no account left, the edits for its details are disabled.
    EXPECT_FALSE(u.txtID->isEnabled());
    EXPECT_FALSE(u.MemoNotes->isEnabled());

    // Nothing left to delete or edit: no question, no dialog.
    test::ModalDriver never;
    never.then<TfrmEditDescription>([](TfrmEditDescription& d) { d.reject(); });
    // Both commands do nothing now. The boxes stay the two delete questions from above.
    main->mnuPasswordsDeleteClick();
    main->mnuPasswordsEditDescriptionClick();
    QApplication::processEvents();
    EXPECT_EQ(never.stepsLeft(), 1);
    EXPECT_EQ(messages.boxes.size(), 2u);
}

TEST_F(AccountCommandsTest, DeletingTheMiddleAccountMakesTheNextOneCurrent)
{
    createDatabase("x.pdb", "secret1");
    for (const char* d : {"alpha", "beta", "gamma"})
        add(d);
    select("Beta");
    messages.queueAnswer(true);
    // After Beta is removed, the account that followed it becomes current, at row 1.
    main->mnuPasswordsDeleteClick();
    EXPECT_EQ(listed(), (QStringList{"Alpha", "Gamma"}));
    EXPECT_EQ(current(), "Gamma");
    EXPECT_EQ(main->ui().GridDescription->currentIndex().row(), 1);
    EXPECT_EQ(main->ui().SB->text(), "2 items in Email Accounts");
}

TEST_F(AccountCommandsTest, EnterInTheGridEditsTheDescription)
{
    createDatabase("x.pdb", "secret1");
    add("bank");
    QString caption;
    modal.then<TfrmEditDescription>([&](TfrmEditDescription& d) {
        caption = d.windowTitle();
        d.reject();
    });
    main->ui().GridDescription->setFocus();
    // Return in the grid opens the description dialog. It is rejected here, so nothing changes.
    QTest::keyClick(main->ui().GridDescription, Qt::Key_Return);
    EXPECT_EQ(caption, " Edit Description");
}

TEST_F(AccountCommandsTest, TypingACharacterSelectsTheFirstDescriptionStartingWithIt)
{
    // With autocase off, "bills" keeps its lower case. The list still sorts without regard to
    // case: Bank, bills, Club.
    settings.writeBool("Options", "autocase", false);
    createDatabase("x.pdb", "secret1");
    for (const char* d : {"Club", "bills", "Bank"})
        add(d);
    ASSERT_EQ(listed(), (QStringList{"Bank", "bills", "Club"}));
    QListView* grid = main->ui().GridDescription;
    grid->setFocus();
    struct Step {
        char key;
        const char* current;
    };
    // "i" right after "b" must not join it into "bi": each character is a search of its own.
    for (const Step& s : {Step{'b', "Bank"}, Step{'B', "Bank"}, Step{'c', "Club"}, Step{'x', "Club"}, Step{'b', "Bank"},
                          Step{'i', "Bank"}, Step{'C', "Club"}}) {
        // Case is ignored in the search: 'B' finds Bank. 'x' matches no description and leaves
        // Club current.
        QTest::keyClick(grid, s.key);
        EXPECT_EQ(current(), s.current) << "after " << s.key;
        // The grid's current row follows the dataset's current row after each key.
        EXPECT_EQ(grid->currentIndex().row(), accounts().currentRow()) << "after " << s.key;
    }
}

// One row of the table below. storedURL is Bank's URL as read back from the database; a NULL URL
// reads as the empty string through toString.
struct SaveCase {
    const char* name;
    bool fromGrid; // moving down in the grid, or the save button
    SaveAnswer answer;
    const char* currentAfter;
    QString storedURL;
    Dataset::State stateAfter;
};

// Lets googletest print a case by its name in failure messages.
void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveQuestionTest : public AccountCommandsTest, public ::testing::WithParamInterface<SaveCase> { };

TEST_P(SaveQuestionTest, TheAnswerDecidesWhatIsStoredAndWhereTheListStands)
{
    const SaveCase& c = GetParam();
    createDatabase("x.pdb", "secret1");
    add("bank");
    add("club");
    select("Bank");
    main->flags().WarnBeforeSave = true;
    auto& u = main->ui();
    QTest::keyClicks(u.txtURL, "x.org");
    ASSERT_EQ(accounts().state(), Dataset::State::Edit);
    ASSERT_TRUE(u.cmdSaveMemo->isEnabled());

    // The save question is answered in advance by this case's answer.
    messages.queueSave(c.answer);
    if (c.fromGrid) {
        u.GridDescription->setFocus();
        // Moving down from Bank to Club raises the save question before the move.
        QTest::keyClick(u.GridDescription, Qt::Key_Down);
    } else {
        u.cmdSaveMemo->click();
    }
    EXPECT_EQ(messages.texts(), QStringList{"Save Changes to this account?"});
    EXPECT_EQ(current(), c.currentAfter);
    EXPECT_EQ(u.GridDescription->currentIndex().row(), accounts().currentRow());
    EXPECT_EQ(scalar("select URL from passwords where Description = 'Bank'").toString(), c.storedURL);
    EXPECT_EQ(accounts().state(), c.stateAfter);
    if (c.stateAfter == Dataset::State::Edit) {
        EXPECT_EQ(accounts().value("URL").toString(), "x.org");
    }
    EXPECT_EQ(u.cmdSaveMemo->isEnabled(), c.stateAfter == Dataset::State::Edit);
    accounts().cancel(); // closing the database would ask again
}

// Cancel keeps Bank current with the edit still pending. Yes and No in the grid move on to Club,
// while the button keeps Bank. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveQuestionTest,
    ::testing::Values(SaveCase{"GridYes", true, SaveAnswer::Yes, "Club", "x.org", Dataset::State::Browse},
                      SaveCase{"GridNo", true, SaveAnswer::No, "Club", "", Dataset::State::Browse},
                      SaveCase{"GridCancel", true, SaveAnswer::Cancel, "Bank", "", Dataset::State::Edit},
                      SaveCase{"ButtonYes", false, SaveAnswer::Yes, "Bank", "x.org", Dataset::State::Browse},
                      SaveCase{"ButtonNo", false, SaveAnswer::No, "Bank", "", Dataset::State::Browse},
                      SaveCase{"ButtonCancel", false, SaveAnswer::Cancel, "Bank", "", Dataset::State::Edit}),
    [](const ::testing::TestParamInfo<SaveCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AccountCommandsTest, TransferMovesTheAccountToTheChosenGroupWithoutTheSaveQuestion)
{
    createDatabase("x.pdb", "secret1");
    add("bank");
    add("club");
    select("Bank");
    main->flags().WarnBeforeSave = true;
    auto& u = main->ui();
    // The typed URL leaves the account in Edit. The transfer stores it without asking.
    QTest::keyClicks(u.txtURL, "bank.example");

    openPopup();
    QStringList captions, names;
    QList<int> tags;
    // The submenu holds one action per group, sorted by name and named mnuTransfer0 upward. Each
    // action's data holds that group's GroupID.
    for (QAction* a : u.mnuTransfer->actions()) {
        captions << a->text();
        names << a->objectName();
        tags << a->data().toInt();
    }
    EXPECT_EQ(captions, (QStringList{"Email Accounts", "Misc Accounts", "Web Discussion Boards", "Web Subscriptions"}));
    EXPECT_EQ(names, (QStringList{"mnuTransfer0", "mnuTransfer1", "mnuTransfer2", "mnuTransfer3"}));
    ASSERT_EQ(tags.size(), 4);
    EXPECT_EQ(tags[1], scalar("select GroupID from groups where Name = 'Misc Accounts'").toInt());

    // Item 1 is Misc Accounts, so Bank leaves the Email Accounts list.
    u.mnuTransfer->actions().at(1)->trigger();
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_FALSE(main->flags().SuppressSaveWarning);
    EXPECT_EQ(listed(), QStringList{"Club"});
    EXPECT_EQ(current(), "Club");
    EXPECT_EQ(u.SB->text(), "1 item in Email Accounts");
    EXPECT_EQ(scalar("select URL from passwords where Description = 'Bank'").toString(), "bank.example");

    // Emitting activated does what choosing the group in the combo box does.
    emit u.cboGroup->activated(u.cboGroup->findText("Misc Accounts"));
    EXPECT_EQ(listed(), QStringList{"Bank"});
    EXPECT_EQ(u.SB->text(), "1 item in Misc Accounts");

    // To its own group: stored unchanged, and it stays.
    openPopup();
    // Transferring to its own group changes nothing: Bank stays listed in Misc Accounts.
    u.mnuTransfer->actions().at(1)->trigger();
    EXPECT_EQ(listed(), QStringList{"Bank"});
    EXPECT_EQ(u.SB->text(), "1 item in Misc Accounts");
}

TEST_F(AccountCommandsTest, ThePopupMenuIsBuiltAfreshAndNeedsAnAccountForAllButAdd)
{
    createDatabase("x.pdb", "secret1");
    auto& u = main->ui();
    QAction* transfer = u.mnuTransfer->menuAction();
    QAction* addItem = popupItem("mnuPUGridAddPassword");
    QAction* editItem = popupItem("mnuPUGridEditPassword");
    QAction* deleteItem = popupItem("mnuPUGridDeletePassword");
    ASSERT_TRUE(addItem && editItem && deleteItem);
    EXPECT_EQ(transfer->objectName(), "mnuPopupMenuGridTransfer");

    // On a new database, only Add is enabled, and Transfer is disabled too.
    openPopup(); // the group has no accounts
    EXPECT_TRUE(addItem->isEnabled());
    EXPECT_FALSE(editItem->isEnabled());
    EXPECT_FALSE(deleteItem->isEnabled());
    EXPECT_FALSE(transfer->isEnabled());

    add("bank");
    openPopup();
    EXPECT_TRUE(editItem->isEnabled());
    EXPECT_TRUE(deleteItem->isEnabled());
    EXPECT_TRUE(transfer->isEnabled());
    EXPECT_EQ(u.mnuTransfer->actions().size(), 4);

    // A new group, Bills, is added. It appears first in the next opening's submenu, which has five
    // items.
    modal.then<TfrmEditGroup>([](TfrmEditGroup& d) {
        QTest::keyClicks(d.txtGroup, "bills");
        d.cmdOK->click();
    });
    main->mnuGroupsNewClick();
    emit u.cboGroup->activated(u.cboGroup->findText("Email Accounts"));
    openPopup();
    QStringList captions;
    for (QAction* a : u.mnuTransfer->actions())
        captions << a->text();
    EXPECT_EQ(captions,
              (QStringList{"Bills", "Email Accounts", "Misc Accounts", "Web Discussion Boards", "Web Subscriptions"}));
    EXPECT_EQ(u.mnuTransfer->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly).size(),
              5 + 1); // the submenu's own action aside, only the items of this opening are left

    // The Add item of the popup runs Passwords > Add.
    QString caption;
    modal.then<TfrmEditDescription>([&](TfrmEditDescription& d) {
        caption = d.windowTitle();
        d.reject();
    });
    // Triggering the popup's Add item opens the same description dialog as Passwords > Add.
    addItem->trigger();
    EXPECT_EQ(caption, " New Password - Add Description");
}

} // namespace
