/*
 * Tests the account page of the main window against a database holding two accounts. `open()`
 * writes the display mode and accounts straight into the tables, refreshes the window's datasets
 * and reapplies the mask. Each test then drives the widgets with synthetic enter, leave and focus
 * events, key clicks, clipboard pastes and button clicks. It checks what the widgets show, the
 * current dataset's values and state, and what the database ends up storing. Two parameterised
 * suites cover the three display modes and over-long stored values in each text field.
 */
#include "MainWindowFixture.h"

#include "store/Connection.h"
#include "store/Statement.h"
#include "ui/main/MainControls.h"
#include "ui/widgets/NullableDateEdit.h"
#include "ui/widgets/PictureButton.h"

#include <QClipboard>
#include <QDateEdit>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace lw;
using lw::test::MainWindowTest;

namespace {

class AccountPage : public MainWindowTest {
protected:
    // Writes the options and rows with SQL behind the window's back, so the three datasets must be
    // refreshed before `ApplyPasswordMask`, or the window would still show the fresh database's
    // empty state.
    void open(int mode)
    {
        createDatabase("work.pdb", "secret1");
        Connection& db = main->session().connection();
        db.exec(QStringLiteral("UPDATE Options SET showpassword = %1;").arg(mode));
        // Both accounts are in group 1; the tests rely on 'mail' being the current row after
        // refresh (ID "me", password "pw1").
        db.exec("INSERT INTO Passwords (GroupID, Description, ID, Password) VALUES (1, 'mail', 'me', 'pw1'),"
                " (1, 'news', 'you', 'pw2');");
        main->DM().qryOptions.refresh();
        main->DM().qryGroups.refresh();
        main->DM().qryPasswords.refresh();
        main->ApplyPasswordMask();
    }
    bool masked() { return main->ui().txtPassword->echoMode() == QLineEdit::Password; }
    void send(QWidget* w, QEvent::Type type)
    {
        // Enter goes as a `QEnterEvent`, with local, scene and global positions all at (1,1),
        // because Qt 6 enter handlers take that type; every other type goes as a bare `QEvent`.
        if (type == QEvent::Enter) {
            QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(w, &e);
        } else {
            QEvent e(type);
            QApplication::sendEvent(w, &e);
        }
    }
    // Sending the event directly runs the widget's focus handlers without moving the application's
    // real keyboard focus.
    void focus(QWidget* w, QEvent::Type type)
    {
        QFocusEvent e(type, Qt::MouseFocusReason);
        QApplication::sendEvent(w, &e);
    }
};

// Expected masking after each step of the fixed sequence Enter, Leave, FocusIn, FocusOut; true
// means the echo mode is `Password`.
struct DisplayCase {
    int mode;
    bool afterEnter, afterLeave, afterFocusIn, afterFocusOut;
};

class DisplayRule : public AccountPage, public ::testing::WithParamInterface<DisplayCase> { };

// Mode 1, traced: it starts masked, Enter shows clear text, Leave masks again, FocusIn shows it
// and FocusOut masks it.
TEST_P(DisplayRule, MasksByTheDatabasesMode)
{
    const DisplayCase& c = GetParam();
    open(c.mode);
    QLineEdit* pw = main->ui().txtPassword;
    EXPECT_EQ(masked(), c.mode != 0);
    send(pw, QEvent::Enter);
    EXPECT_EQ(masked(), c.afterEnter);
    send(pw, QEvent::Leave);
    EXPECT_EQ(masked(), c.afterLeave);
    focus(pw, QEvent::FocusIn);
    EXPECT_EQ(masked(), c.afterFocusIn);
    focus(pw, QEvent::FocusOut);
    EXPECT_EQ(masked(), c.afterFocusOut);
}

// Mode 0 never masks; mode 1 unmasks on hover or focus; mode 2 unmasks only on focus, so Enter
// leaves it masked.
INSTANTIATE_TEST_SUITE_P(Modes, DisplayRule,
                         ::testing::Values(DisplayCase{0, false, false, false, false},
                                           DisplayCase{1, false, true, false, true},
                                           DisplayCase{2, true, true, false, true}));

// With `WarnBeforeSave` on, a focus-in on an account nobody edited must neither pop a save
// question nor leave the dataset outside Browse.
TEST_F(AccountPage, FocusInThePasswordStoresAnUneditedAccountWithoutAsking)
{
    open(1);
    main->flags().WarnBeforeSave = true;
    focus(main->ui().txtPassword, QEvent::FocusIn);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(main->DM().qryPasswords.state(), Dataset::State::Browse);
}

// Copying reads the stored value, not the masked display, and does not lift the mask.
TEST_F(AccountPage, CopyingAMaskedPasswordPutsTheClearTextOnTheClipboard)
{
    open(1);
    main->ui().cmdpwdcopy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "pw1");
    EXPECT_TRUE(masked());
    main->ui().cmdIDCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "me");
}

// The lock blocks key input, Backspace included, but the `paste` slot still changes the text and
// is written through to the dataset's ID field.
TEST_F(AccountPage, LockEditsStopsTypingButNotTheMenusPaste)
{
    open(0);
    auto& u = main->ui();
    u.cmdLockEdit->click(); // up: editing locked
    EXPECT_FALSE(main->EditingEnabled);
    u.txtID->setFocus();
    QTest::keyClicks(u.txtID, "xyz");
    QTest::keyClick(u.txtID, Qt::Key_Backspace);
    EXPECT_EQ(u.txtID->text(), "me");
    QApplication::clipboard()->setText("pasted");
    u.txtID->selectAll();
    // Calls `QLineEdit::paste` by name, as a context menu's Paste does, so no key event passes
    // through the lock.
    QMetaObject::invokeMethod(u.txtID, "paste");
    EXPECT_EQ(u.txtID->text(), "pasted");
    EXPECT_EQ(main->DM().qryPasswords.value("ID").toString(), "pasted");
    u.cmdLockEdit->click();
    // The cursor sits at the end after the paste, so the unlocked typing appends: "pasted" becomes
    // "pasted!".
    QTest::keyClicks(u.txtID, "!");
    EXPECT_EQ(u.txtID->text(), "pasted!");
}

TEST_F(AccountPage, TypingCInADateEditGivesToday)
{
    open(0);
    QDateEdit* editor = main->ui().DateExpire->editor();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_C);
    EXPECT_EQ(main->DM().qryPasswords.value("ExpireDate").toDateTime().date(), QDate::currentDate());
}

// `openUrl` is replaced by a recorder, so no browser starts; a text of only blanks opens nothing,
// and only the second click is recorded.
TEST_F(AccountPage, TheWebAddressGoesToTheBrowserUnlessBlank)
{
    open(0);
    QList<QUrl> opened;
    main->openUrl = [&](const QUrl& u) { opened << u; };
    auto& u = main->ui();
    u.txtURL->setText("   ");
    u.cmdGo->click();
    u.txtURL->setText("https://example.org/login");
    u.cmdGo->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl("https://example.org/login"));
}

TEST_F(AccountPage, TheWebAddressGoesAsTypedBlanksIncluded)
{
    open(0);
    QList<QUrl> opened;
    main->openUrl = [&](const QUrl& u) { opened << u; };
    struct Case {
        QString typed;
        QString handed;
    };
    for (const Case& c : {Case{" example.com/login/x/z", " example.com/login/x/z"},
                          Case{"https://example.org/a b ", "https://example.org/a b "},
                          Case{"example.com/login", "http://example.com/login"}}) {
        opened.clear();
        main->ui().txtURL->setText(c.typed);
        main->ui().cmdGo->click();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].toString(), c.handed) << c.typed.toStdString();
    }
}

// A stored value longer than the field's typing limit: 2,503 characters of
// notes, or 60 characters outside the Basic Multilingual Plane, which the
// database counts as 60 and the edit as 120.
struct LongValueCase {
    const char* field;
    QString value;
};

// Lets gtest name a failing parameter by its field instead of dumping the struct's bytes.
void PrintTo(const LongValueCase& c, std::ostream* os)
{
    *os << c.field;
}

// `keys(60)` is 61 code points and 121 UTF-16 units. The leading plain "a" lets a single Delete at
// Home remove exactly one unit, so the expected stored value is `value.mid(1)`.
QString keys(int count)
{
    QString text = QStringLiteral("a");
    for (int i = 0; i < count; ++i)
        text += QString::fromUcs4(U"\U0001F511");
    return text;
}

class LongStoredValue : public AccountPage, public ::testing::WithParamInterface<LongValueCase> {
protected:
    // Any name other than "Notes", "ID" or "Password" maps to `txtURL`.
    QWidget* edit(const char* field)
    {
        auto& u = main->ui();
        const QString name(field);
        if (name == "Notes")
            return u.MemoNotes;
        return name == "ID" ? u.txtID : name == "Password" ? u.txtPassword : u.txtURL;
    }
    // Anything that is not a `QPlainTextEdit` is taken to be a `QLineEdit`.
    QString shown(QWidget* w)
    {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            return memo->toPlainText();
        return static_cast<QLineEdit*>(w)->text();
    }
};

// The prepared statement stores the value unchecked by the widget's limit; the field name goes
// into the SQL inside brackets. At End, the Z is refused because the text is already over the
// limit; Delete at Home then shortens it by one unit, and `post()` must store all the rest.
TEST_P(LongStoredValue, IsShownAndKeptWholeWhenTheUserTypesAndDeletes)
{
    const LongValueCase& c = GetParam();
    open(0);
    Statement update = main->session().connection().prepare(
        QStringLiteral("UPDATE Passwords SET [%1] = ?1 WHERE Description = 'mail';").arg(c.field));
    update.bindAt(1, c.value);
    update.step();
    main->DM().qryPasswords.refresh();
    ASSERT_TRUE(main->DM().qryPasswords.locate("Description", "mail"));
    QWidget* w = edit(c.field);
    EXPECT_EQ(shown(w), c.value);

    // To the end and back to the start of the whole text.
    const Qt::KeyboardModifiers whole = qobject_cast<QPlainTextEdit*>(w) ? Qt::ControlModifier : Qt::NoModifier;
    w->setFocus();
    QTest::keyClick(w, Qt::Key_End, whole);
    QTest::keyClick(w, Qt::Key_Z); // no room for more
    EXPECT_EQ(shown(w), c.value);
    QTest::keyClick(w, Qt::Key_Home, whole);
    QTest::keyClick(w, Qt::Key_Delete);
    main->DM().qryPasswords.post();
    EXPECT_EQ(main->session().connection().scalar(
                  QStringLiteral("SELECT [%1] FROM Passwords WHERE Description = 'mail'").arg(c.field)),
              c.value.mid(1));
}

// 2,503 notes characters against the 2,000-character notes limit seen below; each line-edit field
// gets `keys(60)`.
INSTANTIATE_TEST_SUITE_P(Fields, LongStoredValue,
                         ::testing::Values(LongValueCase{"Notes", QString(2503, 'n')}, LongValueCase{"ID", keys(60)},
                                           LongValueCase{"Password", keys(60)}, LongValueCase{"URL", keys(60)}));

// The ID limit is 100: "me" plus 98 x's. After Backspace leaves 99 characters, a paste of "12345"
// fits only "1". The notes paste of 2,100 characters is cut to 2,000, the "q" is refused, and
// 2,000 characters are stored.
TEST_F(AccountPage, TypingAndPastingStopAtTheFieldsLimit)
{
    open(0);
    auto& u = main->ui();
    u.txtID->setFocus();
    QTest::keyClick(u.txtID, Qt::Key_End);
    QTest::keyClicks(u.txtID, QString(120, 'x'));
    EXPECT_EQ(u.txtID->text(), "me" + QString(98, 'x'));
    QTest::keyClick(u.txtID, Qt::Key_Backspace);
    QApplication::clipboard()->setText("12345");
    QMetaObject::invokeMethod(u.txtID, "paste");
    EXPECT_EQ(u.txtID->text(), "me" + QString(97, 'x') + "1");

    u.MemoNotes->setFocus();
    QApplication::clipboard()->setText(QString(2100, 'p'));
    QMetaObject::invokeMethod(u.MemoNotes, "paste");
    QTest::keyClicks(u.MemoNotes, "q");
    EXPECT_EQ(u.MemoNotes->toPlainText(), QString(2000, 'p'));
    main->DM().qryPasswords.post();
    EXPECT_EQ(main->DM().qryPasswords.value("Notes").toString(), QString(2000, 'p'));
}

// Every open applies that database's mode, even when its first group has no account to show. After
// the mode is changed in the table and the echo mode is forced to `Password`, unlocking again must
// unmask, so the unlock reapplies the stored rule rather than keeping the widget's state.
TEST_F(AccountPage, EveryOpenAppliesTheDatabasesDisplayRuleAlsoWithAnEmptyFirstGroup)
{
    open(0);
    ASSERT_FALSE(masked());
    createDatabase("masked.pdb", "secret2"); // shows passwords masked; its first group is empty
    ASSERT_TRUE(main->DM().qryPasswords.isEmpty());
    EXPECT_TRUE(masked());
    main->session().connection().exec("UPDATE Options SET showpassword = 0;");
    main->session().CloseDatabase();
    main->ui().txtPassword->setEchoMode(QLineEdit::Password);
    unlock("secret2");
    EXPECT_FALSE(masked());
}

// Hover swaps `cmdOpen`'s up picture and Leave restores it, silently while no database is open.
// Once one is open, even the disabled `cmdGo` plays "MOVE" on Enter. With `ButtonSoundsOn` false,
// Enter on `cmdFind` adds nothing.
TEST_F(AccountPage, HoverPicturesSwapAndClickOnlyWithAnOpenDatabase)
{
    auto& u = main->ui();
    const QImage offOpen = u.cmdOpen->upPicture().toImage();
    send(u.cmdOpen, QEvent::Enter);
    EXPECT_NE(u.cmdOpen->upPicture().toImage(), offOpen);
    send(u.cmdOpen, QEvent::Leave);
    EXPECT_EQ(u.cmdOpen->upPicture().toImage(), offOpen);
    EXPECT_TRUE(sounds.played.isEmpty()) << "no database open";

    createDatabase("work.pdb", "secret1"); // the first group is empty: cmdGo is disabled
    // Drops any sounds played while the database was being created, so only the hover's sound is
    // counted.
    sounds.played.clear();
    ASSERT_FALSE(u.cmdGo->isEnabled());
    send(u.cmdGo, QEvent::Enter);
    EXPECT_EQ(sounds.played, QStringList{"MOVE"});
    main->ButtonSoundsOn = false;
    send(u.cmdFind, QEvent::Enter);
    EXPECT_EQ(sounds.played, QStringList{"MOVE"});
}

} // namespace
