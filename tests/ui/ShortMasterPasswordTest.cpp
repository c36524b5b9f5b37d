/*
 * Tests that a master password shorter than ten characters brings up a confirm box before a new
 * database is created or a master password is replaced, and that ten or more characters bring
 * none. Each test queues the message answers and then drives the modal dialog through modal.then.
 * warnings counts confirm boxes whose text starts with kWarningStart, across every box shown
 * during the test. Answering No keeps the dialog open with focus back in the password field, and
 * Yes goes ahead.
 */
#include "MainWindowFixture.h"

#include "generator/PasswordStrength.h"
#include "ui/dialogs/TfrmChangePassword.h"
#include "ui/dialogs/TfrmNewMasterPassword.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lw;
using lw::test::MainWindowTest;

namespace {

// Only the start is matched, so the rest of the warning text does not affect the count.
const char* const kWarningStart = "This master password is shorter than 10 characters.";

class ShortMasterPasswordTest : public MainWindowTest {
protected:
    int warnings() const
    {
        int n = 0;
        for (const auto& box : messages.boxes)
            n += box.kind == "confirm" && box.text.startsWith(kWarningStart);
        return n;
    }
};

TEST_F(ShortMasterPasswordTest, ANewDatabaseWithAShortPasswordIsCreatedOnlyAfterYes)
{
    const QString path = dir.file("family.pdb");
    // The queued path is what the file dialog returns for the new database.
    files.queueAnswer(path);
    modal.then<TfrmNewMasterPassword>([&](TfrmNewMasterPassword& d) {
        QTest::keyClicks(d.txtPassword, "sixsix");
        EXPECT_EQ(d.lblStrength->text(), TypedStrengthText("sixsix"));
        QTest::keyClicks(d.txtVerify, "sixsix");
        // Queued before the click so the warning is answered No.
        messages.queueAnswer(false);
        d.cmdCreateDB->click();
        EXPECT_TRUE(d.isVisible()) << "Cancel keeps the dialog open";
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(d.txtPassword->hasFocus());
        messages.queueAnswer(true);
        d.cmdCreateDB->click();
    });
    main->mnuFileNewClick();
    // One warning for each of the two clicks.
    EXPECT_EQ(warnings(), 2);
    EXPECT_TRUE(main->session().isOpen());
    EXPECT_EQ(main->session().CurrentMasterPassword(), "sixsix");
}

TEST_F(ShortMasterPasswordTest, TenCharactersOrMoreAreNotWarnedAbout)
{
    // "tencharsok" is exactly ten characters, the shortest length that gets no warning; warnings()
    // also covers the boxes shown while creating the database.
    createDatabase("family.pdb", "tencharsok");
    EXPECT_TRUE(main->session().isOpen());
    modal.then<TfrmChangePassword>([](TfrmChangePassword& d) {
        QTest::keyClicks(d.txtCurrent, "tencharsok");
        QTest::keyClicks(d.txtNew, "fourteen chars");
        QTest::keyClicks(d.txtVerify, "fourteen chars");
        d.cmdOK->click();
    });
    main->mnuFileChangeMasterPasswordClick();
    EXPECT_EQ(warnings(), 0);
    EXPECT_EQ(main->session().CurrentMasterPassword(), "fourteen chars");
}

TEST_F(ShortMasterPasswordTest, AShortNewMasterPasswordReplacesTheOldOnlyAfterYes)
{
    createDatabase("work.pdb", "secret1");
    modal.then<TfrmChangePassword>([&](TfrmChangePassword& d) {
        QTest::keyClicks(d.txtCurrent, "secret1");
        QTest::keyClicks(d.txtNew, "better2");
        EXPECT_EQ(d.lblStrength->text(), TypedStrengthText("better2"));
        QTest::keyClicks(d.txtVerify, "better2");
        messages.queueAnswer(false);
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible()) << "Cancel keeps the dialog open";
        EXPECT_TRUE(d.txtNew->hasFocus());
        EXPECT_EQ(main->session().CurrentMasterPassword(), "secret1");
        messages.queueAnswer(true);
        d.cmdOK->click();
    });
    main->mnuFileChangeMasterPasswordClick();
    EXPECT_EQ(warnings(), 2);
    EXPECT_EQ(messages.boxes.back().text, "Master Password Changed!");
    EXPECT_EQ(main->session().CurrentMasterPassword(), "better2");
}

} // namespace
