// The main window under the keyboard: F4 from any control, menu access keys
// from every field, dates typed into the date edits, the clipboard and Lock
// Edits in the account fields, the page staying in place, and every way of
// closing the window ending the program.
#include "MainWindowFixture.h"

#include "store/Connection.h"
#include "ui/main/MainControls.h"
#include "ui/widgets/NullableDateEdit.h"
#include "ui/widgets/PictureButton.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace lw;
using lw::test::MainWindowTest;

namespace {

// Adds helpers for the keyboard tests: a database with one account, and an active window that can
// take key presses.
class MainKeyboard : public MainWindowTest {
protected:
    void openWithAnAccount()
    {
        createDatabase("work.pdb", "secret1");
        // The row is inserted straight through the connection, past the datasets. Both queries are
        // then refreshed so that the grid and the fields show the account "mail" with ID "me" and
        // password "pw1".
        main->session().connection().exec(
            "INSERT INTO Passwords (GroupID, Description, ID, Password) VALUES (1, 'mail', 'me', 'pw1');");
        main->DM().qryGroups.refresh();
        main->DM().qryPasswords.refresh();
        activate();
    }
    void activate()
    {
        main->activateWindow();
        // An ASSERT in a void helper only returns from the helper, so a test that calls it carries
        // on even when the window never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    // A minimized window also counts as hidden, so the F4 tests pass whether the window hides or
    // minimizes.
    bool hidden() const { return !main->isVisible() || main->isMinimized(); }
};

TEST_F(MainKeyboard, F4HidesTheWindowFromTheGroupBoxInsteadOfOpeningItsList)
{
    openWithAnAccount();
    QComboBox* groups = main->ui().cboGroup;
    groups->setFocus();
    // Many styles open a combo box's list on F4, so the test checks that the list stayed shut and
    // the window was hidden instead.
    QTest::keyClick(groups, Qt::Key_F4);
    EXPECT_FALSE(groups->view()->isVisible()) << "the list opened";
    EXPECT_TRUE(hidden());
}

TEST_F(MainKeyboard, F4WithModifiersHidesTheWindowWithNoControlFocused)
{
    activate();
    // With focus cleared, the key goes to the window itself rather than to a control.
    if (QWidget* f = QApplication::focusWidget())
        f->clearFocus();
    QTest::keyClick(main.get(), Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(hidden());
}

TEST_F(MainKeyboard, MenuAccessKeysReachTheMenusFromEveryField)
{
    openWithAnAccount();
    auto& u = main->ui();
    for (QWidget* field :
         std::initializer_list<QWidget*>{u.cboGroup, u.GridDescription, u.txtID, u.txtPassword, u.DateExpire->editor(),
                                         u.DateAssign->editor(), u.txtURL, u.MemoNotes}) {
        field->setFocus();
        // Focusing a compound control can pass the focus to a child inside it, so the key is sent
        // to whichever widget actually holds the focus.
        QWidget* typedInto = QApplication::focusWidget();
        QTest::keyClick(typedInto, Qt::Key_F, Qt::AltModifier);
        // The menu's state is read before it is closed, and it is closed before the check, so a
        // failure for one field leaves no menu open for the next.
        const bool menuOpened = u.mnuFile->isVisible();
        u.mnuFile->close();
        EXPECT_TRUE(menuOpened) << field->metaObject()->className();
    }
    // The Alt key presses must not reach any field as typed text; the dataset staying in Browse
    // shows that no edit began.
    EXPECT_EQ(main->DM().qryPasswords.state(), Dataset::State::Browse) << "nothing was typed";
}

TEST_F(MainKeyboard, ADateTypedAfterTabFromThePasswordIsStoredAndShownInFull)
{
    openWithAnAccount();
    auto& u = main->ui();
    u.txtPassword->setFocus();
    QWidget* at = u.txtPassword;
    // At most three Tabs are pressed. The loop stops once the focus is anywhere inside the date
    // control, since it may land on a child of the control.
    for (int i = 0; i < 3 && !u.DateExpire->isAncestorOf(at); ++i) {
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
    }
    ASSERT_TRUE(u.DateExpire->isAncestorOf(at)) << "Tab does not reach Date Expires";
    // A blank date shows as a single space, not as a default date.
    EXPECT_EQ(u.DateExpire->editor()->text(), " ") << "a blank date stays blank on the way in";
    QTest::keyClicks(at, "12/31/2020");
    QTest::keyClick(at, Qt::Key_Tab);
    // The typed month/day/year is stored as that date at midnight once Tab leaves the edit.
    EXPECT_EQ(main->DM().qryPasswords.value("ExpireDate").toDateTime(), QDateTime(QDate(2020, 12, 31), QTime(0, 0)));
    EXPECT_EQ(u.DateExpire->editor()->text(), "December 31, 2020");
}

TEST_F(MainKeyboard, TheDateEditsShowTheLongFormAndAreEditedAsMonthDayYear)
{
    openWithAnAccount();
    NullableDateEdit* date = main->ui().DateAssign;
    date->setDate(QDate(2024, 3, 5));
    // Without focus the edit shows the long form; with focus it shows the month/day/year form, and
    // it goes back to the long form once the focus leaves.
    EXPECT_EQ(date->editor()->text(), "March 05, 2024");
    date->editor()->setFocus();
    EXPECT_EQ(date->editor()->text(), "03/05/2024");
    main->ui().txtID->setFocus();
    EXPECT_EQ(date->editor()->text(), "March 05, 2024");
}

// The Edit menu's Copy, also through Ctrl+C, reaches the control with the
// focus whatever it is: here the text of a date edit.
TEST_F(MainKeyboard, CopyReachesTheDateEditWithTheFocus)
{
    openWithAnAccount();
    auto& u = main->ui();
    u.DateExpire->setDate(QDate(2026, 12, 12));
    QDateEdit* editor = u.DateExpire->editor();
    editor->setFocus();
    editor->selectAll();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(u.DateExpire->isAncestorOf(focused));
    QStringList copied;
    for (int way = 0; way < 2; ++way) {
        // The clipboard is reset before each way, so text left by Edit > Copy cannot make the
        // Ctrl+C check pass.
        QApplication::clipboard()->setText("before");
        if (way == 0)
            u.mnuEditCopy->trigger();
        else
            QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        // Queued events are processed so that any clipboard work they carry has run before the
        // clipboard is read.
        QCoreApplication::processEvents();
        copied << QApplication::clipboard()->text();
    }
    // Both ways copy the month/day/year form, the one shown while the edit has the focus.
    EXPECT_EQ(copied, (QStringList{"12/12/2026", "12/12/2026"})) << "Edit > Copy, then Ctrl+C";
}

// With Lock Edits up the fields keep their text, but Tab, Shift+Tab and the
// arrows still move, and copying still works.
TEST_F(MainKeyboard, LockEditsStopsEditingButNotMovingBetweenFields)
{
    openWithAnAccount();
    auto& u = main->ui();
    u.cmdLockEdit->click();
    // The click must turn editing off; if it did not, the rest of the test would prove nothing, so
    // the test stops here.
    ASSERT_FALSE(main->EditingEnabled);
    u.txtID->setFocus();
    u.txtID->setCursorPosition(0);
    QTest::keyClick(u.txtID, Qt::Key_Right);
    // With the caret at 0, Right moves it to 1, and Shift+End then selects the rest of "me", which
    // is "e".
    EXPECT_EQ(u.txtID->cursorPosition(), 1) << "the arrow did not move the caret";
    QTest::keyClick(u.txtID, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(u.txtID->selectedText(), "e");
    QApplication::clipboard()->setText("before");
    QTest::keyClick(u.txtID, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), "e");
    QTest::keyClick(u.txtID, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, u.txtID) << "Tab stayed in the ID";
    QTest::keyClick(next, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), u.txtID) << "Shift+Tab did not come back";
    u.MemoNotes->setFocus();
    QTest::keyClick(u.MemoNotes, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), u.MemoNotes) << "Tab stayed in the notes";
    // keyClicks sends the keys straight to the widget whatever holds the focus. Neither the typed
    // keys nor Delete may change "me", the notes stay empty, and no edit begins.
    QTest::keyClicks(u.txtID, "xyz");
    QTest::keyClick(u.txtID, Qt::Key_Delete);
    EXPECT_EQ(u.txtID->text(), "me");
    EXPECT_EQ(u.MemoNotes->toPlainText(), "");
    EXPECT_EQ(main->DM().qryPasswords.state(), Dataset::State::Browse);
}

TEST_F(MainKeyboard, ThePasswordReachedByTabKeepsItsTextUnselected)
{
    openWithAnAccount();
    auto& u = main->ui();
    u.txtID->setFocus();
    QWidget* at = u.txtID;
    // At most three Tabs from the ID must reach the password field.
    for (int i = 0; i < 3 && at != u.txtPassword; ++i) {
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
    }
    ASSERT_EQ(at, u.txtPassword) << "Tab does not reach the password";
    EXPECT_FALSE(u.txtPassword->hasSelectedText());
    QTest::keyClicks(u.txtPassword, "X");
    // Had Tab selected the whole password, the single key would have replaced it with "X".
    EXPECT_NE(u.txtPassword->text(), "X") << "the key replaced the whole password";
    // The key started an edit, and cancel discards it so the close at tear-down has nothing to
    // save.
    main->DM().qryPasswords.cancel();
}

// Typing a date, and leaving the edit again, moves no control of the page.
TEST_F(MainKeyboard, TypingAnExpiryDateKeepsTheAccountPageInPlace)
{
    openWithAnAccount();
    auto& u = main->ui();
    u.DateAssign->setDate(QDate(2026, 9, 30));
    main->resize(800, 600);
    // Pending layout requests are delivered at once, so the geometries read next reflect any
    // relayout the typing caused.
    const auto settle = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); };
    const auto places = [&u] {
        return QList<QRect>{u.txtPassword->geometry(), u.txtURL->geometry(), u.DateExpire->geometry(),
                            u.DateAssign->geometry()};
    };
    settle();
    const QList<QRect> before = places();
    QDateEdit* editor = u.DateExpire->editor();
    editor->setFocus();
    QTest::keyClicks(editor, "12/12/2026");
    settle();
    EXPECT_EQ(places(), before) << "while typing";
    u.txtID->setFocus();
    settle();
    EXPECT_EQ(places(), before) << "after leaving the date";
    // The longest month's date is shown whole in both date edits.
    for (NullableDateEdit* date : {u.DateExpire, u.DateAssign}) {
        auto* line = date->editor()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        // The inner line edit must be at least as wide as the longest long-form date plus 4
        // pixels.
        EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance("September 30, 2026") + 4)
            << date->editor()->text().toStdString();
    }
    main->DM().qryPasswords.cancel();
}

TEST_F(MainKeyboard, AWebAddressIsShownFromItsStart)
{
    openWithAnAccount();
    main->session().connection().exec("UPDATE Passwords SET URL = 'https://example.com/login/a/rather/long/way/in';");
    main->DM().qryPasswords.refresh();
    // The focus is put on the grid, away from the address field, so the field shows the text as it
    // is when not being edited.
    main->ui().GridDescription->setFocus();
    EXPECT_EQ(main->ui().txtURL->text(), "https://example.com/login/a/rather/long/way/in");
    // Caret position 0 means the long address is shown from its start rather than scrolled to its
    // end.
    EXPECT_EQ(main->ui().txtURL->cursorPosition(), 0);
}

// Every way of closing the window ends the program once the closing has run,
// also while the window is hidden in the tray.
struct CloseWay {
    const char* name;
    // When this is set, the window is hidden before the close, as when it sits in the tray.
    bool hiddenFirst;
    void (*close)(TfrmMain&);
};

class ClosingEndsTheProgram : public MainWindowTest, public ::testing::WithParamInterface<CloseWay> { };

TEST_P(ClosingEndsTheProgram, AfterTheDatabaseIsClosed)
{
    createDatabase("work.pdb", "secret1");
    // The signal must fire exactly once, whichever way the window is closed.
    QSignalSpy ended(main.get(), &TfrmMain::closed);
    bool openWhenEnded = true;
    // The lambda records whether the database was still open when the signal fired; it must
    // already be closed by then.
    QObject::connect(main.get(), &TfrmMain::closed, [&] { openWhenEnded = main->session().isOpen(); });
    if (GetParam().hiddenFirst)
        main->hide();
    GetParam().close(*main);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(openWhenEnded);
    EXPECT_FALSE(main->session().isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ClosingEndsTheProgram,
    ::testing::Values(CloseWay{"FileExit", false, [](TfrmMain& m) { m.ui().mnuFileExit->trigger(); }},
                      CloseWay{"ExitButton", false, [](TfrmMain& m) { m.ui().cmdExit->click(); }},
                      CloseWay{"TrayExitWhileHidden", true, [](TfrmMain& m) { m.ui().mnuExit->trigger(); }},
                      CloseWay{"CloseBox", false, [](TfrmMain& m) { m.close(); }},
                      CloseWay{"SessionLogout", false, [](TfrmMain&) { QApplication::closeAllWindows(); }}),
    [](const ::testing::TestParamInfo<CloseWay>& way) { return std::string(way.param.name); });

// A closing that did not happen counts no step towards the next maintenance.
TEST_F(MainWindowTest, AClosingRefusedInTheSaveQuestionDoesNotEndTheProgramNorCountDown)
{
    createDatabase("work.pdb", "secret1");
    Connection& db = main->session().connection();
    // DBMaintCount starts at 5, and a refused close must leave it at 5.
    db.exec("UPDATE Options SET DBMaintCount = 5;");
    db.exec("INSERT INTO Passwords (GroupID, Description, ID) VALUES (1, 'mail', 'me');");
    main->DM().qryGroups.refresh();
    main->DM().qryPasswords.refresh();
    main->flags().WarnBeforeSave = true;
    // Typing starts an unsaved edit, and with WarnBeforeSave on the close asks about saving it
    // first.
    QTest::keyClicks(main->ui().txtID, "2");
    QSignalSpy ended(main.get(), &TfrmMain::closed);
    // The scripted Cancel refuses the close, so the closed signal never fires, the session stays
    // open and exactly one message was shown.
    messages.queueSave(SaveAnswer::Cancel);
    main->close();
    EXPECT_EQ(ended.count(), 0);
    ASSERT_TRUE(main->session().isOpen());
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(db.scalar("select DBMaintCount from Options").toInt(), 5);
    // The edit is still pending after the refused close, so it is cancelled here so that tear-down
    // can close the database.
    main->DM().qryPasswords.cancel();
}

} // namespace
