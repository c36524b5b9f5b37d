/*
 * Drives the real main window over the fixture's fake services. SetUp builds and shows the window.
 * The helpers queue scripted answers (file choices, message replies, dialog scripts through
 * ModalDriver) and then call the window's own command, so each script runs when a dialog of its
 * type comes up. TearDown closes any open database, destroys the window and then checks that
 * nothing queued was left unused.
 */
#include "MainWindowFixture.h"

#include "ui/dialogs/ShortMasterPassword.h"
#include "ui/dialogs/TfrmEnterMasterPassword.h"
#include "ui/dialogs/TfrmNewMasterPassword.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace lw::test {

void MainWindowTest::SetUp()
{
    // Every service is a fixture member declared before main, so each one outlives the window.
    // ClosingWritesTheEditingKeysButNoPositionWithoutScreenpos rebuilds the window with this same
    // list.
    main = std::make_unique<TfrmMain>(
        AppServices{dir.path(), settings, alias, log, clock, messages, files, sounds, clipboard}, session);
    main->show();
}

void MainWindowTest::TearDown()
{
    // The session is a fixture member that outlives the window, so an open database is closed here
    // while the window still exists.
    if (main && main->session().isOpen())
        main->session().CloseDatabase();
    main.reset();
    // These checks come after the window is destroyed, so answers used while it is torn down also
    // count as used.
    EXPECT_FALSE(messages.answersLeft()) << "a scripted answer was not used";
    EXPECT_FALSE(files.answersLeft()) << "a scripted file choice was not used";
    EXPECT_EQ(modal.stepsLeft(), 0) << "a dialog the test expected never came up";
}

void MainWindowTest::createDatabase(const QString& name, const QString& password, bool samples)
{
    files.queueAnswer(dir.file(name));
    const auto boxesBefore = std::ptrdiff_t(messages.boxes.size());
    // The script runs only later, inside mnuFileNewClick, so password and samples are captured by
    // value rather than by reference.
    modal.then<TfrmNewMasterPassword>([=, this](TfrmNewMasterPassword& d) {
        QTest::keyClicks(d.txtPassword, password);
        QTest::keyClicks(d.txtVerify, password);
        d.chkSample->setChecked(samples);
        // A yes is queued only for the middle lengths. Shorter than 4 is refused by the dialog
        // itself, and from kSafeMasterPasswordLength on no warning comes up, so a queued answer
        // would be left over at tear-down.
        if (password.size() >= 4 && password.size() < kSafeMasterPasswordLength)
            messages.queueAnswer(true);
        d.cmdCreateDB->click();
    });
    main->mnuFileNewClick();
    // Yes to the short-password warning is part of the set-up here; the
    // warning's own tests look at it.
    auto& boxes = messages.boxes;
    // Only confirm boxes added by this call are removed, and remove_if keeps the order of the
    // rest. Any box that was already there, and any non-confirm box, stays for the test to
    // inspect.
    boxes.erase(std::remove_if(boxes.begin() + boxesBefore, boxes.end(),
                               [](const FakeMessages::Box& box) { return box.kind == "confirm"; }),
                boxes.end());
}

void MainWindowTest::answerPasswordPrompt(const QString& password, bool giveUp)
{
    // This only queues the script; the caller then opens the prompt, for example with
    // RestoreFromTray. With giveUp the dialog is rejected after OK has been clicked.
    modal.then<TfrmEnterMasterPassword>([=](TfrmEnterMasterPassword& d) {
        QTest::keyClicks(d.txtPassword, password);
        d.cmdOK->click();
        if (giveUp)
            d.reject();
    });
}

void MainWindowTest::unlock(const QString& password)
{
    modal.then<TfrmEnterMasterPassword>([=](TfrmEnterMasterPassword& d) {
        QTest::keyClicks(d.txtPassword, password);
        QTest::keyClick(d.txtPassword, Qt::Key_Return);
    });
    main->ShowUnlockDialog();
}

QStringList MainWindowTest::logLines() const
{
    // The log is read as Latin-1 and split on CRLF. Empty parts are skipped, so a trailing line
    // break adds no empty entry.
    return QString::fromLatin1(dir.read("Log.txt")).split("\r\n", Qt::SkipEmptyParts);
}

} // namespace lw::test
