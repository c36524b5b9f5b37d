// What every dialog leaves behind: the main window active again once the
// dialog has closed.
#include "MainWindowFixture.h"

#include "store/Connection.h"
#include "ui/TfrmWelcome.h"
#include "ui/dialogs/TfrmExpired.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace lw;
using lw::test::MainWindowTest;

namespace {

// Fixture with an unlocked database holding one account in group 1 that carries an expiry date, so
// the expired list has a row to show when its dialog opens.
class DialogFocus : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        createDatabase("focus.pdb", "secret1");
        main->session().connection().exec("INSERT INTO Passwords (GroupID, Description, ID, ExpireDate) VALUES "
                                          "(1, 'Webmail', 'alice', '2026-01-01 00:00:00')");
        // The insert goes straight to the connection, so the passwords dataset is refreshed to
        // take in the new row.
        main->DM().qryPasswords.refresh();
    }

    // Makes the main window the active one before a dialog is opened. The ASSERT inside this void
    // helper only returns from the helper, so a test calling it carries on even if activation
    // failed.
    void activate()
    {
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    // The dialogs the main window opens, each by its command.
    std::vector<std::pair<QString, std::function<void()>>> dialogs()
    {
        // Each lambda holds a reference to the fixture's main window, so the list is only valid
        // while that window lives, which it does for the whole test.
        TfrmMain& m = *main;
        return {
            {"TfrmGenerate", [&m] { m.cmdPasswordClick(); }},
            {"TfrmFind", [&m] { m.mnuEditFindClick(); }},
            {"TfrmExpired", [&m] { m.mnuPasswordsExpiredClick(); }},
            {"TfrmOptions", [&m] { m.mnuEditOptionsClick(); }},
            {"TfrmBackup", [&m] { m.mnuFileBackupClick(); }},
            {"TfrmLog", [&m] { m.mnuEditLogClick(); }},
            {"TfrmAbout", [&m] { m.AboutLockwell1Click(); }},
            {"TfrmChangePassword", [&m] { m.mnuFileChangeMasterPasswordClick(); }},
            {"TfrmEditGroup", [&m] { m.mnuGroupsNewClick(); }},
            {"TfrmEditDescription", [&m] { m.mnuPasswordsEditDescriptionClick(); }},
            {"TfrmSelectReport", [&m] { m.mnuGroupsReportsClick(); }},
            {"TfrmWelcome", [&m] { TfrmWelcome::Execute(&m, [] {}); }},
        };
    }
};

// Every dialog is run in turn and each one that leaves the main window inactive is collected, so
// one failure names all of them instead of stopping at the first.
TEST_F(DialogFocus, TheMainWindowIsActiveAgainAfterEveryDialog)
{
    QStringList notActive;
    for (const auto& [name, command] : dialogs()) {
        activate();
        // Queues one scripted step that rejects the next QDialog to open, so each command returns
        // instead of waiting for a user.
        modal.then<QDialog>([](QDialog& d) { d.reject(); });
        command();
        // Checked once the command has returned and its dialog has been dismissed by the scripted
        // step.
        if (QApplication::activeWindow() != main.get())
            notActive << name;
    }
    EXPECT_TRUE(notActive.isEmpty()) << notActive.join(", ").toStdString();
}

// Closes the reminder through its own Close button rather than reject. The '&' mnemonic marker is
// stripped before comparing the text, and reject runs afterwards only if no click closed the
// dialog, so the test cannot hang.
TEST_F(DialogFocus, TheExpiredReminderClosedByItsButtonGivesTheFocusBack)
{
    activate();
    modal.then<TfrmExpired>([](TfrmExpired& d) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text().remove('&') == "Close")
                QTest::mouseClick(b, Qt::LeftButton);
        if (d.isVisible())
            d.reject();
    });
    main->mnuPasswordsExpiredClick();
    EXPECT_EQ(QApplication::activeWindow(), main.get());
}

} // namespace
