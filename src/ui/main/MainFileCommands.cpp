// The File menu: new, open and close a database, change its password, exit.
#include "MainControls.h"

#include "interfaces/FileChooser.h"
#include "settings/IniFile.h"
#include "settings/SettingsFolder.h"
#include "store/AliasStore.h"
#include "ui/BusyCursor.h"
#include "ui/dialogs/TfrmChangePassword.h"
#include "ui/dialogs/TfrmEnterMasterPassword.h"
#include "ui/dialogs/TfrmNewMasterPassword.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace lw {
namespace {

const QString kFilter = QStringLiteral("*.pdb files (*.pdb)");

// The folder the file dialogs start in: the last one used, else the
// program's folder (or the home folder for an installed program).
QString startFolder(IniFile& settings)
{
    // "ERROR" stands for no folder stored yet; only that exact value falls back to the folder
    // StartFolderFor picks.
    const QString dir = settings.readString("SearchDir", "dir", "ERROR");
    return dir == QLatin1String("ERROR") ? StartFolderFor(QCoreApplication::applicationDirPath()) : dir;
}

// Stores the chosen file's folder, with native separators, for the next dialog; a folder that does
// not exist is not stored.
void rememberFolder(IniFile& settings, const QString& file)
{
    const QDir dir = QFileInfo(file).absoluteDir();
    if (dir.exists())
        settings.writeString("SearchDir", "dir", QDir::toNativeSeparators(dir.absolutePath()));
}

} // namespace

void TfrmMain::mnuFileNewClick()
{
    // An account edit in progress is posted before the dialog opens.
    if (dm_.qryPasswords.state() == Dataset::State::Edit)
        dm_.qryPasswords.post();
    QString path = s_.files.saveFile(this, "New Password Database", startFolder(s_.settings), kFilter);
    if (path.isEmpty())
        return;
    // A name without an extension gets ".pdb": "work" becomes "work.pdb".
    if (QFileInfo(path).suffix().isEmpty())
        path += ".pdb";
    rememberFolder(s_.settings, path);
    // Kept in a member because ShowNewDatabaseDialog passes it to the new password dialog.
    NewDatabasePath = QFileInfo(path).absoluteFilePath();
    ShowNewDatabaseDialog();
}

void TfrmMain::mnuFileOpenClick()
{
    if (dm_.qryPasswords.state() == Dataset::State::Edit)
        dm_.qryPasswords.post();
    const QString path = s_.files.openFile(this, "Open Password Database", startFolder(s_.settings), kFilter);
    if (path.isEmpty())
        return;
    rememberFolder(s_.settings, path);
    openChosenDatabase(path);
}

// The open database is closed before the alias takes the new path, and the busy cursor ends with
// the braces, so the unlock dialog gets a normal cursor.
void TfrmMain::openChosenDatabase(const QString& path)
{
    {
        BusyCursor busy;
        if (session_.isOpen())
            session_.CloseDatabase();
        s_.alias.SetDatabasePath(QFileInfo(path).absoluteFilePath());
        SetMainTitle("short");
    }
    ShowUnlockDialog();
}

void TfrmMain::mnuFileCloseDatabaseClick()
{
    if (session_.isOpen())
        session_.CloseDatabase();
}

void TfrmMain::mnuFileChangeMasterPasswordClick()
{
    if (!session_.isOpen())
        return;
    TfrmChangePassword dialog(this, session_, s_.messages);
    dialog.exec();
}

void TfrmMain::mnuFileExitClick()
{
    close();
}

// The tray state is read before the dialog runs. Only an accepted password returns to the locked
// place and brings a hidden window back; a cancel leaves the window as it was.
void TfrmMain::ShowUnlockDialog()
{
    // Hidden with the database open, the password is only compared; after a
    // lock it opens the database again.
    const bool fromTray = trayLock_.hiddenInTray() && session_.isOpen();
    const bool wasHidden = trayLock_.hiddenInTray();
    const TrayLockState::Place place = trayLock_.place();
    const bool wasLocked = trayLock_.locked();
    TfrmEnterMasterPassword dialog(this, session_, s_.alias, s_.messages, fromTray);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (wasLocked)
        returnToLockedPlace(place);
    if (wasHidden) {
        trayLock_.shown();
        showNormal();
        activateWindow();
    }
}

void TfrmMain::ShowNewDatabaseDialog()
{
    TfrmNewMasterPassword dialog(this, session_, s_.alias, s_.messages, NewDatabasePath);
    // The title is set again once the dialog signals that the database was created.
    connect(&dialog, &TfrmNewMasterPassword::databaseCreated, this, [this] { SetMainTitle("short"); });
    dialog.exec();
}

} // namespace lw
