// Find and the expired passwords list, driven through the main window's
// commands: what they list and count, and where they take the main window.
#include "MainWindowFixture.h"

#include "store/Connection.h"
#include "ui/dialogs/TfrmEnterMasterPassword.h"
#include "ui/dialogs/TfrmExpired.h"
#include "ui/dialogs/TfrmFind.h"
#include "ui/main/MainControls.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>

using namespace lw;
using lw::test::MainWindowTest;

namespace {

// Fixture with the clock fixed at 2026-12-11 09:30 and four accounts: Webmail in group 1, Bank and
// Gym in group 3 ("Misc Accounts"), and News in group 4. Gym has no URL, and Bank's URL is in
// capitals so matching case can be checked.
class ToolDialogTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Expiry is judged against this clock: a date of 2026-12-11 00:00 counts as expired, while
        // 2026-12-12 does not.
        clock.time = QDateTime(QDate(2026, 12, 11), QTime(9, 30));
        createDatabase("tools.pdb", "secret1");
        exec("INSERT INTO Passwords (GroupID, Description, ID, URL) VALUES "
             "(1, 'Webmail', 'alice', 'mail.example.com'), (3, 'Bank', 'bob', 'BANK.example.com'), "
             "(3, 'Gym', 'carol', NULL), (4, 'News', 'dave', 'news.example.com');");
        main->DM().qryPasswords.refresh();
    }
    // Runs SQL straight on the session's connection, bypassing the datasets.
    void exec(const QString& sql) { main->session().connection().exec(sql); }
    // The group shown in the main window's combo box.
    QString group() { return main->ui().cboGroup->currentText(); }
    // The description of the account that the passwords dataset is currently on.
    QString account() { return main->DM().qryPasswords.value("Description").toString(); }

    // Opens Find, types the text, picks "Where" and runs the search with Enter;
    // then act does what the test wants and the dialog is closed by Escape
    // unless act closed it.
    void find(const QString& typed, int where, const std::function<void(TfrmFind&)>& act)
    {
        // Where is set before typing, so that Return searches the chosen column.
        modal.then<TfrmFind>([=](TfrmFind& d) {
            d.cboWhere->setCurrentIndex(where);
            QTest::keyClicks(d.txtFind, typed);
            QTest::keyClick(d.txtFind, Qt::Key_Return);
            act(d);
            if (d.isVisible())
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        main->mnuEditFindClick();
    }
};

// Every character can be typed into the search box; "*" and "#" are the
// wildcards of the search, every other character stands for itself.
TEST_F(ToolDialogTest, EveryCharacterCanBeTypedAndMatchesItselfButTheWildcards)
{
    // Extra group 2 rows whose IDs hold characters that SQL patterns or regular expressions treat
    // specially. "50%_" must find Half but not Other ('50ab_off'), and "alice@example" must find
    // Mail but not the plain 'alice'.
    exec("INSERT INTO Passwords (GroupID, Description, ID) VALUES "
         "(2, 'Mail', 'alice@example.com'), (2, 'Query', 'what?'), (2, 'Word', 'whatX'), "
         "(2, 'Set', 'x[1]y'), (2, 'Plain', 'x1y'), (2, 'Half', '50%_off'), (2, 'Other', '50ab_off'), "
         "(2, 'Colon', 'k:\"v\"');");
    struct Case {
        QString typed;
        QStringList found; // descriptions, sorted
    };
    const std::vector<Case> cases = {
        {"alice@example", {"Mail"}}, {"what?", {"Query"}}, {"x[1]", {"Set"}},  {"50%_", {"Half"}},
        {"k:\"v", {"Colon"}},        {"x#y", {"Plain"}},   {"wh*X", {"Word"}},
    };
    QStringList typed, found;
    modal.then<TfrmFind>([&](TfrmFind& d) {
        d.cboWhere->setCurrentIndex(4); // ID
        for (const Case& c : cases) {
            // The box is cleared before each case, so each search uses only that case's text.
            d.txtFind->clear();
            QTest::keyClicks(d.txtFind, c.typed);
            // The text is recorded before searching, to prove every character reached the box,
            // apart from whether it matched.
            typed << d.txtFind->text();
            QTest::keyClick(d.txtFind, Qt::Key_Return);
            QStringList rows;
            for (int r = 0; r < d.DBGridFind->model()->rowCount(); ++r)
                rows << d.DBGridFind->model()->index(r, 1).data().toString();
            rows.sort();
            found << rows.join(",");
        }
        d.reject();
    });
    main->mnuEditFindClick();
    // Guards the indexing below in case the scripted step never ran.
    ASSERT_EQ(typed.size(), qsizetype(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(typed[i], cases[i].typed);
        EXPECT_EQ(found[i], cases[i].found.join(",")) << cases[i].typed.toStdString();
    }
}

// The clipboard text is full of wildcard and pattern characters, to check that Ctrl+V puts them in
// unchanged.
TEST_F(ToolDialogTest, TheSearchBoxTakesAPasteFromTheKeyboard)
{
    QString pasted;
    QApplication::clipboard()->setText("[me@home?]");
    modal.then<TfrmFind>([&](TfrmFind& d) {
        d.txtFind->setFocus();
        QTest::keyClick(d.txtFind, Qt::Key_V, Qt::ControlModifier);
        pasted = d.txtFind->text();
        d.reject();
    });
    main->mnuEditFindClick();
    EXPECT_EQ(pasted, "[me@home?]");
}

// Tab must move focus out of the search box, and Escape must close the dialog even while the box
// has focus.
TEST_F(ToolDialogTest, EscapeInTheSearchBoxClosesFindAndTabLeavesIt)
{
    bool tabLeft = false;
    bool open = true;
    modal.then<TfrmFind>([&](TfrmFind& d) {
        d.txtFind->setFocus();
        QTest::keyClick(d.txtFind, Qt::Key_Tab);
        tabLeft = d.focusWidget() != d.txtFind;
        d.txtFind->setFocus();
        QTest::keyClick(d.txtFind, Qt::Key_Escape);
        open = d.isVisible();
        if (open)
            d.reject();
    });
    main->mnuEditFindClick();
    EXPECT_TRUE(tabLeft);
    EXPECT_FALSE(open) << "Escape in the search box left the dialog open";
}

// Fourteen rows give the row numbers 10 to 14 two digits; the header must be at least as wide as
// its own size hint.
TEST_F(ToolDialogTest, TheResultGridShowsTwoDigitRowNumbersWhole)
{
    for (int i = 0; i < 14; ++i)
        exec(QStringLiteral("INSERT INTO Passwords (GroupID, Description, ID) VALUES (2, 'Row %1', 'many');").arg(i));
    int rows = 0;
    int shownWidth = 0, neededWidth = 0;
    modal.then<TfrmFind>([&](TfrmFind& d) {
        d.cboWhere->setCurrentIndex(4);
        QTest::keyClicks(d.txtFind, "many");
        QTest::keyClick(d.txtFind, Qt::Key_Return);
        rows = d.DBGridFind->model()->rowCount();
        QHeaderView* numbers = d.DBGridFind->verticalHeader();
        shownWidth = numbers->width();
        neededWidth = numbers->sizeHint().width();
        d.reject();
    });
    main->mnuEditFindClick();
    EXPECT_EQ(rows, 14);
    EXPECT_GE(shownWidth, neededWidth) << "the row numbers are cut";
}

// Where 0 matches across fields. "ank" finds only Bank (singular count text). Typing "zzz" appends
// to the box, giving "ankzzz" and none. "example" hits the three accounts that have URLs, BANK
// included, so case is ignored. "bank" then finds Bank, and Return in the grid moves the main
// window to it.
TEST_F(ToolDialogTest, FindListsCountsAndTakesTheWindowToTheChosenAccount)
{
    QString typed, countOne, countNone, countMany;
    find("ank", 0, [&](TfrmFind& d) {
        typed = d.txtFind->text();
        countOne = d.SB->text();
        QTest::keyClicks(d.txtFind, "zzz");
        d.cmdFind->click();
        countNone = d.SB->text();
        d.txtFind->setText("example"); // as a paste would
        d.cmdFind->click();
        countMany = d.SB->text();
        d.txtFind->setText("bank");
        d.cmdFind->click();
        QTest::keyClick(d.DBGridFind, Qt::Key_Return);
    });
    EXPECT_EQ(typed, "ank");
    EXPECT_EQ(countOne, " 1 account found");
    EXPECT_EQ(countNone, " 0 accounts found");
    EXPECT_EQ(countMany, " 3 accounts found");
    EXPECT_EQ(group(), "Misc Accounts");
    EXPECT_EQ(account(), "Bank");
    EXPECT_EQ(main->DM().qryOptions.value("Group").toString(), "Misc Accounts");
    // The group change was posted, not left pending.
    EXPECT_FALSE(main->DM().qryOptions.isEditing()) << "the group is stored";
    EXPECT_EQ(settings.readInt("SearchOptions", "index", -1), 0);
}

// The stored index 9 is overridden by the step's choice of 4 (ID). Blanks alone find nothing. "o"
// finds bob and carol, both in Misc Accounts, so typing 'm' in the grid lands on a row whose first
// column is that group. The index actually used (4) is written back.
TEST_F(ToolDialogTest, FindRemembersWhereAndFallsBackToAllForAStoredChoiceOutOfRange)
{
    settings.writeInt("SearchOptions", "index", 9);
    int shown = -1;
    QString blanks, typeAhead;
    find("   ", 4, [&](TfrmFind& d) {
        blanks = d.SB->text();
        d.txtFind->setText("o");
        d.cmdFind->click(); // ID: bob, carol
        QTest::keyClick(d.DBGridFind, 'm');
        typeAhead = d.DBGridFind->model()->index(d.DBGridFind->currentIndex().row(), 0).data().toString();
    });
    EXPECT_EQ(blanks, " 0 accounts found");
    EXPECT_EQ(typeAhead, "Misc Accounts");
    EXPECT_EQ(settings.readInt("SearchOptions", "index", -1), 4);

    // With 9 stored again and no choice made, the dialog opens on index 0.
    settings.writeInt("SearchOptions", "index", 9);
    modal.then<TfrmFind>([&](TfrmFind& d) {
        shown = d.cboWhere->currentIndex();
        d.reject();
    });
    main->mnuEditFindClick();
    EXPECT_EQ(shown, 0);
}

// Gym and Bank expire at midnight of the clock's day, while News expires a day later and is left
// out. The two are listed Bank then Gym. Down then Return picks the second row, and opening the
// list on request hides the reminder box and stores remind as "0".
TEST_F(ToolDialogTest, ExpiredOnRequestListsInOrderAndGoesToTheAccount)
{
    exec("UPDATE Passwords SET ExpireDate = '2026-12-11 00:00:00' WHERE Description IN ('Gym', 'Bank');"
         "UPDATE Passwords SET ExpireDate = '2026-12-12 00:00:00' WHERE Description = 'News';");
    QStringList listed;
    QString count;
    bool remindShown = true;
    modal.then<TfrmExpired>([&](TfrmExpired& d) {
        for (int r = 0; r < d.DBCtrlGridExpired->model()->rowCount(); ++r)
            listed << d.DBCtrlGridExpired->model()->index(r, 1).data().toString();
        count = d.SB->text();
        remindShown = d.chkRemind->isVisible();
        QTest::keyClick(d.DBCtrlGridExpired, Qt::Key_Down);
        QTest::keyClick(d.DBCtrlGridExpired, Qt::Key_Return);
    });
    main->mnuPasswordsExpiredClick();
    EXPECT_EQ(listed, (QStringList{"Bank", "Gym"}));
    EXPECT_EQ(count, " 2 expired passwords");
    EXPECT_FALSE(remindShown);
    EXPECT_EQ(group(), "Misc Accounts");
    EXPECT_EQ(account(), "Gym");
    EXPECT_EQ(settings.readString("ExpireOptions", "remind", "missing"), "0");
}

// The width needed is the date's text advance plus the focus-frame margin and one pixel on each
// side.
TEST_F(ToolDialogTest, TheExpiryDateIsShownWhole)
{
    exec("UPDATE Passwords SET ExpireDate = '2008-12-28 00:00:00' WHERE Description = 'Bank';");
    QString date;
    int needed = 0, section = 0;
    modal.then<TfrmExpired>([&](TfrmExpired& d) {
        QTableView* grid = d.DBCtrlGridExpired;
        date = grid->model()->index(0, 0).data().toString();
        // Margins on both sides: 2 × (focus-frame margin + 1).
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        needed = grid->fontMetrics().horizontalAdvance(date) + margins;
        section = grid->columnWidth(0);
        d.reject();
    });
    main->mnuPasswordsExpiredClick();
    ASSERT_EQ(date.size(), 10);
    EXPECT_LE(needed, section) << date.toStdString();
}

// News expired on 2026-01-01, so unlocking brings up the reminder with one password (singular
// text) and an unticked, visible box. Ticking it and pressing Escape stores remind as true, after
// which the next unlock opens no reminder. With every date cleared, the command only reports that
// none have expired.
TEST_F(ToolDialogTest, TheReminderFollowsAnUnlockUntilTheUserSaysNoMore)
{
    exec("UPDATE Passwords SET ExpireDate = '2026-01-01 00:00:00' WHERE Description = 'News';");
    main->mnuFileCloseDatabaseClick();
    QString count;
    bool remindShown = false, remindTicked = true;
    modal.then<TfrmEnterMasterPassword>([](TfrmEnterMasterPassword& d) {
        QTest::keyClicks(d.txtPassword, "secret1");
        QTest::keyClick(d.txtPassword, Qt::Key_Return); // the reminder comes up before this returns
    });
    modal.then<TfrmExpired>([&](TfrmExpired& d) {
        count = d.SB->text();
        remindShown = d.chkRemind->isVisible();
        remindTicked = d.chkRemind->isChecked();
        d.chkRemind->setChecked(true);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    main->ShowUnlockDialog();
    EXPECT_EQ(count, " 1 expired password");
    EXPECT_TRUE(remindShown);
    EXPECT_FALSE(remindTicked);
    EXPECT_TRUE(settings.readBool("ExpireOptions", "remind", false));

    main->mnuFileCloseDatabaseClick();
    unlock("secret1"); // no reminder now: a dialog would wait for a step that is not there
    EXPECT_TRUE(main->session().isOpen());

    main->DM().qryExpired.close();
    exec("UPDATE Passwords SET ExpireDate = NULL;");
    main->mnuPasswordsExpiredClick();
    EXPECT_EQ(messages.texts().last(), "No passwords have expired");
}

} // namespace
