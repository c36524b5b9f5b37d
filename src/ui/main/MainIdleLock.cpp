// The locks and the quiet exit. A lock (after the set minutes without input,
// when the screen locks, before the computer sleeps) stores a pending edit
// without asking, closes our dialogs, takes our secret off the clipboard and
// closes the database as File > Close does; the window hides in the tray
// showing the locked state, and the master password opens the same database
// again at the same group and account. The quiet exit (a signal that ends
// the program, the end of the desktop session) runs File > Exit without a
// question.
#include "MainControls.h"

#include "base/Error.h"
#include "ui/ErrorBox.h"
#include "ui/SecretClipboard.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QSystemTrayIcon>
#include <QTimer>

namespace lw {
namespace {

// Closes the open popup menus, then rejects every dialog on screen, the top
// modal one first. Their modal loops return once the caller has done; a
// dialog that will not close is left alone.
void closeDialogs()
{
    QSet<QWidget*> tried;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (tried.contains(popup))
            break;
        tried.insert(popup);
        popup->close();
    }
    while (auto* top = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        if (tried.contains(top))
            break;
        tried.insert(top);
        top->reject();
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
}

} // namespace

void TfrmMain::LockDatabase()
{
    if (!session_.isOpen() || trayLock_.locked())
        return;
    storePendingEdit();
    closeDialogs();
    s_.clipboard.clearIfOurs();
    TrayLockState::Place place;
    if (dm_.qryGroups.isOpen() && !dm_.qryGroups.isEmpty())
        place.group = dm_.qryGroups.value("Name").toString();
    if (dm_.qryPasswords.isOpen() && !dm_.qryPasswords.isEmpty())
        place.account = dm_.qryPasswords.value("PasswordID");
    try {
        // Nobody is there to answer the save question.
        const QScopedValueRollback quiet(flags_.SuppressSaveWarning, true);
        session_.CloseDatabase();
    } catch (const std::exception& e) {
        ShowErrorBox(this, s_.messages, QString::fromStdString(e.what()));
    }
    if (session_.isOpen())
        return; // a close that failed has locked nothing
    trayLock_.lock(std::move(place));
    showLockedState();
    if (trayLock_.hiddenInTray())
        return;
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        HideToTray();
    } else {
        // Without a tray, starting the program again brings the window back
        // (through the password).
        hide();
        trayLock_.hideInTray();
    }
}

// The closed-state window, named after the locked database, with a button
// that asks for its master password.
void TfrmMain::showLockedState()
{
    SetMainTitle("short");
    SetStatusText(QStringLiteral("Locked"));
    ui_->cmdUnlock->show();
}

// Back at the group and account the lock left; a row deleted meanwhile
// leaves the database where it opens.
void TfrmMain::returnToLockedPlace(const TrayLockState::Place& place)
{
    if (!place.group.isEmpty() && dm_.qryGroups.value("Name").toString() != place.group)
        dm_.ChooseGroup(place.group);
    if (place.account.isValid())
        dm_.qryPasswords.locate("PasswordID", place.account);
}

void TfrmMain::QuitQuietly()
{
    if (closing_ || quitting_)
        return; // a second request does not cut the first one short
    quitting_ = true;
    storePendingEdit();
    closeDialogs();
    finishQuietQuit();
}

// The closed dialogs' loops return first; the window then closes from the
// loop that runs it.
void TfrmMain::finishQuietQuit()
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(0, this, [this] { finishQuietQuit(); });
        return;
    }
    close();
}

// Stored as a move to another account would store it, without the save
// question: nobody is there to answer it.
void TfrmMain::storePendingEdit()
{
    const QScopedValueRollback quiet(flags_.SuppressSaveWarning, true);
    try {
        dm_.SavePendingEdits();
    } catch (const std::exception&) {
        // The edit stays pending and the lock goes on; the next store of the
        // account meets the failure again and reports it.
    }
}

} // namespace lw
