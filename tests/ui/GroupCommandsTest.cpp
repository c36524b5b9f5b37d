/*
 * Drives the main window's New, Edit and Delete group commands end to end, then checks the group
 * list, the combo, the stored current group and the messages shown. Each test scripts the
 * TfrmEditGroup dialog through the modal driver before it runs the command that opens it. The
 * dialog is modal, so the command returns only after the script has closed the dialog.
 * createDatabase with its defaults gives the four sample groups that the expectations list. With
 * false as its third argument it gives a database with no groups.
 */
#include "MainWindowFixture.h"

#include "store/Connection.h"
#include "ui/dialogs/TfrmEditGroup.h"
#include "ui/main/MainControls.h"
#include "ui/widgets/NameEdit.h"
#include "ui/widgets/PictureButton.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lw;
using lw::test::MainWindowTest;

namespace {

class GroupCommandsTest : public MainWindowTest {
protected:
    // Reads the names in the group query's current row order rather than from the table, so a
    // renamed group keeps its old place until the query is run again.
    QStringList groupNames()
    {
        QStringList names;
        Dataset& g = main->DM().qryGroups;
        for (int r = 0; r < g.recordCount(); ++r)
            names << g.valueAt(r, "Name").toString();
        return names;
    }
    // Goes straight to the session's connection and bypasses the datasets, so the result shows
    // what was actually written.
    QVariant scalar(const QString& sql) { return main->session().connection().scalar(sql); }
    // The current group lives in the options table; the brackets quote Group as a column name
    // because GROUP is an SQL keyword.
    QString storedCurrentGroup() { return scalar("select [Group] from options").toString(); }

    // Types a name into the group dialog opened by the command and presses Enter.
    void typeGroup(void (TfrmMain::*command)(), const QString& keys)
    {
        // The box is cleared first, so on an edit command the keys replace the old name instead of
        // being appended to it.
        modal.then<TfrmEditGroup>([keys](TfrmEditGroup& d) {
            d.txtGroup->clear();
            QTest::keyClicks(d.txtGroup, keys);
            QTest::keyClick(d.txtGroup, Qt::Key_Return);
            // Return accepts and hides the dialog only when the name is taken; a refused name
            // leaves it shown, and rejecting it lets the command return instead of blocking the
            // test.
            if (d.isVisible())
                d.reject();
        });
        (main.get()->*command)();
    }
};

TEST_F(GroupCommandsTest, ANewGroupBecomesCurrentEmptyAndTakesItsPlaceInNameOrder)
{
    createDatabase("x.pdb", "secret1");
    QString caption, startText;
    // caption and startText can only be read while the dialog exists, so they are captured inside
    // the script and checked after the command returns.
    modal.then<TfrmEditGroup>([&](TfrmEditGroup& d) {
        caption = d.windowTitle();
        startText = d.txtGroup->text();
        // Typed in lower case but expected as Family Bills: with the autocase setting left
        // untouched, the name's letter case is changed on storing, unlike in the rename test.
        QTest::keyClicks(d.txtGroup, "family bills");
        d.cmdOK->click();
        if (d.isVisible())
            d.reject();
    });
    main->ui().cmdAddGroup->click();

    auto& u = main->ui();
    EXPECT_EQ(caption, " New Group");
    EXPECT_EQ(startText, "");
    // Family Bills lands between Email Accounts and Misc Accounts, so the list is re-read in name
    // order after an insert.
    EXPECT_EQ(groupNames(), (QStringList{"Email Accounts", "Family Bills", "Misc Accounts", "Web Discussion Boards",
                                         "Web Subscriptions"}));
    EXPECT_EQ(main->DM().qryGroups.value("Name").toString(), "Family Bills");
    EXPECT_EQ(u.cboGroup->currentText(), "Family Bills");
    // The new group has no accounts, so the password query is empty and the ID field is disabled.
    EXPECT_EQ(main->DM().qryPasswords.recordCount(), 0);
    EXPECT_EQ(u.SB->text(), "0 items in Family Bills");
    EXPECT_FALSE(u.txtID->isEnabled());
    EXPECT_EQ(storedCurrentGroup(), "Family Bills");
    // Choosing the new group stores the options row, which is left in browse state rather than
    // open for editing.
    EXPECT_EQ(main->DM().qryOptions.state(), Dataset::State::Browse);
    EXPECT_EQ(main->focusWidget(), u.cboGroup);
}

// The name rules themselves are the data module's (RulesTest); here the
// dialog keeps its text, stays open and keeps the focus in the name.
TEST_F(GroupCommandsTest, ARefusedNameLeavesTheDialogOpenWithItsTextAndTheFocusInTheName)
{
    // An existing name with spaces around it is still refused, and textAfter must equal these
    // exact keys, so the box is not trimmed or rewritten when the name is refused.
    const QString keys = "  Web Subscriptions ";
    createDatabase("x.pdb", "secret1");
    QString textAfter;
    bool stillOpen = false, focusInName = false;
    modal.then<TfrmEditGroup>([&](TfrmEditGroup& d) {
        QTest::keyClicks(d.txtGroup, keys);
        d.cmdOK->click();
        textAfter = d.txtGroup->text();
        stillOpen = d.isVisible();
        focusInName = d.focusWidget() == d.txtGroup;
        // Cancel lets the command return; the count of four afterwards shows nothing was added.
        d.cmdCancel->click();
    });
    main->mnuGroupsNewClick();
    EXPECT_EQ(messages.texts(), QStringList{"Sorry, there is already a group with that name."});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(textAfter, keys);
    EXPECT_TRUE(focusInName);
    EXPECT_EQ(groupNames().size(), 4);
}

TEST_F(GroupCommandsTest, RenamingToOtherLetterCaseIsAcceptedButAnotherGroupsNameIsNot)
{
    // With autocase off, names are stored exactly as typed, so the case-only rename can be
    // compared byte for byte.
    settings.writeBool("Options", "autocase", false);
    createDatabase("x.pdb", "secret1");
    auto& u = main->ui();
    QString caption, startText;
    modal.then<TfrmEditGroup>([&](TfrmEditGroup& d) {
        caption = d.windowTitle();
        startText = d.txtGroup->text();
        // selectAll makes the typed keys replace the starting text Email Accounts instead of
        // adding to it.
        d.txtGroup->selectAll();
        QTest::keyClicks(d.txtGroup, "misc accounts");
        d.cmdOK->click(); // refused: another group's name
        d.txtGroup->selectAll();
        QTest::keyClicks(d.txtGroup, "EMAIL accounts");
        QTest::keyClick(d.txtGroup, Qt::Key_Return);
        if (d.isVisible())
            d.reject();
    });
    main->ui().cmdEditGroup->click();

    EXPECT_EQ(caption, " Edit Group");
    EXPECT_EQ(startText, "Email Accounts");
    EXPECT_EQ(messages.texts(), QStringList{"Sorry, there is already a group with that name."});
    // COLLATE BINARY forces an exact-case comparison whatever collation the column has, so a count
    // of 1 shows that the new casing itself was written.
    EXPECT_EQ(scalar("select count(*) from groups where Name = 'EMAIL accounts' COLLATE BINARY").toInt(), 1);
    EXPECT_EQ(groupNames().first(), "EMAIL accounts"); // keeps its place until the list runs again
    EXPECT_EQ(u.cboGroup->currentText(), "EMAIL accounts");
    EXPECT_EQ(storedCurrentGroup(), "EMAIL accounts");
    EXPECT_EQ(u.SB->text(), "0 items in EMAIL accounts");
}

TEST_F(GroupCommandsTest, AQuoteInAPastedNameIsOnlyPartOfTheName)
{
    createDatabase("x.pdb", "secret1");
    // Pasted between double quotes into the query, this name would match every group.
    const QString tricky = "Misc\" OR Name <> \"";
    QApplication::clipboard()->setText(tricky);
    modal.then<TfrmEditGroup>([](TfrmEditGroup& d) {
        // paste() takes the clipboard text as it stands, so both double quotes reach the box
        // unchanged.
        d.txtGroup->paste();
        d.cmdOK->click();
        if (d.isVisible()) // refused: the test fails below instead of waiting here
            d.reject();
    });
    main->mnuGroupsNewClick();
    // An empty message list means the name was accepted as new; streaming the texts shows any
    // message that did appear.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(main->DM().qryGroups.value("Name").toString(), tricky);
    EXPECT_EQ(main->ui().cboGroup->currentText(), tricky);

    // The same pasted name is found by the check, in other letter case too.
    QApplication::clipboard()->setText(tricky.toUpper());
    modal.then<TfrmEditGroup>([](TfrmEditGroup& d) {
        d.txtGroup->paste();
        d.cmdOK->click();
        // This reject is unconditional because the upper-case copy is expected to be refused,
        // which leaves the dialog open after OK.
        d.reject();
    });
    main->mnuGroupsNewClick();
    EXPECT_EQ(messages.texts(), QStringList{"Sorry, there is already a group with that name."});
    // Five groups: the quoted name was added once and its upper-case copy was refused.
    EXPECT_EQ(groupNames().size(), 5);
}

TEST_F(GroupCommandsTest, CancelAndEscapeStoreNothing)
{
    createDatabase("x.pdb", "secret1");
    modal.then<TfrmEditGroup>([](TfrmEditGroup& d) {
        QTest::keyClicks(d.txtGroup, "one");
        // The first Escape goes to the text box.
        QTest::keyClick(d.txtGroup, Qt::Key_Escape);
    });
    main->mnuGroupsNewClick();
    modal.then<TfrmEditGroup>([](TfrmEditGroup& d) {
        QTest::keyClicks(d.txtGroup, "two");
        d.cmdOK->setFocus();
        // The second goes to the focused OK button and must cancel rather than press it.
        QTest::keyClick(d.cmdOK, Qt::Key_Escape);
    });
    // The edit command works on the current group; its typed name must be thrown away as well.
    main->mnuGroupsEditClick();
    modal.then<TfrmEditGroup>([](TfrmEditGroup& d) {
        QTest::keyClicks(d.txtGroup, "three");
        d.cmdCancel->click();
    });
    main->mnuGroupsNewClick();
    EXPECT_EQ(groupNames(),
              (QStringList{"Email Accounts", "Misc Accounts", "Web Discussion Boards", "Web Subscriptions"}));
    // The table is counted directly as well, so nothing was written behind the cached list.
    EXPECT_EQ(scalar("select count(*) from groups").toInt(), 4);
}

TEST_F(GroupCommandsTest, WithoutADatabaseOrAGroupTheCommandsDoNothing)
{
    // If a dialog ever opens, it is rejected at once so the test cannot hang; a step still queued
    // at the end shows that none opened.
    auto neverOpens = [](TfrmEditGroup& d) { d.reject(); };
    {
        // A local driver per block, so its queue is counted apart from the fixture's own.
        test::ModalDriver never;
        never.then<TfrmEditGroup>(neverOpens);
        main->mnuGroupsNewClick();
        main->mnuGroupsEditClick();
        main->mnuGroupsDeleteClick();
        // Pending events are processed in case a command would open its dialog later.
        QApplication::processEvents();
        EXPECT_EQ(never.stepsLeft(), 1);
    }
    // This database has no groups, so New could still open a dialog; only Edit and Delete, which
    // need a group, are tried.
    createDatabase("x.pdb", "secret1", false);
    {
        test::ModalDriver never;
        never.then<TfrmEditGroup>(neverOpens);
        main->mnuGroupsEditClick();
        main->mnuGroupsDeleteClick(); // no question either: FakeMessages fails an unexpected one
        QApplication::processEvents();
        EXPECT_EQ(never.stepsLeft(), 1);
    }
    // Neither block showed a message box of any kind.
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(GroupCommandsTest, DeletingAGroupAsksFirstAndTheListMovesToItsNeighbour)
{
    createDatabase("x.pdb", "secret1");
    auto& u = main->ui();
    main->DM().ChooseGroup("Misc Accounts"); // as the combo does: the options row stays in edit state
    ASSERT_EQ(main->DM().qryOptions.state(), Dataset::State::Edit);

    // The first answer is No to the delete question.
    messages.queueAnswer(false);
    u.cmdDelGroup->click();
    EXPECT_EQ(messages.texts(), QStringList{"Are you sure you want to delete the group \"Misc Accounts\"?\r\n"
                                            "All passwords in this group will also be deleted!"});
    EXPECT_EQ(groupNames().size(), 4);
    // Even a declined delete stores the options row, keeping the same current group.
    EXPECT_EQ(main->DM().qryOptions.state(), Dataset::State::Browse); // stored again, same name
    EXPECT_EQ(storedCurrentGroup(), "Misc Accounts");

    // Yes deletes Misc Accounts, and the next group in name order, Web Discussion Boards, becomes
    // current.
    messages.queueAnswer(true);
    main->mnuGroupsDeleteClick();
    EXPECT_EQ(groupNames(), (QStringList{"Email Accounts", "Web Discussion Boards", "Web Subscriptions"}));
    EXPECT_EQ(u.cboGroup->currentText(), "Web Discussion Boards");
    EXPECT_EQ(storedCurrentGroup(), "Web Discussion Boards");
    EXPECT_EQ(u.SB->text(), "0 items in Web Discussion Boards");

    main->DM().ChooseGroup("Web Subscriptions"); // the last one: the list falls back on the one before
    messages.queueAnswer(true);
    main->mnuGroupsDeleteClick();
    EXPECT_EQ(u.cboGroup->currentText(), "Web Discussion Boards");
    EXPECT_EQ(storedCurrentGroup(), "Web Discussion Boards");
}

TEST_F(GroupCommandsTest, DeletingTheOnlyGroupTakesItsAccountsAndEmptiesTheCombo)
{
    createDatabase("x.pdb", "secret1", false);
    // Typed as solo but asked about below as Solo, because the default letter-case rule applies to
    // the stored name.
    typeGroup(&TfrmMain::mnuGroupsNewClick, "solo");
    Dataset& accounts = main->DM().qryPasswords;
    for (const char* description : {"Bank", "Club"}) {
        // Two accounts go into the new group, so the delete must remove the group's accounts along
        // with the group.
        accounts.append();
        accounts.setValue("Description", description);
        accounts.post();
    }
    ASSERT_EQ(scalar("select count(*) from passwords").toInt(), 2);

    messages.queueAnswer(true);
    main->mnuGroupsDeleteClick();
    auto& u = main->ui();
    EXPECT_EQ(messages.texts().last(), "Are you sure you want to delete the group \"Solo\"?\r\n"
                                       "All passwords in this group will also be deleted!");
    // With no group left, the combo has no current index and the status text names no group.
    EXPECT_EQ(u.cboGroup->currentIndex(), -1);
    EXPECT_EQ(u.cboGroup->currentText(), "");
    EXPECT_EQ(u.SB->text(), "0 items");
    EXPECT_EQ(scalar("select count(*) from groups").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from passwords").toInt(), 0);
    EXPECT_EQ(accounts.recordCount(), 0);
}

} // namespace
