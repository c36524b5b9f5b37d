#pragma once

#include "records/AccountRules.h"
#include "records/Session.h"
#include "ui/AppServices.h"
#include "ui/IdleWatch.h"
#include "ui/TrayLockState.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QUrl;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPlainTextEdit;
class QSystemTrayIcon;
class QTimer;
class QToolButton;

namespace lw {

class BackgroundFill;
class CsvImport;
class DesktopLockWatch;
class DatasetModel;
class FieldBinding;
class GradientCaption;
class HelpWindow;
class HoverPictures;
class NullableDateEdit;
class PictureButton;

// The main window: groups and accounts of the open database, the menus, the
// toolbar and the tray. It shows the session it is given, which outlives it,
// and follows the session's signals.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain(AppServices services, Session& session, QWidget* parent = nullptr);
    ~TfrmMain() override;

    AppServices& services() { return s_; }
    TDM& DM() { return dm_; }
    DatabaseSession& session() { return session_; }
    EditFlags& flags() { return flags_; }
    // The account rules over this window's data module and services.
    AccountRules accountRules();

    // Program-wide state.
    bool ButtonSoundsOn = true;
    bool EditingEnabled = true;
    int Tag = 0;
    QString NewDatabasePath;

    // Titles: "long", "short" or "none".
    void SetMainTitle(const QString& mode);
    QString caption() const;

    void ShowUnlockDialog();
    void ShowNewDatabaseDialog();
    void RestoreFromTray();
    // A later start of the program (the single-instance guard passes it on):
    // the window comes to the front, back from the tray or a minimise, through
    // the master password when the database is locked or asks for it; then a
    // database given is opened as File > Open opens a chosen file, with the
    // usual questions. While a dialog is up the open waits until it has
    // closed; an unlock prompt that only waits to open a database, and the
    // welcome, give way to it. Empty: the window only comes to the front.
    void answerAnotherStart(const QString& database);
    // Hidden in the tray, and locked until the master password is given again.
    TrayLockState& trayLock() { return trayLock_; }
    // The lock: the pending edit stored without asking, the dialogs closed,
    // our secret off the clipboard, the database closed as File > Close
    // closes it; the window shows the locked state, hidden in the tray. Only
    // while a database is open and not yet locked.
    void LockDatabase();
    // File > Exit without a question, for the signals that end the program
    // and the end of the desktop session: the pending edit is stored without
    // asking and the dialogs are closed first. A second request while the
    // first runs changes nothing.
    void QuitQuietly();
    // Locks when the watch says the desktop locked or sleeps, while
    // LockWithDesktop is on.
    void followDesktopLock(DesktopLockWatch& watch);
    // Whether the screen lock and the computer's sleep lock the database
    // ("lockwithdesktop" in the settings).
    bool LockWithDesktop = true;
    bool isLocked() const { return trayLock_.locked(); }
    IdleWatch& idleWatch() { return idle_; }
    void ApplyBackgroundStyle();
    // Shows the named background fill; "None" hides it.
    void ShowBackground(const QString& style);
    void ApplyPasswordMask();

    // What the session shows here (connected to its signals).
    void ShowDatabaseOpen();
    void ShowDatabaseClosed();
    void EnableDatabaseControls(bool enabled);
    void ApplyDisplayRules();
    void ShowExpiredReminder();
    void ClearStatusAndBackground();
    void SetSaveEnabled(bool enabled);
    void SetGroupDropDownCount(int rows);
    void SetStatusText(const QString& text);

    // Commands (a toolbar button runs its menu item's handler).
    void mnuFileNewClick();
    void mnuFileOpenClick();
    void mnuFileCloseDatabaseClick();
    void mnuFileChangeMasterPasswordClick();
    void mnuFileBackupClick();
    void mnuFileExitClick();
    // CSV and KeePass XML import, CSV export (MainCsvCommands.cpp).
    void mnuFileImportFromCSVClick();
    void mnuFileImportFromKeePassXMLClick();
    void mnuFileExportToCSVClick();
    void mnuEditUndoClick();
    void mnuEditCutClick();
    void mnuEditCopyClick();
    void mnuEditPasteClick();
    void mnuGroupsReportsClick();
    void mnuPasswordsExpiredClick();
    void mnuPasswordsHealthClick();
    void mnuEditFindClick();
    void mnuHelpContentsClick();
    void mnuHelpKeywordSearchClick();
    void mnuHelpLockwellWebsiteClick();
    void AboutLockwell1Click();
    void HideToTray();

    // Groups (MainGroupCommands.cpp).
    void mnuGroupsNewClick();
    void mnuGroupsEditClick();
    void mnuGroupsDeleteClick();
    // Accounts, the grid's keys and popup menu (MainAccountCommands.cpp).
    void mnuPasswordsAddClick();
    void mnuPasswordsEditDescriptionClick();
    void mnuPasswordsDeleteClick();
    // The password generator (MainGeneratorCommand.cpp).
    void cmdPasswordClick();
    // Options, the access log and the backup options (MainToolCommands.cpp).
    void mnuEditOptionsClick();
    void mnuEditLogClick();

    // Opens a web address in the browser; tests replace it.
    std::function<void(const QUrl&)> openUrl;

    // Controls other windows and tests reach by name.
    struct Controls;
    Controls& ui() { return *ui_; }

signals:
    // The window has closed for good (the database is closed and the
    // settings are written): the program ends, even while the window is
    // hidden in the tray.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows what an import will add, and adds it when the user agrees.
    void confirmImport(const CsvImport& import);
    void FormCreate();
    void followSession(SessionSignals& view);
    void FormClose();
    void FormResize();
    void buildMenus();
    void buildToolbar(QWidget* bar);
    void buildLeftPane(QWidget* pane);
    void buildAccountPage(QWidget* page);
    void bindControls();
    void setDatabaseCommandsEnabled(bool open);
    // Wiring of the command areas, each in its own file.
    void setupGroupCommands();
    void setupAccountCommands();
    void setupPasswordField();
    void setupHideKey();
    void txtPasswordEnter();
    void clipboardCommand(bool cut);
    void setupPasswordContextMenu();
    void copyPasswordSelection(bool cut);
    // File > Open once a file is chosen: the open database closed, the file
    // made the current database, its unlock prompt.
    void openChosenDatabase(const QString& path);
    // A later start (MainAnotherStart.cpp).
    bool waitsForDialogs() const;
    void serveAnotherStart();
    void comeToFront();
    // The locks and the quiet exit (MainIdleLock.cpp).
    void storePendingEdit();
    void showLockedState();
    void returnToLockedPlace(const TrayLockState::Place& place);
    void finishQuietQuit();
    void readSettings();
    void writeSettings();
    void run(const std::function<void()>& command);
    void groupChosen(int index);
    void gridRowChosen(int row);

    AppServices s_;
    EditFlags& flags_;
    TDM& dm_;
    DatabaseSession& session_;
    SessionSignals& view_;
    std::unique_ptr<HoverPictures> hover_;
    std::unique_ptr<Controls> ui_;
    QPointer<HelpWindow> help_;
    QString mode_ = QStringLiteral("none");
    bool closing_ = false;
    bool quitting_ = false; // the quiet exit is under way
    IdleWatch idle_;
    TrayLockState trayLock_;
    // The database a later start handed over, while it waits for dialogs.
    QString anotherStartDatabase_;
    QTimer* anotherStartWait_ = nullptr;
};

} // namespace lw
