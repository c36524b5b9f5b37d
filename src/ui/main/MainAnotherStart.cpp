// A later start of the program hands its database to this one: the window
// comes to the front and opens it as File > Open does.
#include "MainControls.h"

#include "interfaces/Messages.h"
#include "ui/TfrmWelcome.h"
#include "ui/dialogs/TfrmEnterMasterPassword.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <utility>

namespace lw {

// How often a waiting database looks whether the dialogs have closed.
constexpr int kDialogCheckMs = 100;

void TfrmMain::answerAnotherStart(const QString& database)
{
    if (!database.isEmpty())
        anotherStartDatabase_ = database; // the newest request wins
    if (!waitsForDialogs()) {
        serveAnotherStart();
        return;
    }
    // The dialog comes to the front now; the database waits for it.
    QWidget* top = QApplication::activeModalWidget();
    if (isVisible())
        comeToFront();
    if (top) {
        top->raise();
        top->activateWindow();
    }
    if (anotherStartDatabase_.isEmpty())
        return;
    // A prompt that only waits to open a database, and the welcome, give
    // way; a prompt on the way back from a lock or the tray does not.
    auto* prompt = qobject_cast<TfrmEnterMasterPassword*>(top);
    if ((prompt && !trayLock_.locked() && !trayLock_.hiddenInTray()) || qobject_cast<TfrmWelcome*>(top))
        qobject_cast<QDialog*>(top)->reject();
    if (!anotherStartWait_) {
        anotherStartWait_ = new QTimer(this);
        anotherStartWait_->setInterval(kDialogCheckMs);
        connect(anotherStartWait_, &QTimer::timeout, this, [this] {
            if (!waitsForDialogs())
                serveAnotherStart();
        });
    }
    anotherStartWait_->start();
}

// A dialog is up, a menu is open, or the loop of one that has just closed
// has not yet returned to its caller.
bool TfrmMain::waitsForDialogs() const
{
    return QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
           QThread::currentThread()->loopLevel() > 1;
}

void TfrmMain::serveAnotherStart()
{
    if (anotherStartWait_)
        anotherStartWait_->stop();
    const QString database = std::exchange(anotherStartDatabase_, QString());
    if (closing_ || quitting_)
        return; // the program is ending
    comeToFront();
    // Without the master password the window stays where it was, and the
    // database given is not opened.
    if (database.isEmpty() || !isVisible())
        return;
    run([this, &database] {
        if (!QFileInfo(database).exists()) {
            s_.messages.ShowInfo(QStringLiteral("The database \"%1\" does not exist.").arg(database));
            return;
        }
        // As File > Open: the pending edit is stored first, with the save
        // question; its Cancel stops here.
        if (dm_.qryPasswords.state() == Dataset::State::Edit)
            dm_.qryPasswords.post();
        openChosenDatabase(database);
    });
}

void TfrmMain::comeToFront()
{
    if (!isVisible()) {
        RestoreFromTray();
        return;
    }
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

} // namespace lw
