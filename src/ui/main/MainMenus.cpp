// The menu bar, the grid's popup menu and the tray menu.
#include "MainControls.h"

#include <QMenuBar>

namespace lw {
namespace {

// Adds a captioned action to the menu and sets a shortcut only when one is given, so the
// Qt::Key_F2 and QKeySequence("Ctrl+Z") forms both work and an empty default leaves the action
// without one; the returned action is what the caller stores in Controls.
QAction* item(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(caption);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

} // namespace

// FormCreate calls this before any other setup step, because later steps read the stored pointers:
// setupPasswordField takes u.mnuEdit for its shortcut check, the tray icon takes u.PopUpMenu1, and
// setDatabaseCommandsEnabled walks the Groups, Passwords and Edit menus.
void TfrmMain::buildMenus()
{
    Controls& u = *ui_;
    QMenuBar* bar = menuBar();

    u.mnuFile = bar->addMenu("&File");
    u.mnuFileNew = item(u.mnuFile, "&New...");
    u.mnuFileOpen = item(u.mnuFile, "&Open...", Qt::Key_F2);
    u.mnuFileCloseDatabase = item(u.mnuFile, "&Close Database...");
    u.mnuFile->addSeparator();
    u.mnuFileChangeMasterPassword = item(u.mnuFile, "Change &Master Password...");
    u.mnuFile->addSeparator();
    u.mnuFileBackup = item(u.mnuFile, "&Backup...");
    u.mnuFile->addSeparator();
    u.mnuFileExit = item(u.mnuFile, "E&xit");
    u.mnuFile->addSeparator();
    u.mnuFileImportFromCSV = item(u.mnuFile, "&Import from CSV...");
    u.mnuFileImportFromKeePassXML = item(u.mnuFile, "Import from &KeePass XML...");
    u.mnuFileExportToCSV = item(u.mnuFile, "&Export to CSV...");

    u.mnuEdit = bar->addMenu("&Edit");
    // While the Edit menu is enabled, the account fields give up Ctrl+Z, X, C and V through
    // ShortcutOverride, so these actions, not the field, receive the keys.
    u.mnuEditUndo = item(u.mnuEdit, "&Undo", QKeySequence("Ctrl+Z"));
    u.mnuEdit->addSeparator();
    u.mnuEditCut = item(u.mnuEdit, "Cut", QKeySequence("Ctrl+X"));
    u.mnuEditCopy = item(u.mnuEdit, "&Copy", QKeySequence("Ctrl+C"));
    u.mnuEditPaste = item(u.mnuEdit, "&Paste", QKeySequence("Ctrl+V"));
    u.mnuEdit->addSeparator();
    u.mnuEditFind = item(u.mnuEdit, "&Find...", QKeySequence("Ctrl+F"));
    u.mnuEdit->addSeparator();
    u.mnuEditLog = item(u.mnuEdit, "View &Access Log...", QKeySequence("Ctrl+L"));
    u.mnuEdit->addSeparator();
    u.mnuEditOptions = item(u.mnuEdit, "&Options...", QKeySequence("Ctrl+O"));

    u.mnuGroups = bar->addMenu("&Groups");
    u.mnuGroupsNew = item(u.mnuGroups, "&New...", QKeySequence("Alt+S"));
    u.mnuGroupsEdit = item(u.mnuGroups, "&Edit...");
    u.mnuGroups->addSeparator();
    u.mnuGroupsDelete = item(u.mnuGroups, "&Delete");
    u.mnuGroups->addSeparator();
    u.mnuGroupsReports = item(u.mnuGroups, "&Reports...", QKeySequence("Ctrl+R"));

    u.mnuPasswords = bar->addMenu("&Passwords");
    u.mnuPasswordsAdd = item(u.mnuPasswords, "&Add...", QKeySequence("Alt+A"));
    u.mnuPasswordsEditDescription = item(u.mnuPasswords, "&Edit Description...");
    u.mnuPasswords->addSeparator();
    u.mnuPasswordsExpired = item(u.mnuPasswords, "E&xpired Passwords...");
    u.mnuPasswordsHealth = item(u.mnuPasswords, "&Health Check...", QKeySequence("Ctrl+H"));
    u.mnuPasswords->addSeparator();
    u.mnuPasswordsDelete = item(u.mnuPasswords, "&Delete");

    u.mnuHelp = bar->addMenu("&Help");
    u.mnuHelpContents = item(u.mnuHelp, "&Contents", Qt::Key_F1);
    u.mnuHelpKeywordSearch = item(u.mnuHelp, "&Keyword Search");
    u.mnuHelp->addSeparator();
    u.mnuHelpLockwellWebsite = item(u.mnuHelp, "&Lockwell Website");
    u.mnuHelp->addSeparator();
    u.AboutLockwell1 = item(u.mnuHelp, "&About Lockwell...");

    // The grid's popup gets its own copies of three Passwords actions; each copy only forwards to
    // the original's trigger, so both menus run the same handler. A copy takes the caption once,
    // here, and does not follow later changes to the original's text.
    u.PopupMenuGrid = new QMenu(this);
    // The grid's menu runs the Passwords menu's commands.
    for (QAction* a : {u.mnuPasswordsAdd, u.mnuPasswordsEditDescription, u.mnuPasswordsDelete}) {
        // The order gives Add and Edit Description, then a separator, then Delete.
        if (a == u.mnuPasswordsDelete)
            u.PopupMenuGrid->addSeparator();
        QAction* same = u.PopupMenuGrid->addAction(a->text());
        connect(same, &QAction::triggered, a, &QAction::trigger);
    }
    u.PopupMenuGrid->addSeparator();
    // The Transfer submenu is created empty here; its actions are added elsewhere.
    u.mnuTransfer = u.PopupMenuGrid->addMenu("&Transfer");

    // The tray icon's context menu, which FormCreate attaches to RxTrayIcon: Open restores the
    // window and Exit runs the same handler as File > Exit.
    u.PopUpMenu1 = new QMenu(this);
    u.mnuOpen = u.PopUpMenu1->addAction("&Open");
    u.PopUpMenu1->addSeparator();
    u.mnuExit = u.PopUpMenu1->addAction("E&xit");

    // Every handler connected through this helper is wrapped in run(), so it goes through
    // RunCommand with s_.messages, like the tray icon and the Unlock button.
    const auto on = [this](QAction* a, void (TfrmMain::*handler)()) {
        connect(a, &QAction::triggered, this, [this, handler] { run([this, handler] { (this->*handler)(); }); });
    };
    on(u.mnuFileNew, &TfrmMain::mnuFileNewClick);
    on(u.mnuFileOpen, &TfrmMain::mnuFileOpenClick);
    on(u.mnuFileCloseDatabase, &TfrmMain::mnuFileCloseDatabaseClick);
    on(u.mnuFileChangeMasterPassword, &TfrmMain::mnuFileChangeMasterPasswordClick);
    on(u.mnuFileBackup, &TfrmMain::mnuFileBackupClick);
    on(u.mnuFileExit, &TfrmMain::mnuFileExitClick);
    on(u.mnuFileImportFromCSV, &TfrmMain::mnuFileImportFromCSVClick);
    on(u.mnuFileImportFromKeePassXML, &TfrmMain::mnuFileImportFromKeePassXMLClick);
    on(u.mnuFileExportToCSV, &TfrmMain::mnuFileExportToCSVClick);
    on(u.mnuEditUndo, &TfrmMain::mnuEditUndoClick);
    on(u.mnuEditCut, &TfrmMain::mnuEditCutClick);
    on(u.mnuEditCopy, &TfrmMain::mnuEditCopyClick);
    on(u.mnuEditPaste, &TfrmMain::mnuEditPasteClick);
    on(u.mnuEditLog, &TfrmMain::mnuEditLogClick);
    on(u.mnuEditOptions, &TfrmMain::mnuEditOptionsClick);
    on(u.mnuGroupsReports, &TfrmMain::mnuGroupsReportsClick);
    on(u.mnuPasswordsExpired, &TfrmMain::mnuPasswordsExpiredClick);
    on(u.mnuPasswordsHealth, &TfrmMain::mnuPasswordsHealthClick);
    on(u.mnuEditFind, &TfrmMain::mnuEditFindClick);
    on(u.mnuHelpContents, &TfrmMain::mnuHelpContentsClick);
    on(u.mnuHelpKeywordSearch, &TfrmMain::mnuHelpKeywordSearchClick);
    on(u.mnuHelpLockwellWebsite, &TfrmMain::mnuHelpLockwellWebsiteClick);
    on(u.AboutLockwell1, &TfrmMain::AboutLockwell1Click);
    // RestoreFromTray returns at once if the window is already visible, so Open does nothing then.
    on(u.mnuOpen, &TfrmMain::RestoreFromTray);
    on(u.mnuExit, &TfrmMain::mnuFileExitClick);
}

} // namespace lw
