// Creation, closing, sizing and the open/closed states of the main window.
#include "MainControls.h"

#include "base/Error.h"
#include "settings/IniFile.h"
#include "settings/SecuritySettings.h"
#include "store/AccessLog.h"
#include "store/AliasStore.h"
#include "store/AutomaticBackup.h"
#include "store/DatabaseFileCipher.h"
#include "ui/DesktopLockWatch.h"
#include "ui/ErrorBox.h"
#include "ui/HelpWindow.h"
#include "ui/SecretClipboard.h"
#include "ui/WindowGeometry.h"
#include "ui/bindings/DatasetModel.h"
#include "ui/main/HoverPictures.h"
#include "ui/widgets/BackgroundFill.h"
#include "ui/widgets/GradientCaption.h"
#include "ui/widgets/NullableDateEdit.h"
#include "ui/widgets/PictureButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace lw {

// The hover sound check reads ButtonSoundsOn and the session state at each hover, not once here.
// openUrl is set before FormCreate builds the widgets, and session signals are connected only
// after FormCreate, so no handler can run before the controls exist.
TfrmMain::TfrmMain(AppServices services, Session& session, QWidget* parent)
    : QMainWindow(parent), s_(services), flags_(session.flags()), dm_(session.DM()), session_(session.database()),
      view_(session.view()),
      hover_(std::make_unique<HoverPictures>(services.sounds, [this] { return ButtonSoundsOn && session_.isOpen(); })),
      ui_(std::make_unique<Controls>()), idle_(services.clock)
{
    // openUrl is a replaceable member; the Go button passes it the address from webAddress, and
    // here it goes to the desktop's default handler.
    openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    FormCreate();
    followSession(view_);
}

// What the session says while the widgets die is no longer shown.
TfrmMain::~TfrmMain()
{
    // closing_ makes the aboutToQuit handler and closeEvent return early. Disconnecting view_ from
    // this window drops every session connection made in followSession.
    closing_ = true;
    view_.disconnect(this);
}

// Each session signal is wired to exactly one handler on this window; these are the only ways the
// session's state changes reach the widgets.
void TfrmMain::followSession(SessionSignals& view)
{
    connect(&view, &SessionSignals::databaseOpened, this, &TfrmMain::ShowDatabaseOpen);
    connect(&view, &SessionSignals::databaseClosed, this, &TfrmMain::ShowDatabaseClosed);
    connect(&view, &SessionSignals::accountFieldsEnabled, this, &TfrmMain::EnableDatabaseControls);
    connect(&view, &SessionSignals::displayRulesDue, this, &TfrmMain::ApplyDisplayRules);
    connect(&view, &SessionSignals::expiredReminderDue, this, &TfrmMain::ShowExpiredReminder);
    connect(&view, &SessionSignals::statusCleared, this, &TfrmMain::ClearStatusAndBackground);
    connect(&view, &SessionSignals::saveEnabled, this, &TfrmMain::SetSaveEnabled);
    connect(&view, &SessionSignals::groupDropDownCount, this, &TfrmMain::SetGroupDropDownCount);
    connect(&view, &SessionSignals::statusText, this, &TfrmMain::SetStatusText);
}

// The order matters: the menus exist before the setup calls that read them, and the widgets exist
// before bindControls and the setup steps. The left pane takes all spare width (stretch 1), while
// the account page is fixed at 316 px.
void TfrmMain::FormCreate()
{
    setObjectName("frmMain");

    buildMenus();
    auto* central = new QWidget(this);
    auto* col = new QVBoxLayout(central);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    ui_->caption = new GradientCaption(central);
    col->addWidget(ui_->caption);
    auto* bar = new QWidget(central);
    buildToolbar(bar);
    col->addWidget(bar);
    auto* panes = new QHBoxLayout;
    panes->setSpacing(0);
    auto* left = new QWidget(central);
    buildLeftPane(left);
    panes->addWidget(left, 1);
    auto* right = new QWidget(central);
    right->setFixedWidth(316);
    buildAccountPage(right);
    panes->addWidget(right);
    col->addLayout(panes, 1);
    setCentralWidget(central);

    // A fixed 290 px status label with navy text, aligned to the top left.
    ui_->SB = new QLabel(this);
    ui_->SB->setFixedWidth(290);
    ui_->SB->setContentsMargins(3, 1, 0, 0);
    ui_->SB->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette navy = ui_->SB->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    ui_->SB->setPalette(navy);
    statusBar()->addWidget(ui_->SB);
    // The Unlock button starts hidden, and both ShowDatabaseOpen and ShowDatabaseClosed hide it
    // again.
    ui_->cmdUnlock = new QPushButton("Unlock", this);
    ui_->cmdUnlock->setObjectName("cmdUnlock");
    ui_->cmdUnlock->hide();
    connect(ui_->cmdUnlock, &QPushButton::clicked, this, [this] { run([this] { ShowUnlockDialog(); }); });
    statusBar()->addPermanentWidget(ui_->cmdUnlock);
    statusBar()->setSizeGripEnabled(true);

    // The tray icon is created here but not shown; HideToTray shows it, and a double-click or
    // single activation restores the window.
    ui_->RxTrayIcon = new QSystemTrayIcon(windowIcon(), this);
    ui_->RxTrayIcon->setContextMenu(ui_->PopUpMenu1);
    ui_->RxTrayIcon->setToolTip("Lockwell");
    connect(ui_->RxTrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick || r == QSystemTrayIcon::Trigger)
            run([this] { RestoreFromTray(); });
    });
#if QT_CONFIG(sessionmanager)
    // The end of the desktop session runs File > Exit without a question, so
    // the logout never waits on us; a window hidden in the tray is closed
    // too, so the database is closed and scrambled.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { QuitQuietly(); });
#endif
    // Whatever ends the program's loop first, the database is closed.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // If the window has already closed, there is nothing more to do. Otherwise, quitting_
        // tells closeEvent to skip the save question, and the pending edit is stored before
        // close() runs.
        if (closing_)
            return;
        quitting_ = true;
        storePendingEdit();
        close();
    });
    connect(ui_->caption, &GradientCaption::hovered, this, [this] {
        if (session_.isOpen())
            SetMainTitle("long");
    });
    ui_->menuBar = menuBar();
    ui_->menuBar->installEventFilter(this);
    ui_->menuBar->setMouseTracking(true);

    bindControls();
    setupGroupCommands();
    setupAccountCommands();
    setupPasswordField();
    setupPasswordContextMenu();
    setupHideKey();
    // An idle timeout locks the database the same way a desktop lock does.
    connect(&idle_, &IdleWatch::idle, this, [this] { LockDatabase(); });
    // The account fields start enabled but empty; the closed state then
    // takes the buttons that need a database.
    EnableDatabaseControls(true);
    ShowDatabaseClosed();
    // EnableDatabaseControls(true) above also enabled the password field; it is switched off again
    // here, so it starts disabled.
    ui_->txtPassword->setEnabled(false);

    // Default size 612×464, moved so its centre meets the centre of the primary screen's available
    // area. readSettings, which comes after, may replace both size and position.
    resize(612, 464);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    readSettings();
    // A log that cannot be trimmed is said once; the program starts all the same.
    if (const QString problem = s_.log.TrimIfOversized(); !problem.isEmpty())
        s_.messages.ShowInfo(problem);
}

// The lock follows the desktop only if LockWithDesktop is set when the signal arrives, so changing
// the option takes effect without reconnecting.
void TfrmMain::followDesktopLock(DesktopLockWatch& watch)
{
    connect(&watch, &DesktopLockWatch::lockRequested, this, [this] {
        if (LockWithDesktop)
            LockDatabase();
    });
}

// Defaults when a key is absent: button and access sounds on, editing allowed, no save warning.
// The lock button's checked state mirrors EditingEnabled. Maximising comes after the stored
// geometry, so that geometry is the one used when the window is restored from maximised.
void TfrmMain::readSettings()
{
    IniFile& ini = s_.settings;
    ButtonSoundsOn = ini.readBool("SoundOptions", "buttons", true);
    LockWithDesktop = ReadLockWithDesktop(ini);
    session_.AccessSoundsOn = ini.readBool("SoundOptions", "access", true);
    EditingEnabled = ini.readBool("Options", "Editing", true);
    ui_->cmdLockEdit->setChecked(EditingEnabled);
    flags_.WarnBeforeSave = ini.readBool("Options", "warn", false);
    idle_.setLimit(ReadLockMinutes(ini));
    if (ini.readBool("Options", "screenpos", false)) {
        // The stored place is the frame's, so the title bar stays on the screen.
        const QRect stored = StoredWindowGeometry(ini, screen()->availableGeometry());
        resize(stored.size());
        move(stored.topLeft());
    }
    if (ini.readBool("Options", "maximized", false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

// The position is saved from the frame, but the size from the client geometry, matching how
// readSettings restores it. Position and size are written only when the screenpos option is on.
void TfrmMain::writeSettings()
{
    IniFile& ini = s_.settings;
    ini.writeBool("Options", "Editing", EditingEnabled);
    if (ini.readBool("Options", "screenpos", false)) {
        const QRect g = geometry();
        ini.writeInt("Options", "screenleft", frameGeometry().left());
        ini.writeInt("Options", "screentop", frameGeometry().top());
        ini.writeInt("Options", "screenwidth", g.width());
        ini.writeInt("Options", "screenheight", g.height());
    }
    ini.writeBool("Options", "warn", flags_.WarnBeforeSave);
}

// A second close after a successful one is accepted at once. During FormClose the save warning is
// suppressed if it already was or if the program is quitting; the rollback restores the flag
// either way.
void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    try {
        // The quiet exit stores a pending edit without the save question.
        const QScopedValueRollback quiet(flags_.SuppressSaveWarning, flags_.SuppressSaveWarning || quitting_);
        FormClose();
    } catch (const SilentAbort&) {
        // quitting_ is reset, so a later close asks about unsaved changes again.
        event->ignore(); // a close refused or failed keeps the program running
        quitting_ = false;
        return;
    }
    closing_ = true;
    event->accept();
    emit closed();
}

// The database is closed first, because the automatic backup below works on the file that close
// produced. The backup and the settings write go through run(), which ignores RunCommand's result,
// so unlike the close, their failure does not stop the shutdown.
void TfrmMain::FormClose()
{
    // A close that fails stops the shutdown: the window stays with the
    // database open, so that the user can deal with what was not stored.
    if (session_.isOpen() && !RunCommand(this, s_.messages, [this] { session_.CloseDatabase(); }))
        throw SilentAbort();
    run([this] {
        RunAutomaticBackup(s_.settings, s_.alias, s_.messages, session_.ClosedFile(), session_.ClosedFileCheck());
    });
    run([this] { writeSettings(); });
    if (help_)
        help_->close();
    if (ui_->RxTrayIcon)
        ui_->RxTrayIcon->hide();
    // The clipboard is cleared only when it still holds a secret this program put there.
    s_.clipboard.clearIfOurs();
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Keeps the background the same size as the password tab on every resize; the null checks cover
// resizes that come before those widgets exist.
void TfrmMain::FormResize()
{
    if (ui_->BackGround && ui_->TSPassword)
        ui_->BackGround->setGeometry(ui_->TSPassword->rect());
}

void TfrmMain::run(const std::function<void()>& command)
{
    RunCommand(this, s_.messages, command);
}

// ---------------------------------------------------------------- states

void TfrmMain::ShowDatabaseClosed()
{
    // A copied secret goes with its database; so does a lock.
    s_.clipboard.clearIfOurs();
    ui_->cmdUnlock->hide();
    SetMainTitle("none");
    // Closed state: the File items stay visible but disabled, while the Groups, Passwords and Edit
    // menus disappear.
    setDatabaseCommandsEnabled(false);
}

void TfrmMain::ShowDatabaseOpen()
{
    // Opening clears the tray lock, so a later RestoreFromTray asks for the password only if the
    // database's own option says so.
    trayLock_.unlocked();
    ui_->cmdUnlock->hide();
    SetMainTitle("short");
    setDatabaseCommandsEnabled(true);
    // Undo starts enabled only if the passwords dataset is already in Edit state when the database
    // opens.
    ui_->mnuEditUndo->setEnabled(dm_.qryPasswords.state() == Dataset::State::Edit);
}

// The menus and buttons that need a database; hidden menus take their
// shortcuts with them.
void TfrmMain::setDatabaseCommandsEnabled(bool open)
{
    // Hiding a menu is not enough, so each of its actions is also disabled; with the database
    // closed, shortcuts such as Ctrl+Z or Ctrl+F do nothing.
    Controls& u = *ui_;
    u.mnuFileChangeMasterPassword->setEnabled(open);
    u.mnuFileCloseDatabase->setEnabled(open);
    u.mnuFileImportFromCSV->setEnabled(open);
    u.mnuFileImportFromKeePassXML->setEnabled(open);
    u.mnuFileExportToCSV->setEnabled(open);
    for (QMenu* m : {u.mnuGroups, u.mnuPasswords, u.mnuEdit}) {
        m->menuAction()->setVisible(open);
        m->setEnabled(open);
        for (QAction* a : m->actions())
            a->setEnabled(open);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{u.cmdAddGroup, u.cmdEditGroup, u.cmdDelGroup, u.cmdAdd,
                                                      u.cmdDelete, u.cmdEdit, u.cmdOptions, u.cmdReport, u.cmdPassword,
                                                      u.cmdGo, u.cmdFind, u.cmdLog, u.cmdExpire})
        w->setEnabled(open);
}

// cmdPassword and cmdGo are also switched by setDatabaseCommandsEnabled, so whichever of the two
// runs last decides their state.
void TfrmMain::EnableDatabaseControls(bool enabled)
{
    Controls& u = *ui_;
    for (QWidget* w : std::initializer_list<QWidget*>{u.txtID, u.txtPassword, u.DateExpire, u.DateAssign, u.txtURL,
                                                      u.MemoNotes, u.cmdPassword, u.cmdGo})
        w->setEnabled(enabled);
}

void TfrmMain::ApplyBackgroundStyle()
{
    ShowBackground(dm_.qryOptions.value("style").toString());
}

// The style name "None" only hides the background. Any other name is applied, sized to the
// password tab, and lowered behind the tab's controls before it is shown.
void TfrmMain::ShowBackground(const QString& style)
{
    if (style == QLatin1String("None")) {
        ui_->BackGround->hide();
        return;
    }
    ui_->BackGround->setStyleName(style);
    ui_->BackGround->setGeometry(ui_->TSPassword->rect());
    ui_->BackGround->lower();
    ui_->BackGround->show();
}

// ---------------------------------------------------------------- hooks of the store and the data module

void TfrmMain::ApplyDisplayRules()
{
    // A showpassword value of 0 shows the password in clear; any other value masks it.
    ApplyBackgroundStyle();
    // The mask left by the database before must not outlive it, also when the
    // first group shown has no account for ApplyPasswordMask to work on.
    ui_->txtPassword->setEchoMode(dm_.qryOptions.value("showpassword").toInt() == 0 ? QLineEdit::Normal
                                                                                    : QLineEdit::Password);
    ApplyPasswordMask();
}

void TfrmMain::ClearStatusAndBackground()
{
    ui_->SB->clear();
    ui_->BackGround->hide();
}

void TfrmMain::SetSaveEnabled(bool enabled)
{
    ui_->cmdSaveMemo->setEnabled(enabled);
    // Undo follows the save state, but only while the Edit menu is enabled, so a closed database
    // never leaves Undo on.
    ui_->mnuEditUndo->setEnabled(enabled && ui_->mnuEdit->isEnabled());
}

void TfrmMain::SetGroupDropDownCount(int rows)
{
    // The session's row count becomes the number of groups the drop-down shows before it scrolls.
    ui_->cboGroup->setMaxVisibleItems(rows);
}

void TfrmMain::SetStatusText(const QString& text)
{
    ui_->SB->setText(text);
}

} // namespace lw
