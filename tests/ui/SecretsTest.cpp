/*
 * Tests how the main window guards secrets. Copies of IDs and passwords go to the clipboard marked
 * with a password-manager hint and are cleared after a delay. On close, only the program's own
 * clipboard content is removed. The tests also cover the lock that closes and scrambles the
 * database after idle time, on a desktop screen-lock or sleep signal, or on request, and opens it
 * again with the right password. The Secrets fixture opens one database and moves a fake clock
 * forward with later, so idle and clipboard timeouts run without waiting. Desktop signals go
 * through a dbus-daemon that PrivateBus starts, and FakeLoginManager answers the watch's
 * delay-lock requests with pipes whose release the test can see.
 */
#include "MainWindowFixture.h"

#include "settings/SecuritySettings.h"
#include "store/Connection.h"
#include "store/DatabaseFileCipher.h"
#include "ui/DesktopLockWatch.h"
#include "ui/dialogs/TfrmEditDescription.h"
#include "ui/dialogs/TfrmEditGroup.h"
#include "ui/dialogs/TfrmEnterMasterPassword.h"
#include "ui/dialogs/TfrmOptions.h"
#include "ui/main/MainControls.h"
#include "ui/widgets/NameEdit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <poll.h>
#include <unistd.h>

using namespace lw;
using lw::test::MainWindowTest;

namespace {

// The clipboard format under which the tests expect a copy to be marked with the value "secret".
const QByteArray kHint = "x-kde-passwordManagerHint";

// An open database with one account, "alice" / "pw-9", masked, and the
// password asked on the way back from the tray only after an idle lock.
class Secrets : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QApplication::clipboard()->clear();
        // "secret1" is the master password that unlock, answerPasswordPrompt and scrambledAtRest
        // use below.
        createDatabase("work.pdb", "secret1");
        Connection& db = main->session().connection();
        // The options and the account are written straight through SQL, so the three dataset
        // queries are refreshed to see them, and the mask is applied again from the new options.
        db.exec("UPDATE Options SET showpassword = 1, pwdsystray = 0;");
        db.exec("INSERT INTO Passwords (GroupID, Description, ID, Password) VALUES (1, 'mail', 'alice', 'pw-9');");
        main->DM().qryOptions.refresh();
        main->DM().qryGroups.refresh();
        main->DM().qryPasswords.refresh();
        main->ApplyPasswordMask();
    }
    void TearDown() override
    {
        // The clipboard is cleared after the base teardown, so nothing copied in one test reaches
        // the next.
        MainWindowTest::TearDown();
        QApplication::clipboard()->clear();
    }
    // Moves the fake clock forward. The idle watch and clipboard.clearWhenDue both read this
    // clock.
    void later(int seconds) { clock.time = clock.time.addSecs(seconds); }
    static QString clipboardText() { return QApplication::clipboard()->text(); }
    static QByteArray clipboardHint()
    {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        // With no clipboard data, the hint reads as empty.
        return data ? data->data(kHint) : QByteArray();
    }
    // Reads the stored row through SQL rather than the dataset, so it shows what was actually
    // written.
    QString storedID() { return main->session().connection().scalar("SELECT ID FROM Passwords").toString(); }
    // The file at rest carries the scramble of this master password's key
    // text: its first four bytes are the key's number plus the program's.
    bool scrambledAtRest(const QString& password = "secret1") const
    {
        QFile file(dir.file("work.pdb"));
        // A file that cannot be opened counts as not scrambled.
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray head = file.read(4);
        // The loops read key bytes 0 to 3, so the key text must have at least four Latin-1
        // characters.
        const QByteArray key = KeyText(password).toLatin1();
        quint32 seed = 0;
        // Builds the seed with key byte 0 as the lowest byte. For example, key bytes
        // 'a','b','c','d' give 0x64636261. kProgramIntKey is then added with 32-bit wraparound,
        // and the sum is laid out low byte first to compare with the file's head.
        for (int i = 3; i >= 0; --i)
            seed = (seed << 8) | quint8(key.at(i));
        const quint32 expected = seed + quint32(kProgramIntKey);
        QByteArray want(4, 0);
        for (int i = 0; i < 4; ++i)
            want[i] = char((expected >> (8 * i)) & 0xff);
        // A leftover "-journal" file beside the database also counts as not at rest.
        return head == want && !QFile::exists(dir.file("work.pdb-journal"));
    }
    QString currentAccount() { return main->DM().qryPasswords.value("Description").toString(); }
    QString currentGroup() { return main->DM().qryGroups.value("Name").toString(); }
};

TEST_F(Secrets, TheCopyButtonsCopyAsSecretsClearedTenSecondsLater)
{
    struct Case {
        QToolButton* button;
        QLineEdit* field;
        QString text;
    };
    auto& u = main->ui();
    // Each case names the copy button, the field it selects and the text expected on the
    // clipboard.
    for (const Case& c : {Case{u.cmdIDCopy, u.txtID, "alice"}, Case{u.cmdpwdcopy, u.txtPassword, "pw-9"}}) {
        c.button->click();
        EXPECT_EQ(clipboardText(), c.text);
        EXPECT_EQ(clipboardHint(), "secret") << c.text.toStdString();
        EXPECT_EQ(c.field->selectedText(), c.text);
        // The password field stays masked after either copy.
        EXPECT_EQ(u.txtPassword->echoMode(), QLineEdit::Password);
        // Ten seconds on the fake clock make the copy due, and clearWhenDue then empties the
        // clipboard.
        later(10);
        clipboard.clearWhenDue();
        EXPECT_EQ(clipboardText(), "") << c.text.toStdString();
    }
}

TEST_F(Secrets, EditCopyAndCutInThePasswordFieldCopyAsSecrets)
{
    auto& u = main->ui();
    // The window is made active so that setFocus takes effect and the field shows its text.
    QApplication::setActiveWindow(main.get());
    u.txtPassword->setFocus();
    ASSERT_EQ(u.txtPassword->echoMode(), QLineEdit::Normal) << "the field shows its text while it has the focus";
    // Selects the first two characters, so "pw" is copied.
    u.txtPassword->setSelection(0, 2);
    u.mnuEditCopy->trigger();
    QCoreApplication::processEvents(); // carried out after the command returns
    EXPECT_EQ(clipboardText(), "pw");
    EXPECT_EQ(clipboardHint(), "secret");

    u.txtPassword->selectAll();
    u.mnuEditCut->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(clipboardText(), "pw-9");
    EXPECT_EQ(clipboardHint(), "secret");
    // Cut empties both the field and the dataset's Password value. cancel then drops the edit so
    // nothing is stored.
    EXPECT_EQ(u.txtPassword->text(), "");
    EXPECT_EQ(main->DM().qryPasswords.value("Password").toString(), "");
    main->DM().qryPasswords.cancel();
}

TEST_F(Secrets, ThePasswordFieldsPopupMenuCopiesAsASecret)
{
    // Shown in clear: a masked field refuses to copy, and the menu takes the
    // focus, which masks it in the other modes.
    main->session().connection().exec("UPDATE Options SET showpassword = 0;");
    main->DM().qryOptions.refresh();
    main->ApplyPasswordMask();
    QLineEdit* pw = main->ui().txtPassword;
    QApplication::setActiveWindow(main.get());
    pw->setFocus();
    pw->selectAll();
    bool copied = false;
    // The test relies on the emit below returning only once the menu has closed, so the timer,
    // running inside the menu's event loop, is what acts on it.
    QTimer poll; // acts on the menu once it is up
    poll.callOnTimeout([&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QLineEdit::tr("&Copy")) && action->isEnabled()) {
                action->trigger();
                copied = true;
            }
        menu->close();
    });
    poll.start(5);
    emit pw->customContextMenuRequested(QPoint(2, 2));
    EXPECT_TRUE(copied);
    EXPECT_EQ(clipboardText(), "pw-9");
    EXPECT_EQ(clipboardHint(), "secret");
}

TEST_F(Secrets, OurSecretLeavesTheClipboardAtCloseDatabaseAndAtExitButNotTheUsers)
{
    main->ui().cmdpwdcopy->click();
    // The user's own text replaces the copied password, so closing the database must leave it
    // alone.
    QApplication::clipboard()->setText("my own note");
    main->mnuFileCloseDatabaseClick();
    EXPECT_EQ(clipboardText(), "my own note");

    // In each following round the database is reopened, the password copied again, and closing the
    // database or the window removes it.
    unlock("secret1");
    main->ui().cmdpwdcopy->click();
    main->mnuFileCloseDatabaseClick();
    EXPECT_EQ(clipboardText(), "");

    unlock("secret1");
    main->ui().cmdpwdcopy->click();
    main->close();
    EXPECT_EQ(clipboardText(), "");
}

TEST_F(Secrets, IdleLockStoresTheEditHidesAndAsksForThePasswordOnReturn)
{
    main->flags().WarnBeforeSave = true; // the lock asks nobody
    main->idleWatch().setLimit(5);
    // Typing leaves the dataset in Edit. The lock stores that edit without asking, which is why
    // storedID later reads "alice2".
    QTest::keyClicks(main->ui().txtID, "2");
    ASSERT_EQ(main->DM().qryPasswords.state(), Dataset::State::Edit);
    main->ui().cmdpwdcopy->click();

    // The limit of 5 is reached in two steps: 4 minutes leave the window shown, and one more
    // minute makes 5 and locks it.
    later(4 * 60);
    main->idleWatch().check();
    EXPECT_TRUE(main->isVisible());
    later(60);
    main->idleWatch().check();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(main->isLocked());
    EXPECT_TRUE(main->trayLock().hiddenInTray());
    // The database is closed and scrambled while locked; the caption still
    // names it.
    EXPECT_FALSE(main->session().isOpen());
    EXPECT_TRUE(scrambledAtRest());
    // While locked, the caption still names the database.
    EXPECT_EQ(main->caption(), " Lockwell - work");
    // The lock shows no message boxes.
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(clipboardText(), "");

    // pwdsystray is off, and still the password is asked.
    answerPasswordPrompt("nope", true);
    main->RestoreFromTray();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(main->isLocked());
    answerPasswordPrompt("secret1");
    main->RestoreFromTray();
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->isLocked());
    EXPECT_FALSE(main->trayLock().hiddenInTray());
    ASSERT_TRUE(main->session().isOpen());
    EXPECT_EQ(main->DM().qryPasswords.state(), Dataset::State::Browse);
    EXPECT_EQ(storedID(), "alice2"); // stored without the question before the close
    // The first log line is skipped. After it come exactly one refused and one accepted attempt,
    // in that order.
    EXPECT_EQ(logLines().mid(1),
              (QStringList{"12/11/2026 09:35 AM ... work ... failed", "12/11/2026 09:35 AM ... work ... success"}));
}

TEST_F(Secrets, IdleLockClosesTheOpenDialog)
{
    main->idleWatch().setLimit(5);
    bool wasOpen = false;
    // The step runs while the Options dialog is open: time is moved forward and the idle check
    // runs from inside the dialog.
    modal.then<TfrmOptions>([&](TfrmOptions& d) {
        wasOpen = d.isVisible();
        later(5 * 60);
        main->idleWatch().check();
    });
    main->mnuEditOptionsClick(); // returns once the lock has closed the dialog
    EXPECT_TRUE(wasOpen);
    // The lock leaves no modal widget behind.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(main->isLocked());
    EXPECT_FALSE(main->session().isOpen());
    EXPECT_TRUE(scrambledAtRest());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Secrets, IdleWhileInTheTrayAsksForThePasswordOnReturn)
{
    main->idleWatch().setLimit(5);
    // The test hides the window and marks it as being in the tray before the idle time passes.
    main->hide(); // as the tray hides it
    main->trayLock().hideInTray();
    later(5 * 60);
    main->idleWatch().check();
    EXPECT_TRUE(main->isLocked());
    EXPECT_FALSE(main->session().isOpen());
    EXPECT_TRUE(scrambledAtRest());
    EXPECT_FALSE(main->isVisible());
    answerPasswordPrompt("secret1");
    main->RestoreFromTray();
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->session().isOpen());
    EXPECT_FALSE(main->isLocked());
}

TEST_F(Secrets, NoDatabaseNoLock)
{
    // With the database already closed, five idle minutes cause no lock.
    main->idleWatch().setLimit(5);
    main->mnuFileCloseDatabaseClick();
    later(5 * 60);
    main->idleWatch().check();
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->isLocked());
}

// The group and account dialogs, answered with OK or Cancel, leave nothing
// behind that keeps the idle lock from locking afterwards.
struct DialogRound {
    const char* name;
    // Opens the dialog under test from the main window.
    std::function<void(TfrmMain&)> command;
    // Chooses whether a group or an account dialog step is queued.
    bool isGroupDialog;
    // When true, the step types a name and clicks OK; when false, it clicks Cancel.
    bool ok;
};

class IdleLockAfterDialog : public Secrets, public ::testing::WithParamInterface<DialogRound> { };

TEST_P(IdleLockAfterDialog, LocksAfterTheDialogIsDone)
{
    const DialogRound& round = GetParam();
    main->idleWatch().setLimit(5);
    const bool ok = round.ok;
    if (round.isGroupDialog)
        modal.then<TfrmEditGroup>([ok](TfrmEditGroup& d) {
            // click returns void, so returning it just ends the step.
            if (!ok)
                return d.cmdCancel->click();
            d.txtGroup->setText("Home");
            d.cmdOK->click();
        });
    else
        modal.then<TfrmEditDescription>([ok](TfrmEditDescription& d) {
            if (!ok)
                return d.cmdCancel->click();
            d.txtDescription->setText("bank");
            d.cmdOK->click();
        });
    round.command(*main);
    // The dialog is done and the window is still shown before the idle time starts.
    ASSERT_TRUE(main->isVisible());

    later(5 * 60);
    main->idleWatch().check();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(main->isLocked());
    EXPECT_FALSE(main->session().isOpen());
    answerPasswordPrompt("secret1");
    main->RestoreFromTray();
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->session().isOpen());
}

// Eight rounds: new and rename, for groups and for accounts, each answered with OK and with
// Cancel.
INSTANTIATE_TEST_SUITE_P(
    GroupAndAccountDialogs, IdleLockAfterDialog,
    ::testing::Values(
        DialogRound{"NewGroup", [](TfrmMain& m) { m.mnuGroupsNewClick(); }, true, true},
        DialogRound{"NewGroupCancelled", [](TfrmMain& m) { m.mnuGroupsNewClick(); }, true, false},
        DialogRound{"RenameGroup", [](TfrmMain& m) { m.mnuGroupsEditClick(); }, true, true},
        DialogRound{"RenameGroupCancelled", [](TfrmMain& m) { m.mnuGroupsEditClick(); }, true, false},
        DialogRound{"AddAccount", [](TfrmMain& m) { m.mnuPasswordsAddClick(); }, false, true},
        DialogRound{"AddAccountCancelled", [](TfrmMain& m) { m.mnuPasswordsAddClick(); }, false, false},
        DialogRound{"RenameAccount", [](TfrmMain& m) { m.mnuPasswordsEditDescriptionClick(); }, false, true},
        DialogRound{"RenameAccountCancelled", [](TfrmMain& m) { m.mnuPasswordsEditDescriptionClick(); }, false, false}),
    [](const ::testing::TestParamInfo<DialogRound>& param) { return std::string(param.param.name); });

// A lock and the way back: the database is closed and scrambled while
// locked, a refused password is logged, and the right one opens the same
// database at the same group and account.
TEST_F(Secrets, TheWayBackFromALockOpensTheSameGroupAndAccount)
{
    Connection& db = main->session().connection();
    // A second group, Bank, gets two accounts through SQL. The groups query is then refreshed and
    // Bank's "savings" is made current.
    db.exec("INSERT INTO Groups (Name) VALUES ('Bank');");
    db.exec(
        "INSERT INTO Passwords (GroupID, Description, ID) SELECT GroupID, 'checking', 'a1' FROM Groups WHERE Name = "
        "'Bank';");
    db.exec("INSERT INTO Passwords (GroupID, Description, ID) SELECT GroupID, 'savings', 'a2' FROM Groups WHERE Name = "
            "'Bank';");
    main->DM().qryGroups.refresh();
    main->DM().ChooseGroup("Bank");
    ASSERT_TRUE(main->DM().qryPasswords.locate("Description", "savings"));
    ASSERT_EQ(currentGroup(), "Bank");

    main->LockDatabase();
    EXPECT_TRUE(main->isLocked());
    EXPECT_FALSE(main->session().isOpen());
    EXPECT_TRUE(scrambledAtRest());
    // The status bar reports the lock.
    EXPECT_EQ(main->ui().SB->text(), "Locked");

    answerPasswordPrompt("nope12", true);
    main->RestoreFromTray();
    EXPECT_TRUE(main->isLocked());
    EXPECT_FALSE(main->session().isOpen());
    answerPasswordPrompt("secret1");
    main->RestoreFromTray();
    ASSERT_TRUE(main->session().isOpen());
    EXPECT_FALSE(main->isLocked());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(currentGroup(), "Bank");
    EXPECT_EQ(currentAccount(), "savings");
    // After the skipped first line, one refused and one accepted attempt are logged.
    EXPECT_EQ(logLines().mid(1),
              (QStringList{"12/11/2026 09:30 AM ... work ... failed", "12/11/2026 09:30 AM ... work ... success"}));
}

// A bus of our own for the desktop's signals: a dbus-daemon started for the
// test, with one connection that listens (the watch's, as the session and
// the system bus alike) and one that sends, as the desktop does.
class PrivateBus {
public:
    // Starts a session-type daemon that prints its address on standard output. If it does not
    // start or prints nothing within 10 seconds, the address stays empty and isUp is false.
    PrivateBus()
    {
        daemon_.setProgram("dbus-daemon");
        daemon_.setArguments({"--session", "--nofork", "--print-address"});
        daemon_.start();
        if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(10000))
            return;
        address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // The named connections are dropped before the daemon is killed.
        QDBusConnection::disconnectFromBus("lw-watch");
        QDBusConnection::disconnectFromBus("lw-desktop");
        daemon_.kill();
        daemon_.waitForFinished();
    }
    bool isUp() const { return !address_.isEmpty(); }
    // connectToBus returns the existing connection when one with that name is already open, so
    // every call refers to the same watch and desktop connections.
    QDBusConnection watch() const { return QDBusConnection::connectToBus(address_, "lw-watch"); }
    QDBusConnection desktop() const { return QDBusConnection::connectToBus(address_, "lw-desktop"); }

private:
    QProcess daemon_;
    QString address_;
};

struct DesktopSignal {
    const char* name;
    const char* path;
    const char* interface;
    const char* member;
    // The boolean argument carried by the signal. locks is whether the database is expected to
    // lock.
    bool value;
    bool locks;
};

// A main window with its database open, and the desktop's buses.
class DesktopBus : public Secrets {
protected:
    // Sends the signal and waits until the watch has heard it.
    void send(const DesktopSignal& signal, DesktopLockWatch& watch)
    {
        // The spy is set up before sending, so a fast delivery is not missed.
        QSignalSpy heard(&watch, &DesktopLockWatch::lockRequested);
        QDBusMessage message = QDBusMessage::createSignal(signal.path, signal.interface, signal.member);
        message << signal.value;
        ASSERT_TRUE(bus.desktop().send(message));
        // A round trip through the bus from both sides: the signal has then
        // reached the watch's connection.
        bus.desktop().call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                          "org.freedesktop.DBus", "GetId"));
        bus.watch().call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                        "org.freedesktop.DBus", "GetId"));
        // Handles events already queued from the bus.
        QCoreApplication::processEvents();
        // Only a true value is waited for. For false values, the round trips above have already
        // delivered the signal, so a count of 0 shows it was ignored.
        if (signal.value) {
            ASSERT_TRUE(QTest::qWaitFor([&heard] { return heard.count() == 1; }, 10000));
        }
        EXPECT_EQ(heard.count(), signal.value ? 1 : 0);
    }
    PrivateBus bus;
};

class DesktopLock : public DesktopBus, public ::testing::WithParamInterface<DesktopSignal> { };

TEST_P(DesktopLock, TheDesktopsSignalLocksTheDatabase)
{
    const DesktopSignal& signal = GetParam();
    ASSERT_TRUE(bus.isUp()) << "dbus-daemon did not start";
    // One connection serves as both the session bus and the system bus.
    DesktopLockWatch watch(bus.watch(), bus.watch());
    ASSERT_TRUE(watch.isWatching());
    main->followDesktopLock(watch);
    send(signal, watch);
    EXPECT_EQ(main->isLocked(), signal.locks);
    EXPECT_EQ(main->session().isOpen(), !signal.locks);
    // Only a locking signal leaves the file scrambled.
    if (signal.locks) {
        EXPECT_TRUE(scrambledAtRest());
    }
}

// Only the signals that lock have anything to show with the setting off.
class DesktopLockOff : public DesktopLock { };

TEST_P(DesktopLockOff, NothingWhenTheSettingIsOff)
{
    const DesktopSignal& signal = GetParam();
    ASSERT_TRUE(bus.isUp()) << "dbus-daemon did not start";
    // Off in the Options dialog, as the user sets it.
    modal.then<TfrmOptions>([](TfrmOptions& d) {
        // The setting starts checked, and the step turns it off through the dialog.
        EXPECT_TRUE(d.chkLockWithDesktop->isChecked()) << "on unless set off";
        d.chkLockWithDesktop->setChecked(false);
        d.cmdOK->click();
    });
    main->mnuEditOptionsClick();
    // The Options dialog has written the setting.
    EXPECT_FALSE(ReadLockWithDesktop(settings));
    DesktopLockWatch watch(bus.watch(), bus.watch());
    main->followDesktopLock(watch);
    send(signal, watch);
    EXPECT_FALSE(main->isLocked());
    EXPECT_TRUE(main->session().isOpen());
    EXPECT_TRUE(main->isVisible());
}

// Three signals that lock when the setting is on. DesktopLockOff uses them to show that nothing
// happens when it is off.
const DesktopSignal kLockingSignals[] = {
    {"ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", true, true},
    {"GnomeScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged", true, true},
    {"Sleep", "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", true, true}};

// Five cases: three locking signals, plus the screen saver going off and waking from sleep, which
// must not lock.
INSTANTIATE_TEST_SUITE_P(
    ScreenLockAndSleep, DesktopLock,
    ::testing::Values(DesktopSignal{"ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                                    "ActiveChanged", true, true},
                      DesktopSignal{"GnomeScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver",
                                    "ActiveChanged", true, true},
                      DesktopSignal{"Sleep", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                    "PrepareForSleep", true, true},
                      DesktopSignal{"ScreenSaverOff", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                                    "ActiveChanged", false, false},
                      DesktopSignal{"Wake", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                    "PrepareForSleep", false, false}),
    [](const ::testing::TestParamInfo<DesktopSignal>& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(ScreenLockAndSleep, DesktopLockOff, ::testing::ValuesIn(kLockingSignals),
                         [](const ::testing::TestParamInfo<DesktopSignal>& param) {
                             return std::string(param.param.name);
                         });

// The login manager's part that the watch uses: each delay lock it hands out
// is the write end of a pipe, so that the test sees when it is let go.
class FakeLoginManager : public QDBusVirtualObject {
public:
    ~FakeLoginManager() override
    {
        if (readEnd_ >= 0)
            ::close(readEnd_);
    }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Only Inhibit is answered here. Any other member is left unhandled by returning false.
        if (message.member() != "Inhibit")
            return false;
        // Records the first and fourth arguments joined by "/", for example "sleep/delay".
        asked << message.arguments().value(0).toString() + "/" + message.arguments().value(3).toString();
        int ends[2];
        if (::pipe(ends) != 0)
            return false;
        // An earlier read end is closed, so held always looks at the latest lock.
        if (readEnd_ >= 0)
            ::close(readEnd_);
        readEnd_ = ends[0];
        const QDBusUnixFileDescriptor lock(ends[1]); // a copy of its own
        ::close(ends[1]);
        // Once the original write end is closed, only the copy sent in the reply keeps the pipe
        // open. When the watch lets go of it, the read end sees end of file.
        connection.send(message.createReply(QVariant::fromValue(lock)));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    // Whether the last delay lock is still held by someone.
    bool held() const
    {
        pollfd p{readEnd_, POLLIN, 0};
        // With a 0 timeout, poll gives 0 while a write end is still open and nothing has been
        // written. After the last writer closes, the read end becomes ready and the lock counts as
        // released. With no lock handed out yet, the result is false.
        return readEnd_ >= 0 && ::poll(&p, 1, 0) == 0;
    }
    QStringList asked;

private:
    int readEnd_ = -1;
};

class SleepDelay : public DesktopBus { };

// The computer waits for the lock: the watch holds a delay lock while it is
// awake and lets it go only once the database is closed and scrambled.
TEST_F(SleepDelay, TheComputerSleepsOnlyOnceTheDatabaseIsLocked)
{
    ASSERT_TRUE(bus.isUp()) << "dbus-daemon did not start";
    FakeLoginManager login;
    // The object and service are registered under the login manager's path and name, so the
    // watch's Inhibit call reaches the fake.
    ASSERT_TRUE(bus.desktop().registerVirtualObject("/org/freedesktop/login1", &login));
    ASSERT_TRUE(bus.desktop().registerService("org.freedesktop.login1"));
    DesktopLockWatch watch(bus.watch(), bus.watch());
    main->followDesktopLock(watch);
    // The watch takes a delay lock soon after it starts following the desktop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return login.held(); }, 10000)) << "no delay lock was taken";
    EXPECT_EQ(login.asked, QStringList{"sleep/delay"});

    bool heldWhileLocking = false;
    // Records whether the delay lock is still held at the moment the lock is requested.
    QObject::connect(&watch, &DesktopLockWatch::lockRequested, [&] { heldWhileLocking = login.held(); });
    send({"Sleep", "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", true, true}, watch);
    EXPECT_TRUE(heldWhileLocking);
    EXPECT_TRUE(main->isLocked());
    EXPECT_TRUE(scrambledAtRest());
    // After locking, the delay lock is let go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !login.held(); }, 10000)) << "the sleep waits for nothing left";

    // Awake again, it holds a new one for the next sleep.
    QDBusMessage wake =
        QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
    // A false PrepareForSleep means the computer has woken.
    wake << false;
    ASSERT_TRUE(bus.desktop().send(wake));
    EXPECT_TRUE(QTest::qWaitFor([&] { return login.held(); }, 10000));
    // A second delay lock was asked for after waking.
    EXPECT_EQ(login.asked, (QStringList{"sleep/delay", "sleep/delay"}));
    bus.desktop().unregisterService("org.freedesktop.login1");
    bus.desktop().unregisterObject("/org/freedesktop/login1");
}

TEST(DesktopLockWatchAlone, NoBusNoWatchAndNoMessage)
{
    // Both arguments connect under the same name to a socket path that does not exist.
    DesktopLockWatch watch(QDBusConnection::connectToBus("unix:path=/nonexistent/lw-bus", "lw-none"),
                           QDBusConnection::connectToBus("unix:path=/nonexistent/lw-bus", "lw-none"));
    EXPECT_FALSE(watch.isWatching());
    // The failed connection is removed by name so that it is not reused later.
    QDBusConnection::disconnectFromBus("lw-none");
}

} // namespace
