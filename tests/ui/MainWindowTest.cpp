/*
 * Checks the main window through its menus, dialogs and settings. It covers the state before a
 * database exists, creating, unlocking and rekeying a database, the tray round trip, group choice,
 * editing with undo, toolbar layout, the size of the group list, and closing (settings written, a
 * failing save, a damaged file at backup). Dialogs are driven by scripts queued on the fixture's
 * ModalDriver before the command that opens them runs. Messages, sounds, file choices and the
 * clock are fakes, so each test compares their recorded output.
 */
#include "MainWindowFixture.h"
#include "base/Error.h"
#include "store/Connection.h"
#include "support/NumberedAccounts.h"
#include "ui/bindings/DatasetModel.h"
#include "ui/dialogs/TfrmChangePassword.h"
#include "ui/dialogs/TfrmEnterMasterPassword.h"
#include "ui/dialogs/TfrmNewMasterPassword.h"
#include "ui/main/MainControls.h"
#include "ui/widgets/PictureButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace lw;
using lw::test::MainWindowTest;

namespace {

// A menu counts as shown only when its menu-bar entry is visible and the menu is enabled; hiding
// either one fails this.
bool menuShown(QMenu* m)
{
    return m->menuAction()->isVisible() && m->isEnabled();
}

TEST_F(MainWindowTest, StartsClosedAtItsDesignedSizeWithDatabaseCommandsOutOfReach)
{
    auto& u = main->ui();
    EXPECT_EQ(main->windowTitle(), " Lockwell");
    EXPECT_EQ(main->size(), QSize(612, 464));
    EXPECT_FALSE(main->isMaximized());
    EXPECT_FALSE(menuShown(u.mnuEdit));
    EXPECT_FALSE(menuShown(u.mnuGroups));
    EXPECT_FALSE(menuShown(u.mnuPasswords));
    EXPECT_FALSE(u.mnuFileCloseDatabase->isEnabled());
    EXPECT_FALSE(u.mnuFileChangeMasterPassword->isEnabled());
    // The commands that need a database are disabled, while the three that start without one (new,
    // open, exit) stay enabled.
    for (PictureButton* b :
         {u.cmdAddGroup, u.cmdFind, u.cmdLog, u.cmdExpire, u.cmdReport, u.cmdOptions, u.cmdPassword, u.cmdGo})
        EXPECT_FALSE(b->isEnabled()) << b->toolTip().toStdString();
    for (PictureButton* b : {u.cmdNew, u.cmdOpen, u.cmdExit})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(u.txtPassword->isEnabled());
    EXPECT_TRUE(u.txtID->isEnabled());
    EXPECT_FALSE(u.cmdSaveMemo->isEnabled());
    EXPECT_EQ(u.SB->text(), "");
}

TEST_F(MainWindowTest, MenusCarryTheirCaptionsAndShortcuts)
{
    auto& u = main->ui();
    // An empty shortcut string stands for no shortcut, since an empty QKeySequence prints as "".
    struct Item {
        QAction* action;
        const char* caption;
        const char* shortcut;
    };
    for (const Item& i :
         {Item{u.mnuFileOpen, "&Open...", "F2"}, Item{u.mnuEditUndo, "&Undo", "Ctrl+Z"},
          Item{u.mnuEditFind, "&Find...", "Ctrl+F"}, Item{u.mnuEditLog, "View &Access Log...", "Ctrl+L"},
          Item{u.mnuEditOptions, "&Options...", "Ctrl+O"}, Item{u.mnuGroupsNew, "&New...", "Alt+S"},
          Item{u.mnuGroupsReports, "&Reports...", "Ctrl+R"}, Item{u.mnuPasswordsAdd, "&Add...", "Alt+A"},
          Item{u.mnuHelpContents, "&Contents", "F1"}, Item{u.mnuFileExit, "E&xit", ""},
          Item{u.mnuPasswordsExpired, "E&xpired Passwords...", ""}, Item{u.AboutLockwell1, "&About Lockwell...", ""}}) {
        EXPECT_EQ(i.action->text(), i.caption);
        EXPECT_EQ(i.action->shortcut().toString(), i.shortcut) << i.caption;
    }
    QStringList titles;
    // The top-level menus must appear in exactly this order.
    for (QAction* a : main->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Groups", "&Passwords", "&Help"}));
}

TEST_F(MainWindowTest, FileNewValidatesThePasswordThenCreatesAndOpensTheDatabase)
{
    files.queueAnswer(dir.file("family"));
    // Three scripts are used in turn because the dialog comes back after each refusal. First "abc"
    // is too short. Next, "abc" plus "d" gives "abcd", which fails to match "Abcd", so the case
    // counts. Last, the verify field is retyped as "abcd" and the two match.
    modal.then<TfrmNewMasterPassword>([](TfrmNewMasterPassword& d) {
        QTest::keyClicks(d.txtPassword, "abc");
        QTest::keyClicks(d.txtVerify, "xyz");
        d.cmdCreateDB->click();
    });
    modal.then<TfrmNewMasterPassword>([](TfrmNewMasterPassword& d) {
        QTest::keyClicks(d.txtPassword, "d");
        QTest::keyClicks(d.txtVerify, "Abcd");
        QTest::keyClick(d.txtVerify, Qt::Key_Escape); // does not close this dialog
        QTest::keyClick(d.txtVerify, Qt::Key_Return);
    });
    modal.then<TfrmNewMasterPassword>([this](TfrmNewMasterPassword& d) {
        d.txtVerify->clear();
        QTest::keyClicks(d.txtVerify, "abcd");
        messages.queueAnswer(true); // to the short-password warning
        QTest::keyClick(d.txtVerify, Qt::Key_Return);
    });
    main->mnuFileNewClick();

    // The two refusals come first in order, and the third box is the short-password confirm that
    // was answered yes.
    EXPECT_EQ(messages.texts().mid(0, 2),
              (QStringList{"The password must be at least 4 characters in length. Please try again!",
                           "Sorry, the passwords do not match. Please try again!"}));
    ASSERT_EQ(messages.boxes.size(), 3u);
    EXPECT_EQ(messages.boxes[2].kind, "confirm");
    ASSERT_TRUE(main->session().isOpen());
    EXPECT_EQ(alias.GetDatabasePath(), dir.file("family.pdb"));
    EXPECT_EQ(main->windowTitle(), " Lockwell - family");
    EXPECT_EQ(settings.readString("SearchDir", "dir", "ERROR"), dir.path());
    auto& u = main->ui();
    EXPECT_TRUE(menuShown(u.mnuEdit));
    EXPECT_TRUE(u.cmdFind->isEnabled());
    // The sample data gives four groups, with "Email Accounts" chosen first and holding no
    // accounts.
    EXPECT_EQ(u.cboGroup->count(), 4);
    EXPECT_EQ(u.cboGroup->currentText(), "Email Accounts");
    EXPECT_EQ(u.SB->text(), "0 items in Email Accounts");
    EXPECT_EQ(sounds.played, QStringList{"GRANT"});
    // Creating the database writes exactly one log line, which later tests skip with mid(1).
    EXPECT_EQ(logLines().size(), 1);
}

TEST_F(MainWindowTest, TheUnlockDialogRefusesAWrongPasswordAndStaysOpen)
{
    createDatabase("work.pdb", "secret1");
    main->mnuFileCloseDatabaseClick();
    // The creation's sound is cleared, so only the unlock's sounds are compared.
    sounds.played.clear();
    QString boxAfterRefusal = "unset";
    QString caption;
    modal.then<TfrmEnterMasterPassword>([&](TfrmEnterMasterPassword& d) {
        caption = d.windowTitle();
        QTest::keyClicks(d.txtPassword, "wrong");
        QTest::keyClick(d.txtPassword, Qt::Key_Return);
        // The field is read right after the refusal to show that a wrong password is cleared from
        // the box.
        boxAfterRefusal = d.txtPassword->text();
        QTest::keyClicks(d.txtPassword, "secret1");
        d.cmdOK->click();
    });
    main->ShowUnlockDialog();
    EXPECT_EQ(caption, "Lockwell - work");
    EXPECT_EQ(boxAfterRefusal, "");
    EXPECT_TRUE(main->session().isOpen());
    EXPECT_EQ(sounds.played, (QStringList{"DENY", "GRANT"}));
    // The times come from the fake clock, so the lines are fixed; the first line, from the
    // creation, is skipped.
    EXPECT_EQ(logLines().mid(1),
              (QStringList{"12/11/2026 09:30 AM ... work ... failed", "12/11/2026 09:30 AM ... work ... success"}));
}

TEST_F(MainWindowTest, ChangingTheMasterPasswordChecksInOrderAndRekeys)
{
    createDatabase("work.pdb", "secret1");
    // One script drives the whole dialog, so the dialog must stay open after each refusal. The
    // checks come in this order: the current password in the wrong case, a new password that is
    // too short ("no"), a verify that does not match, and then the match.
    modal.then<TfrmChangePassword>([this](TfrmChangePassword& d) {
        QTest::keyClicks(d.txtCurrent, "SECRET1");
        QTest::keyClicks(d.txtNew, "no");
        d.cmdOK->click();
        d.txtCurrent->clear();
        QTest::keyClicks(d.txtCurrent, "secret1");
        d.cmdOK->click();
        d.txtNew->clear();
        QTest::keyClicks(d.txtNew, "better2");
        QTest::keyClicks(d.txtVerify, "better3");
        d.cmdOK->click();
        d.txtVerify->clear();
        QTest::keyClicks(d.txtVerify, "better2");
        messages.queueAnswer(true); // to the short-password warning
        QTest::keyClick(d.txtVerify, Qt::Key_Return);
    });
    main->mnuFileChangeMasterPasswordClick();
    // The five boxes are three refusals, the short-password confirm at index 3 and the success
    // message; the confirm is removed before the texts are compared.
    ASSERT_EQ(messages.boxes.size(), 5u);
    EXPECT_EQ(messages.boxes[3].kind, "confirm");
    messages.boxes.erase(messages.boxes.begin() + 3);
    EXPECT_EQ(messages.texts(),
              (QStringList{"Sorry, the value entered for the current password is incorrect.\r\nRemember, the master "
                           "password is case-sensitive.",
                           "Sorry, the password must be at least 4 characters long.\r\nPlease try again.",
                           "Sorry, the new password value could not be verified. \r\nPlease verify the password again.",
                           "Master Password Changed!"}));
    EXPECT_EQ(main->session().CurrentMasterPassword(), "better2");
    main->mnuFileCloseDatabaseClick();
    // After rekeying, the old password must fail to open the file, and the failure is raised as
    // SilentAbort.
    EXPECT_THROW(main->session().OpenDatabase("secret1"), SilentAbort);
    main->session().OpenDatabase("better2");
    EXPECT_TRUE(main->session().isOpen());
}

TEST_F(MainWindowTest, ComingBackFromTheTrayAsksForTheMasterPasswordWithoutTheEngine)
{
    createDatabase("work.pdb", "secret1");
    main->hide(); // as the tray hides it
    main->trayLock().hideInTray();
    // The first prompt is given up, so the window stays hidden in the tray; only the second
    // prompt, with the right password, brings it back.
    answerPasswordPrompt("nope", true);
    main->RestoreFromTray();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(main->trayLock().hiddenInTray());
    answerPasswordPrompt("secret1");
    main->RestoreFromTray();
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->trayLock().hiddenInTray());
    EXPECT_EQ(logLines().mid(1),
              (QStringList{"12/11/2026 09:30 AM ... work ... failed", "12/11/2026 09:30 AM ... work ... success"}));
}

TEST_F(MainWindowTest, WithoutADatabaseTheWindowComesBackAtOnce)
{
    main->hide(); // as the tray hides it
    main->trayLock().hideInTray();
    // With no database open, no prompt is scripted, and RestoreFromTray shows the window at once.
    main->RestoreFromTray();
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->trayLock().hiddenInTray());
}

TEST_F(MainWindowTest, TheTitleShowsTheShortOrTheLongName)
{
    createDatabase("work.pdb", "secret1");
    main->SetMainTitle("long");
    EXPECT_EQ(main->windowTitle(), " Lockwell - " + dir.file("work.pdb"));
    // Any value other than "short" gives the full path, as "long" does.
    main->SetMainTitle("other");
    EXPECT_EQ(main->windowTitle(), " Lockwell - " + dir.file("work.pdb"));
    main->SetMainTitle("short");
    EXPECT_EQ(main->windowTitle(), " Lockwell - work");
    main->mnuFileCloseDatabaseClick();
    EXPECT_EQ(main->windowTitle(), " Lockwell");
}

TEST_F(MainWindowTest, ChoosingAGroupShowsItsAccountsAndIsRemembered)
{
    createDatabase("work.pdb", "secret1");
    main->session().connection().exec(
        "INSERT INTO Passwords (GroupID, Description) VALUES (3, 'bank'), (3, 'Alarm'), (1, 'mail');");
    main->DM().qryGroups.refresh();
    main->DM().qryPasswords.refresh();
    auto& u = main->ui();
    const int misc = u.cboGroup->findText("Misc Accounts");
    u.cboGroup->setCurrentIndex(misc);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand to run the window's handler.
    emit u.cboGroup->activated(misc);
    EXPECT_EQ(u.SB->text(), "2 items in Misc Accounts");
    EXPECT_EQ(u.GridDescription->model()->rowCount(), 2);
    // The rows come sorted: "Alarm" is first although it was inserted after "bank".
    EXPECT_EQ(u.GridDescription->model()->index(0, 0).data().toString(), "Alarm");
    EXPECT_EQ(u.GridDescription->currentIndex().row(), 0);
    EXPECT_TRUE(u.txtID->isEnabled());
    main->mnuFileCloseDatabaseClick();
    // After closing and unlocking again, the group chosen before is chosen again.
    unlock("secret1");
    EXPECT_EQ(main->ui().cboGroup->currentText(), "Misc Accounts");
}

TEST_F(MainWindowTest, TypingInAFieldEditsTheAccountAndUndoPutsItBack)
{
    createDatabase("work.pdb", "secret1");
    main->session().connection().exec("INSERT INTO Passwords (GroupID, Description, ID) VALUES (1, 'mail', 'me');");
    main->DM().qryGroups.refresh();
    main->DM().qryPasswords.refresh();
    auto& u = main->ui();
    ASSERT_EQ(u.txtID->text(), "me");
    // Typing appends to the shown text ("me" becomes "me2"), which starts an edit; undo restores
    // "me", and then "me!" is saved through the save button.
    QTest::keyClicks(u.txtID, "2");
    EXPECT_EQ(main->DM().qryPasswords.state(), Dataset::State::Edit);
    EXPECT_TRUE(u.cmdSaveMemo->isEnabled());
    EXPECT_TRUE(u.mnuEditUndo->isEnabled());
    u.mnuEditUndo->trigger();
    EXPECT_EQ(u.txtID->text(), "me");
    EXPECT_FALSE(u.cmdSaveMemo->isEnabled());
    QTest::keyClicks(u.txtID, "!");
    u.cmdSaveMemo->click();
    EXPECT_EQ(main->session().connection().scalar("select ID from Passwords").toString(), "me!");
}

TEST_F(MainWindowTest, ReportsAndExpiredSayWhenThereIsNothing)
{
    // Without sample data the database has no accounts, so both commands only report that there is
    // nothing, and the status line shows a bare count.
    createDatabase("empty.pdb", "secret1", false);
    main->mnuGroupsReportsClick();
    main->mnuPasswordsExpiredClick();
    EXPECT_EQ(messages.texts(), (QStringList{"No account Information to print!", "No passwords have expired"}));
    EXPECT_EQ(main->ui().SB->text(), "0 items");
}

TEST_F(MainWindowTest, TheToolbarsPicturesAndCaptionsSitOnCommonLines)
{
    auto& u = main->ui();
    QWidget* bar = u.cmdOpen->parentWidget();
    // Both points are mapped into the toolbar's coordinates, so buttons with different parents or
    // offsets can be compared. Captions must match exactly, and picture centres may differ by one
    // pixel.
    const auto captionBottom = [bar](PictureButton* b) { return b->mapTo(bar, b->captionRect().bottomLeft()).y(); };
    const auto pictureMiddle = [bar](PictureButton* b) { return b->mapTo(bar, b->pictureRect().center()).y(); };
    for (PictureButton* b :
         {u.cmdAddGroup, u.cmdEditGroup, u.cmdDelGroup, u.cmdReport, u.cmdLog, u.cmdExpire, u.cmdOptions, u.cmdFind}) {
        EXPECT_EQ(captionBottom(b), captionBottom(u.cmdOpen)) << b->text().toStdString();
        EXPECT_NEAR(pictureMiddle(b), pictureMiddle(u.cmdOpen), 1) << b->text().toStdString();
    }
}

TEST_F(MainWindowTest, TheGroupListShowsAtMostTenRowsAndScrolls)
{
    createDatabase("work.pdb", "secret1", false);
    // Eleven groups is one more than the ten rows the list may show, so the list has to scroll.
    for (int i = 1; i <= 11; ++i)
        main->session().connection().exec(QStringLiteral("INSERT INTO Groups (Name) VALUES ('Group %1');").arg(i));
    main->DM().qryGroups.refresh();
    QComboBox* groups = main->ui().cboGroup;
    ASSERT_EQ(groups->count(), 11);
    groups->showPopup();
    QAbstractItemView* list = groups->view();
    // The row count is the viewport height divided by the height of one row; for example, a
    // 200-pixel viewport with 20-pixel rows gives 10.
    const int rowsShown = list->viewport()->height() / list->sizeHintForRow(0);
    const bool scrolls = list->verticalScrollBar()->maximum() > 0;
    groups->hidePopup();
    EXPECT_EQ(rowsShown, 10);
    EXPECT_TRUE(scrolls);
}

TEST_F(MainWindowTest, FileDialogsStartInTheProgramFolderUntilOneIsUsed)
{
    // The cancel is queued so the open dialog ends with no choice; only its starting folder is
    // checked.
    files.queueCancel();
    main->mnuFileOpenClick();
    ASSERT_EQ(files.calls.size(), 1u);
    EXPECT_EQ(files.calls[0].startDir, QCoreApplication::applicationDirPath());
}

TEST_F(MainWindowTest, ClosingWritesTheEditingKeysButNoPositionWithoutScreenpos)
{
    main->close();
    EXPECT_EQ(settings.readString("Options", "Editing", "x"), "1");
    EXPECT_EQ(settings.readString("Options", "warn", "x"), "0");
    // With screenpos off, no position key is written at all, so the default "none" comes back.
    EXPECT_EQ(settings.readString("Options", "screenleft", "none"), "none");
    settings.writeBool("Options", "screenpos", true);
    main.reset();
    // A second window is built over the same settings, now with screenpos on. Its geometry and the
    // width written at its close are both checked.
    main = std::make_unique<TfrmMain>(
        AppServices{dir.path(), settings, alias, log, clock, messages, files, sounds, clipboard}, session);
    EXPECT_EQ(main->geometry(), QRect(0, 0, 640, 480));
    main->close();
    EXPECT_EQ(settings.readInt("Options", "screenwidth", 0), 640);
}

TEST_F(MainWindowTest, AFailedCloseStopsTheShutdownWithTheDatabaseOpen)
{
    createDatabase("x.pdb", "secret1");
    Connection& db = main->session().connection();
    db.exec("INSERT INTO Passwords (GroupID, Description) VALUES (1, 'mail');");
    main->DM().qryGroups.refresh();
    main->DM().qryPasswords.refresh();
    // The trigger makes every update of Passwords fail, so saving the pending edit during the
    // close fails.
    db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Passwords BEGIN SELECT RAISE(ABORT, 'no room to store'); END;");
    main->ui().txtID->setFocus();
    QTest::keyClicks(main->ui().txtID, "me");
    ASSERT_TRUE(main->DM().qryPasswords.isEditing());

    messages.expectError();
    // close returns false when the save fails. The window, the open session and the typed text all
    // survive, and no settings have been written yet.
    EXPECT_FALSE(main->close());
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(messages.boxes.back().kind, "error");
    const QString text = messages.boxes.back().text;
    EXPECT_TRUE(text.contains("no room to store")) << text.toStdString();
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->session().isOpen());
    EXPECT_EQ(main->ui().txtID->text(), "me");
    EXPECT_EQ(settings.readString("Options", "Editing", "none"), "none") << "the settings are written at the end";

    // Once the trigger is dropped, the same close succeeds and writes the settings.
    db.exec("DROP TRIGGER refuse;");
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(main->session().isOpen());
    EXPECT_EQ(settings.readString("Options", "Editing", "none"), "1");
}

// The exit that makes the backup finds an index page damaged: the backup
// keeps its good copy, and the user is told which file is damaged and which
// copy to restore.
TEST_F(MainWindowTest, AnExitWithADamagedDatabaseKeepsTheGoodBackupAndNamesTheFile)
{
    createDatabase("x.pdb", "secret1");
    Connection& db = main->session().connection();
    // 3,000 accounts; the index on the account number is built last, so that
    // its pages end the file.
    db.exec("DROP INDEX PasswordKey;");
    test::AddNumberedAccounts(db, 3000);
    db.exec("CREATE INDEX PasswordKey ON Passwords (PasswordID);");
    main->mnuFileCloseDatabaseClick();

    // One byte of the index's last page, in the scrambled file (4 bytes of
    // header before the database's own bytes).
    QByteArray bytes = dir.read("x.pdb");
    // This is the middle byte of the last page. With a page size P and a file of 4 + n·P bytes,
    // the index is 4 + n·P − P/2. The XOR flips a single bit there.
    const qsizetype at = 4 + (bytes.size() - 4) - kDatabasePageSize / 2;
    bytes[at] = char(bytes[at] ^ 0x10);
    dir.write("x.pdb", bytes);
    QDir(dir.path()).mkdir("backup");
    dir.write("backup/x.pdb", "the good backup");
    test::BackUpAtEveryClose(settings, dir.file("backup"));

    unlock("secret1");
    ASSERT_TRUE(main->session().isOpen());
    // Earlier boxes are cleared, so only the messages of the exit are counted.
    messages.boxes.clear();
    EXPECT_TRUE(main->close());

    EXPECT_EQ(dir.read("backup/x.pdb"), "the good backup");
    // The backup count is unchanged, so the backup is still due at the next close.
    EXPECT_EQ(settings.readInt("Backup", "count", 0), 1) << "the backup stays due";
    ASSERT_EQ(messages.boxes.size(), 1u) << messages.texts().join("\n").toStdString();
    EXPECT_TRUE(messages.boxes[0].text.contains(dir.file("x.pdb"))) << messages.boxes[0].text.toStdString();
    EXPECT_TRUE(messages.boxes[0].text.contains("looks damaged")) << messages.boxes[0].text.toStdString();
    EXPECT_TRUE(messages.boxes[0].text.contains(dir.file("backup/x.pdb"))) << messages.boxes[0].text.toStdString();
}

TEST_F(MainWindowTest, AMasterPasswordOf64CharactersCreatesClosesScrambledReopensAndChanges)
{
    // The password is 4 marked characters followed by 60 more, 64 in all; next has the same
    // length.
    const QString longest = QStringLiteral("Kz9!") + QString(60, 'w'); // 64 characters
    const QString next = QStringLiteral("Qa4#") + QString(60, 'v');
    QString typedInNew, typedInVerify;
    files.queueAnswer(dir.file("long.pdb"));
    modal.then<TfrmNewMasterPassword>([&](TfrmNewMasterPassword& d) {
        QTest::keyClicks(d.txtPassword, longest + "xyz"); // the 65th character on do not go in
        QTest::keyClicks(d.txtVerify, longest + "xyz");
        // The fields are read inside the script, while the dialog is still open.
        typedInNew = d.txtPassword->text();
        typedInVerify = d.txtVerify->text();
        d.cmdCreateDB->click();
    });
    main->mnuFileNewClick();
    EXPECT_EQ(typedInNew, longest);
    EXPECT_EQ(typedInVerify, longest);
    ASSERT_TRUE(main->session().isOpen());
    EXPECT_EQ(main->session().CurrentMasterPassword(), longest);

    main->session().CloseDatabase();
    // A plain SQLite file starts with this header, so the closed file must not start with it.
    EXPECT_FALSE(dir.read("long.pdb").startsWith("SQLite format 3")) << "scrambled at the close";
    unlock(longest);
    ASSERT_TRUE(main->session().isOpen());

    modal.then<TfrmChangePassword>([&](TfrmChangePassword& d) {
        QTest::keyClicks(d.txtCurrent, longest);
        QTest::keyClicks(d.txtNew, next);
        QTest::keyClicks(d.txtVerify, next);
        d.cmdOK->click();
    });
    main->mnuFileChangeMasterPasswordClick();
    // With valid values the only message is the success message.
    EXPECT_EQ(messages.texts(), QStringList{"Master Password Changed!"});
    EXPECT_EQ(main->session().CurrentMasterPassword(), next);
    main->session().CloseDatabase();
    unlock(next);
    EXPECT_TRUE(main->session().isOpen());
}

} // namespace
