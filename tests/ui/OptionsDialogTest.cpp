/*
 * Drives the options dialog of the main window through its real widgets and checks where each
 * choice lands: the settings file, the Options row of the open database, and flags and controls of
 * the main window. Every test goes through withOptions, which queues a handler with the modal
 * driver and then fires the Edit menu item, so the handler runs inside the shown dialog and must
 * leave it closed. Parameterised suites run one check per settings box and per maintenance
 * interval case. The remaining tests cover styles, password masking, the delays, Escape and the
 * other ways to open the dialog.
 */
#include "MainWindowFixture.h"

#include "store/Connection.h"
#include "ui/dialogs/TfrmOptions.h"
#include "ui/main/MainControls.h"
#include "ui/widgets/BackgroundFill.h"
#include "ui/widgets/PictureButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace lw;
using lw::test::MainWindowTest;

namespace {

// Fixture with an open database, so the dialog has an Options row to bind its data controls to.
class OptionsDialog : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The style test later closes this database and unlocks it again with the same passphrase.
        createDatabase("work.pdb", "secret1");
    }
    // Opens the dialog from the Edit menu and acts on it; the act closes it.
    void withOptions(std::function<void(TfrmOptions&)> act)
    {
        // The handler is queued before the trigger so it is waiting when the dialog is shown. It
        // gets the dialog by reference, so its reads and clicks act on the live widgets.
        modal.then<TfrmOptions>([act](TfrmOptions& d) {
            act(d);
            // A handler that only reads values leaves the dialog open; rejecting it ends the modal
            // loop as Cancel would, so the test can go on.
            if (d.isVisible())
                d.reject();
        });
        main->ui().mnuEditOptions->trigger();
    }
    QVariant stored(const QString& column)
    {
        // Reads the column from the table through the connection, not through qryOptions, so it
        // shows only what has really been written. The column name is pasted into the SQL as
        // given.
        return main->session().connection().scalar("SELECT " + column + " FROM Options");
    }
    void addAccounts()
    {
        // One account in group 1 whose password is pw1, the text the masking test later expects in
        // the password box.
        main->session().connection().exec(
            "INSERT INTO Passwords (GroupID, Description, ID, Password) VALUES (1, 'mail', 'me', 'pw1');");
        // Both datasets are refreshed so the main window sees the new row.
        main->DM().qryGroups.refresh();
        main->DM().qryPasswords.refresh();
    }
    // True when the main window's password box hides its text.
    bool masked() { return main->ui().txtPassword->echoMode() == QLineEdit::Password; }
    // A click on the box's square.
    static void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    // Picks a style from the keyboard, as a user steps through the list.
    static void pick(QComboBox* combo, const QString& name)
    {
        // The combo needs the focus for the key clicks to reach it.
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        // Home starts at the first item. The bound on the last index stops the loop there, so a
        // name missing from the list leaves the last item picked instead of looping forever.
        while (combo->currentText() != name && combo->currentIndex() < combo->count() - 1)
            QTest::keyClick(combo, Qt::Key_Down);
    }
};

// With no settings file and a new database, the dialog shows its defaults, and OK writes them all
// to the file.
TEST_F(OptionsDialog, WithoutSettingsShowsTheDefaultsAndOkWritesThemWithRemindOn)
{
    QString caption;
    QStringList tabs;
    int page = -1;
    QString style, view, interval;
    int intervalItem = -1;
    std::vector<bool> ticks;
    withOptions([&](TfrmOptions& d) {
        caption = d.windowTitle();
        for (int i = 0; i < d.pages->count(); ++i)
            tabs << d.pages->tabText(i);
        page = d.pages->currentIndex();
        style = d.cboStyle->currentText();
        view = d.cboViewPassword->currentText();
        interval = d.cboDBMaintenance->currentText();
        intervalItem = d.cboDBMaintenance->currentIndex();
        // The order of this list is the order of the expected ticks below.
        for (QCheckBox* b : {d.chkPrompt, d.chkMaximize, d.chkAutoCase, d.chkScreenPos, d.chkWarn,
                             d.cboRestorePermission, d.chkRemind, d.chkButtonSound, d.chkAccess})
            ticks.push_back(b->isChecked());
        d.cmdOK->click();
    });

    EXPECT_EQ(caption, "Options");
    EXPECT_EQ(tabs, (QStringList{"General", "Security", "Sounds", "Advanced"}));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(style, "None");
    EXPECT_EQ(view, "Mouse moves over password");
    EXPECT_EQ(interval, "100");
    // "100" is item 9 of the interval list.
    EXPECT_EQ(intervalItem, 9);
    // chkRemind, seventh here, is unticked by default, yet the file gets remind=1 below, because
    // that box is stored inverted.
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, true, false, false, true, false, true, true}));
    EXPECT_EQ(settings.readString("ExpireOptions", "remind", "?"), "1");
    EXPECT_EQ(settings.readString("Options", "autocase", "?"), "1");
    EXPECT_EQ(settings.readString("Options", "maximized", "?"), "0");
    EXPECT_EQ(settings.readString("Options", "screenpos", "?"), "0");
    EXPECT_EQ(settings.readString("Options", "warn", "?"), "0");
    EXPECT_EQ(settings.readString("SoundOptions", "buttons", "?"), "1");
    EXPECT_EQ(settings.readString("SoundOptions", "access", "?"), "1");
    // Browse means OK posted the row edit that the dialog opened.
    EXPECT_EQ(main->DM().qryOptions.state(), Dataset::State::Browse);
}

// Each box of the settings file: ticking it against its default is written,
// applied where the window keeps a flag, and shown again at the next opening.
struct SettingCase {
    // Suffix of the generated test name.
    const char* name;
    // Member pointer that picks the box out of whichever dialog instance is shown.
    QCheckBox* TfrmOptions::*box;
    const char* section;
    const char* key;
    // Tick shown with no settings file, as the first test checks.
    bool defaultTick;
    bool inverted; // the file holds the opposite of the tick
};

const SettingCase kSettings[] = {
    {"maximized", &TfrmOptions::chkMaximize, "Options", "maximized", false, false},
    {"autocase", &TfrmOptions::chkAutoCase, "Options", "autocase", true, false},
    {"screenpos", &TfrmOptions::chkScreenPos, "Options", "screenpos", false, false},
    {"warn", &TfrmOptions::chkWarn, "Options", "warn", false, false},
    {"remind", &TfrmOptions::chkRemind, "ExpireOptions", "remind", false, true},
    {"buttons", &TfrmOptions::chkButtonSound, "SoundOptions", "buttons", true, false},
    {"access", &TfrmOptions::chkAccess, "SoundOptions", "access", true, false},
};

// Runs the round trip once per row of kSettings, each on a fresh fixture.
class OptionsRoundTrip : public OptionsDialog, public ::testing::WithParamInterface<SettingCase> { };

TEST_P(OptionsRoundTrip, ATickIsWrittenAppliedAndShownAgain)
{
    const SettingCase& c = GetParam();
    bool before = false, after = false;
    withOptions([&](TfrmOptions& d) {
        before = (d.*c.box)->isChecked();
        // The click flips the box from its default.
        tick(d.*c.box);
        d.cmdOK->click();
    });
    // The second opening only reads the box; withOptions rejects the dialog afterwards.
    withOptions([&](TfrmOptions& d) { after = (d.*c.box)->isChecked(); });

    const bool ticked = !c.defaultTick;
    EXPECT_EQ(before, c.defaultTick);
    EXPECT_EQ(after, ticked);
    // The file holds ticked XOR inverted. For remind: the default is false, so ticked is true,
    // inverted is true, and the expected value is false. The fallback is the opposite of the
    // expected value, so a missing key fails the check.
    EXPECT_EQ(settings.readBool(c.section, c.key, !(ticked != c.inverted)), ticked != c.inverted);
    // Only ticking warn turns WarnBeforeSave on. Ticking buttons or access, both on by default,
    // turns off the matching sound flag, and every other case must leave each flag at its default.
    EXPECT_EQ(main->flags().WarnBeforeSave, std::string(c.key) == "warn");
    EXPECT_EQ(main->ButtonSoundsOn, std::string(c.key) != "buttons");
    EXPECT_EQ(main->session().AccessSoundsOn, std::string(c.key) != "access");
}

// The generator names each instance by its name field, so a failure reads as, for example,
// .../remind.
INSTANTIATE_TEST_SUITE_P(Boxes, OptionsRoundTrip, ::testing::ValuesIn(kSettings),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// These boxes and the interval combo are bound to the Options row rather than to the settings
// file.
TEST_F(OptionsDialog, TheDataBoundControlsEditTheRowWhichOkStores)
{
    withOptions([&](TfrmOptions& d) {
        // Both boxes are ticked by default, so each click clears them, and 0 is expected in the
        // row.
        tick(d.chkPrompt);
        tick(d.cboRestorePermission);
        // Selecting first makes the typed digits replace the shown interval instead of being
        // appended to it.
        d.cboDBMaintenance->lineEdit()->selectAll();
        QTest::keyClicks(d.cboDBMaintenance->lineEdit(), "250");
        d.cmdOK->click();
    });
    EXPECT_EQ(stored("promptpassword").toInt(), 0);
    EXPECT_EQ(stored("pwdsystray").toInt(), 0);
    EXPECT_EQ(stored("dbmaintfreq").toInt(), 250);
    EXPECT_EQ(main->DM().qryOptions.state(), Dataset::State::Browse);
}

// The maintenance countdown never stays above a new, shorter interval.
struct CountdownCase {
    // Interval and countdown seeded in the row before the dialog opens.
    int interval, count;
    // Keys typed into the interval box.
    const char* typed;
    // Countdown expected in the row after OK.
    int newCount;
};

class Countdown : public OptionsDialog, public ::testing::WithParamInterface<CountdownCase> { };

TEST_P(Countdown, FollowsTheInterval)
{
    const CountdownCase& c = GetParam();
    // Seeded straight in the table; the refresh lets qryOptions show the new values.
    main->session().connection().exec(
        QString("UPDATE Options SET DBMaintFreq = %1, DBMaintCount = %2;").arg(c.interval).arg(c.count));
    main->DM().qryOptions.refresh();
    withOptions([&](TfrmOptions& d) {
        d.cboDBMaintenance->lineEdit()->selectAll();
        QTest::keyClicks(d.cboDBMaintenance->lineEdit(), c.typed);
        d.cmdOK->click();
    });
    EXPECT_EQ(stored("dbmaintfreq").toInt(), QString(c.typed).toInt());
    EXPECT_EQ(stored("dbmaintcount").toInt(), c.newCount);
}

// A count of 57 left of 100 is cut to the new interval of 20. A count of 7 left of 20 stays 7 when
// the interval grows to 100. A count equal to an unchanged interval stays as it is.
INSTANTIATE_TEST_SUITE_P(Intervals, Countdown,
                         ::testing::Values(CountdownCase{100, 57, "20", 20}, CountdownCase{20, 7, "100", 7},
                                           CountdownCase{100, 100, "100", 100}));

// The interval box takes whole numbers from 1 to 9999 as they are typed.
TEST_F(OptionsDialog, TheIntervalBoxTakesOnlyWholeNumbersUpTo9999)
{
    // Each case selects the whole text and then types. "abc" and a lone "0" are refused, keeping
    // "100". In "-5", "3.5" and "12345" only the minus, the point and the fifth digit are refused,
    // leaving 5, 35 and 1234. In "075" the 0 is refused and 7 replaces the selection.
    struct Typing {
        const char* keys;
        const char* shown;
    };
    // A key the box refuses leaves the selected text in place.
    const Typing cases[] = {{"abc", "100"}, {"0", "100"}, {"-5", "5"}, {"12345", "1234"}, {"3.5", "35"}, {"075", "75"}};
    QStringList shown, rowValues;
    withOptions([&](TfrmOptions& d) {
        QLineEdit* edit = d.cboDBMaintenance->lineEdit();
        for (const Typing& t : cases) {
            edit->selectAll();
            QTest::keyClicks(edit, t.keys);
            shown << edit->text();
            // The row value is read after each entry; because it matches the shown text, it proves
            // the row changes while typing, before OK.
            rowValues << main->DM().qryOptions.value("dbmaintfreq").toString();
        }
        // Leaving the box with nothing acceptable in it shows the row's value again.
        edit->selectAll();
        // Delete empties the box, and the sent focus-out stands for leaving it.
        QTest::keyClick(edit, Qt::Key_Delete);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        shown << edit->text();
        d.cmdOK->click();
    });
    // The last entry is the 75 restored from the row.
    EXPECT_EQ(shown, (QStringList{"100", "100", "5", "1234", "35", "75", "75"}));
    EXPECT_EQ(rowValues, (QStringList{"100", "100", "5", "1234", "35", "75"}));
    EXPECT_EQ(stored("dbmaintfreq").toInt(), 75);
}

// Choosing a style paints the main window's background at once, before OK.
TEST_F(OptionsDialog, PickingAStyleShowsItAtOnceAndCancelKeepsItForTheNextStore)
{
    BackgroundFill* fill = main->ui().BackGround;
    bool shownAfterSahara = false, hiddenAfterNone = false;
    QString fillStyle;
    withOptions([&](TfrmOptions& d) {
        pick(d.cboStyle, "Sahara");
        shownAfterSahara = fill->isVisible();
        fillStyle = fill->styleName();
        pick(d.cboStyle, "None");
        hiddenAfterNone = !fill->isVisible();
        // London is picked last, and then the dialog is cancelled.
        pick(d.cboStyle, "London");
        d.cmdCancel->click();
    });
    EXPECT_TRUE(shownAfterSahara);
    EXPECT_EQ(fillStyle, "Sahara");
    EXPECT_TRUE(hiddenAfterNone);
    // Cancel does not undo the preview; the fill keeps London.
    EXPECT_TRUE(fill->isVisible());
    EXPECT_EQ(fill->styleName(), "London");
    // The table still holds the default None, while the row stays in Edit with London pending.
    EXPECT_EQ(stored("style").toString(), "None");
    EXPECT_EQ(main->DM().qryOptions.state(), Dataset::State::Edit);
    // After closing and unlocking again, the row reads London, so closing the database wrote the
    // pending edit.
    main->session().CloseDatabase();
    unlock("secret1");
    EXPECT_EQ(main->DM().qryOptions.value("style").toString(), "London");
}

TEST_F(OptionsDialog, OkShowsTheStoredStyleAndNoneHidesIt)
{
    // Hanoi first makes the fill visible; None must then hide it again.
    for (const char* style : {"Hanoi", "None"}) {
        withOptions([&](TfrmOptions& d) {
            pick(d.cboStyle, style);
            d.cmdOK->click();
        });
        EXPECT_EQ(stored("style").toString(), style);
        EXPECT_EQ(main->ui().BackGround->isVisible(), std::string(style) != "None") << style;
    }
}

TEST_F(OptionsDialog, AStyleOutsideTheListSelectsNothingAndOneInOtherCaseIsFound)
{
    int index = 0;
    // "Paris" is not in the list and gives index -1. "honolulu" matches the list's entry at index
    // 6 despite its case.
    for (const char* style : {"Paris", "honolulu"}) {
        main->session().connection().exec(QString("UPDATE Options SET style = '%1';").arg(style));
        main->DM().qryOptions.refresh();
        withOptions([&](TfrmOptions& d) { index = d.cboStyle->currentIndex(); });
        EXPECT_EQ(index, std::string(style) == "Paris" ? -1 : 6) << style;
    }
}

TEST_F(OptionsDialog, TheMaskFollowsTheDisplayModeAtOnceWithOrWithoutAccounts)
{
    // Switches to the Security page, sets the display mode by index and returns the mode stored in
    // the row after OK.
    auto choose = [&](int mode) {
        withOptions([&](TfrmOptions& d) {
            d.pages->setCurrentIndex(1);
            d.cboViewPassword->setCurrentIndex(mode);
            d.cmdOK->click();
        });
        return stored("showpassword").toInt();
    };
    // No accounts yet, so the mask must follow the mode on an empty group too.
    ASSERT_EQ(main->DM().qryPasswords.recordCount(), 0);
    EXPECT_EQ(choose(0), 0);
    EXPECT_FALSE(masked());
    EXPECT_EQ(choose(2), 2);
    EXPECT_TRUE(masked()) << "a group without accounts still gets the mask";

    addAccounts();
    // Reapplied after the new row, so the starting state, left at mode 2, is masked before the
    // next choices.
    main->ApplyPasswordMask();
    ASSERT_TRUE(masked());
    EXPECT_EQ(choose(0), 0);
    EXPECT_FALSE(masked()) << "the shown password is in clear at once";
    // With mode 0, the added account's password is shown in clear.
    EXPECT_EQ(main->ui().txtPassword->text(), "pw1");
    EXPECT_EQ(choose(1), 1);
    EXPECT_TRUE(masked());
}

TEST_F(OptionsDialog, EscapeClosesLikeCancelFromAnyControl)
{
    // Bytes of the settings file before any Escape; they must be the same after all four pages.
    const QByteArray before = dir.read("lw.ini");
    for (int page = 0; page < 4; ++page) {
        bool closed = false;
        withOptions([&](TfrmOptions& d) {
            d.pages->setCurrentIndex(page);
            // One control on each page gets the focus, including the line edit of the interval
            // box.
            QWidget* focus = page == 0   ? static_cast<QWidget*>(d.cboStyle)
                             : page == 1 ? static_cast<QWidget*>(d.chkRemind)
                             : page == 2 ? static_cast<QWidget*>(d.chkAccess)
                                         : static_cast<QWidget*>(d.cboDBMaintenance->lineEdit());
            // The tick gives Cancel a change to drop.
            tick(page == 1 ? d.chkRemind : d.chkWarn);
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
            // Rejected is also the result that Cancel gives.
            closed = !d.isVisible() && d.result() == QDialog::Rejected;
        });
        EXPECT_TRUE(closed) << "page " << page;
    }
    EXPECT_EQ(dir.read("lw.ini"), before);
    // The ticked warn box must not have reached the main window.
    EXPECT_FALSE(main->flags().WarnBeforeSave);
}

TEST_F(OptionsDialog, TheSecurityPageSetsTheClipboardDelayAndTheIdleLock)
{
    QString page;
    QStringList shown;
    withOptions([&](TfrmOptions& d) {
        // The tab holding the lock delay is found through the control's parent widget.
        page = d.pages->tabText(d.pages->indexOf(d.txtLockTime->parentWidget()));
        shown << d.txtClipboardSeconds->text() << d.txtLockTime->text();
        d.txtClipboardSeconds->setValue(30);
        d.txtLockTime->setValue(15);
        d.cmdOK->click();
    });
    EXPECT_EQ(page, "Security");
    // The defaults are shown with their unit text.
    EXPECT_EQ(shown, (QStringList{"10 seconds", "Never"}));
    EXPECT_EQ(settings.readInt("Options", "clipboardseconds", -1), 30);
    EXPECT_EQ(settings.readInt("Options", "locktime", -1), 15);
    // The idle lock limit takes the new value as soon as OK is clicked.
    EXPECT_EQ(main->idleWatch().limit(), 15) << "in force at once";
    withOptions([&](TfrmOptions& d) {
        shown = {d.txtClipboardSeconds->text(), d.txtLockTime->text()};
        d.txtClipboardSeconds->setValue(0);
        // Cancel after setting 0 keeps the stored 30.
        d.cmdCancel->click();
    });
    EXPECT_EQ(shown, (QStringList{"30 seconds", "15 minutes"}));
    EXPECT_EQ(settings.readInt("Options", "clipboardseconds", -1), 30);
}

// The unit text agrees with the number: 1 gives "second" or "minute", and 2 gives "seconds" or
// "minutes".
TEST_F(OptionsDialog, TheDelaysNameTheirUnitInAgreementWithTheNumber)
{
    settings.writeInt("Options", "clipboardseconds", 1);
    settings.writeInt("Options", "locktime", 1);
    QStringList shown;
    withOptions([&](TfrmOptions& d) {
        shown << d.txtClipboardSeconds->text() << d.txtLockTime->text();
        // stepUp raises 1 to 2.
        d.txtClipboardSeconds->stepUp();
        d.txtLockTime->setValue(2);
        shown << d.txtClipboardSeconds->text() << d.txtLockTime->text();
        d.txtLockTime->setFocus();
        d.txtLockTime->selectAll();
        // Typing 1 over the selected text brings back the singular.
        QTest::keyClick(d.txtLockTime, Qt::Key_1);
        shown << d.txtLockTime->text();
    });
    EXPECT_EQ(shown, (QStringList{"1 second", "1 minute", "2 seconds", "2 minutes", "1 minute"}));
}

TEST_F(OptionsDialog, TheToolbarButtonAndCtrlOOpenIt)
{
    int opened = 0;
    // One handler per opening; each counts the dialog and rejects it.
    modal.then<TfrmOptions>([&](TfrmOptions& d) {
        ++opened;
        d.reject();
    });
    main->ui().cmdOptions->click();
    modal.then<TfrmOptions>([&](TfrmOptions& d) {
        ++opened;
        d.reject();
    });
    // The window is made active so the Ctrl+O shortcut reaches it.
    QApplication::setActiveWindow(main.get());
    QTest::keyClick(main.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 2);
}

} // namespace
