// A later start of the program hands its database to the running window:
// the window comes to the front, through the master password when it is
// locked, and opens the database as File > Open does, with its questions.
#include "MainWindowFixture.h"

#include "store/Connection.h"
#include "ui/TfrmWelcome.h"
#include "ui/dialogs/TfrmEnterMasterPassword.h"
#include "ui/dialogs/TfrmOptions.h"
#include "ui/main/MainControls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lw;
using lw::test::MainWindowTest;

namespace {

// Generous: the open waits for dialogs on a timer of its own.
constexpr int kWaitMs = 10000;

// Two databases: other.pdb (closed, password "other22") and work.pdb, open
// with one account.
class AnotherStart : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        createDatabase("other.pdb", "other22");
        createDatabase("work.pdb", "secret1");
        Connection& db = main->session().connection();
        db.exec("INSERT INTO Passwords (GroupID, Description, ID) VALUES (1, 'mail', 'alice');");
        main->DM().qryPasswords.refresh();
    }
    // Answers the next master password prompt, noting its caption.
    void answerPrompt(const QString& password, bool cancel = false)
    {
        modal.then<TfrmEnterMasterPassword>([=, this](TfrmEnterMasterPassword& d) {
            prompts << d.windowTitle();
            if (cancel) {
                d.reject();
                return;
            }
            QTest::keyClicks(d.txtPassword, password);
            d.cmdOK->click();
        });
    }
    QString openFile() const { return main->session().isOpen() ? alias.GetDatabasePath() : QString(); }
    bool settled() const { return QApplication::activeModalWidget() == nullptr && modal.stepsLeft() == 0; }
    QString storedID() { return main->session().connection().scalar("SELECT ID FROM Passwords").toString(); }

    QStringList prompts;
};

TEST_F(AnotherStart, ClosesTheOpenDatabaseWithTheSaveQuestionAndOpensTheOneGiven)
{
    main->flags().WarnBeforeSave = true;
    QTest::keyClicks(main->ui().txtID, "2");
    ASSERT_EQ(main->DM().qryPasswords.state(), Dataset::State::Edit);
    messages.queueSave(SaveAnswer::Yes);
    answerPrompt("other22");

    main->answerAnotherStart(dir.file("other.pdb"));

    EXPECT_EQ(prompts, QStringList{"Lockwell - other"});
    EXPECT_EQ(openFile(), dir.file("other.pdb"));
    EXPECT_EQ(main->windowTitle(), " Lockwell - other");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, "save");
    main->mnuFileCloseDatabaseClick();
    alias.SetDatabasePath(dir.file("work.pdb"));
    unlock("secret1");
    EXPECT_EQ(storedID(), "alice2");
}

TEST_F(AnotherStart, CancelAtTheSaveQuestionKeepsTheDatabaseAndTheEdit)
{
    main->flags().WarnBeforeSave = true;
    QTest::keyClicks(main->ui().txtID, "2");
    messages.queueSave(SaveAnswer::Cancel);

    main->answerAnotherStart(dir.file("other.pdb"));

    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(openFile(), dir.file("work.pdb"));
    EXPECT_EQ(main->DM().qryPasswords.state(), Dataset::State::Edit);
    EXPECT_EQ(main->ui().txtID->text(), "alice2");
    main->mnuEditUndoClick();
}

// Locked, the window comes back through the locked database's password
// first; only then is the database given opened. Without that password
// nothing changes.
TEST_F(AnotherStart, ALockedWindowAsksForItsOwnPasswordFirst)
{
    main->LockDatabase();
    ASSERT_TRUE(main->isLocked());
    ASSERT_FALSE(main->isVisible());

    answerPrompt("", true);
    main->answerAnotherStart(dir.file("other.pdb"));
    EXPECT_EQ(prompts, QStringList{"Lockwell - work"});
    EXPECT_TRUE(main->isLocked());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(alias.GetDatabasePath(), dir.file("work.pdb"));

    prompts.clear();
    answerPrompt("secret1");
    answerPrompt("other22");
    main->answerAnotherStart(dir.file("other.pdb"));
    EXPECT_EQ(prompts, (QStringList{"Lockwell - work", "Lockwell - other"}));
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->isLocked());
    EXPECT_EQ(openFile(), dir.file("other.pdb"));
}

// A dialog on screen is not cut short: the database waits until it has
// closed, and then opens.
TEST_F(AnotherStart, TheOpenWaitsForTheDialogOnScreen)
{
    qsizetype promptsWhileOptions = -1;
    modal.then<TfrmOptions>([&](TfrmOptions& d) {
        main->answerAnotherStart(dir.file("other.pdb"));
        promptsWhileOptions = prompts.size();
        d.reject();
    });
    answerPrompt("other22");
    main->mnuEditOptionsClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return settled(); }, kWaitMs));

    EXPECT_EQ(promptsWhileOptions, 0);
    EXPECT_EQ(prompts, QStringList{"Lockwell - other"});
    EXPECT_EQ(openFile(), dir.file("other.pdb"));
}

// The prompt of a start (or of File > Open) only waits for a database: it
// gives way to the one handed over, and so does the welcome.
TEST_F(AnotherStart, AStartsPromptAndTheWelcomeGiveWay)
{
    main->mnuFileCloseDatabaseClick();
    modal.then<TfrmEnterMasterPassword>([&](TfrmEnterMasterPassword& d) {
        prompts << d.windowTitle();
        main->answerAnotherStart(dir.file("other.pdb"));
    });
    answerPrompt("other22");
    main->ShowUnlockDialog();
    EXPECT_TRUE(QTest::qWaitFor([&] { return settled(); }, kWaitMs));
    EXPECT_EQ(prompts, (QStringList{"Lockwell - work", "Lockwell - other"}));
    EXPECT_EQ(openFile(), dir.file("other.pdb"));

    main->mnuFileCloseDatabaseClick();
    prompts.clear();
    bool welcomed = false;
    modal.then<TfrmWelcome>([&](TfrmWelcome&) {
        welcomed = true;
        main->answerAnotherStart(dir.file("work.pdb"));
    });
    answerPrompt("secret1");
    TfrmWelcome::Execute(main.get(), [] { ADD_FAILURE() << "the welcome's Yes ran"; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return settled(); }, kWaitMs));
    EXPECT_TRUE(welcomed);
    EXPECT_EQ(prompts, QStringList{"Lockwell - work"});
    EXPECT_EQ(openFile(), dir.file("work.pdb"));
}

TEST_F(AnotherStart, AMissingFileIsNamedAndTheOpenDatabaseStays)
{
    main->answerAnotherStart(dir.file("gone.pdb"));
    EXPECT_EQ(messages.texts(), QStringList{"The database \"" + dir.file("gone.pdb") + "\" does not exist."});
    EXPECT_EQ(openFile(), dir.file("work.pdb"));
}

// Without a database the window only comes to the front: back from a
// minimise, and from the tray.
TEST_F(AnotherStart, WithoutADatabaseTheWindowOnlyComesToTheFront)
{
    main->showMinimized();
    ASSERT_TRUE(main->isMinimized());
    main->answerAnotherStart({});
    EXPECT_FALSE(main->isMinimized());
    EXPECT_TRUE(main->isVisible());

    main->mnuFileCloseDatabaseClick();
    main->hide(); // as the tray hides it
    main->trayLock().hideInTray();
    main->answerAnotherStart({});
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->trayLock().hiddenInTray());
    EXPECT_FALSE(main->session().isOpen());
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
