/*
 * Holds one raw pointer to each control of the main window, so the window's files reach its
 * widgets through ui_ by the names its commands use. Every pointer starts null; the layout
 * builders assign the toolbar, left pane and account page controls as they create them, each with
 * a parent widget, and bindControls and the command files then connect them to the data module and
 * the menu actions. The struct itself deletes nothing. A pointer read before its builder has run
 * is still null.
 */
#pragma once

#include "TfrmMain.h"

#include <QAction>
#include <QMenu>

// Declared only, since the struct holds nothing but pointers; a file that calls into a control
// includes that control's header itself, as the command files include QComboBox or QLineEdit.
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class QToolButton;
class QWidget;

namespace lw {

class BackgroundFill;
class DatasetModel;
class GradientCaption;
class NullableDateEdit;
class PictureButton;

// The main window's controls, by the names the program's commands use.
struct TfrmMain::Controls {
    GradientCaption* caption = nullptr;

    // Toolbar, left to right.
    PictureButton* cmdNew = nullptr;
    PictureButton* cmdOpen = nullptr;
    PictureButton* cmdAddGroup = nullptr;
    PictureButton* cmdEditGroup = nullptr;
    PictureButton* cmdDelGroup = nullptr;
    PictureButton* cmdReport = nullptr;
    PictureButton* cmdLog = nullptr;
    PictureButton* cmdExpire = nullptr;
    PictureButton* cmdOptions = nullptr;
    PictureButton* cmdFind = nullptr;
    QToolButton* cmdSaveMemo = nullptr;
    PictureButton* cmdExit = nullptr;

    // Left pane.
    QComboBox* cboGroup = nullptr;
    PictureButton* cmdAdd = nullptr;
    PictureButton* cmdEdit = nullptr;
    PictureButton* cmdDelete = nullptr;
    QListView* GridDescription = nullptr;
    // The group model shows the Name column of dm_.qryGroups in the combo, and the account model
    // shows the Description column of dm_.qryPasswords in the list; each model is parented to the
    // view it feeds.
    DatasetModel* groupModel = nullptr;
    DatasetModel* accountModel = nullptr;

    // Account page.
    QWidget* TSPassword = nullptr;
    BackgroundFill* BackGround = nullptr;
    QToolButton* cmdIDCopy = nullptr;
    QLineEdit* txtID = nullptr;
    QToolButton* cmdpwdcopy = nullptr;
    // Created disabled; its Copy and Cut, from the Edit menu or from its own popup menu, put the
    // selection on the clipboard as a secret and do nothing while the text is masked.
    QLineEdit* txtPassword = nullptr;
    PictureButton* cmdPassword = nullptr;
    NullableDateEdit* DateExpire = nullptr;
    NullableDateEdit* DateAssign = nullptr;
    QLineEdit* txtURL = nullptr;
    PictureButton* cmdGo = nullptr;
    QPlainTextEdit* MemoNotes = nullptr;
    QToolButton* cmdLockEdit = nullptr;

    QLabel* SB = nullptr; // the status panel
    QPushButton* cmdUnlock = nullptr; // beside it, while a lock holds the database closed

    // Menus.
    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuGroups = nullptr;
    QMenu* mnuPasswords = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileCloseDatabase = nullptr;
    QAction* mnuFileChangeMasterPassword = nullptr;
    QAction* mnuFileBackup = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuFileImportFromCSV = nullptr;
    QAction* mnuFileImportFromKeePassXML = nullptr;
    QAction* mnuFileExportToCSV = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditCut = nullptr;
    QAction* mnuEditCopy = nullptr;
    QAction* mnuEditPaste = nullptr;
    QAction* mnuEditFind = nullptr;
    QAction* mnuEditLog = nullptr;
    QAction* mnuEditOptions = nullptr;
    QAction* mnuGroupsNew = nullptr;
    QAction* mnuGroupsEdit = nullptr;
    QAction* mnuGroupsDelete = nullptr;
    QAction* mnuGroupsReports = nullptr;
    QAction* mnuPasswordsAdd = nullptr;
    QAction* mnuPasswordsEditDescription = nullptr;
    QAction* mnuPasswordsExpired = nullptr;
    QAction* mnuPasswordsHealth = nullptr;
    QAction* mnuPasswordsDelete = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuHelpKeywordSearch = nullptr;
    QAction* mnuHelpLockwellWebsite = nullptr;
    QAction* AboutLockwell1 = nullptr;

    QMenu* PopupMenuGrid = nullptr;
    QMenu* mnuTransfer = nullptr;
    QMenu* PopUpMenu1 = nullptr; // the tray icon's menu
    QAction* mnuOpen = nullptr;
    QAction* mnuExit = nullptr;
    QSystemTrayIcon* RxTrayIcon = nullptr;
};

} // namespace lw
