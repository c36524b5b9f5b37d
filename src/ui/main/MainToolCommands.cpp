// The options dialog, the access log viewer, the backup options and the
// password health check.
#include "MainControls.h"

#include "ui/BusyCursor.h"
#include "ui/dialogs/TfrmBackup.h"
#include "ui/dialogs/TfrmHealth.h"
#include "ui/dialogs/TfrmLog.h"
#include "ui/dialogs/TfrmOptions.h"

#include <QLineEdit>
#include <memory>

namespace lw {

// With no open database, no dialog is shown. The dialog lives on the stack, so each connection
// below ends with it. Choices reach the window while the dialog is still open: background
// previews, the password mode through ApplyPasswordMask, the sound and warning flags, and the idle
// lock limit.
void TfrmMain::mnuEditOptionsClick()
{
    if (!session_.isOpen())
        return;
    TfrmOptions dialog(this, dm_.qryOptions, s_.settings, s_.messages);
    connect(&dialog, &TfrmOptions::backgroundPreviewed, this, &TfrmMain::ShowBackground);
    connect(&dialog, &TfrmOptions::passwordModeChanged, this, &TfrmMain::ApplyPasswordMask);
    connect(&dialog, &TfrmOptions::passwordMaskChosen, this,
            [this](bool masked) { ui_->txtPassword->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal); });
    connect(&dialog, &TfrmOptions::flagsChosen, this, [this](bool warn, bool buttons, bool access) {
        flags_.WarnBeforeSave = warn;
        ButtonSoundsOn = buttons;
        session_.AccessSoundsOn = access;
    });
    connect(&dialog, &TfrmOptions::backgroundStyleChosen, this, &TfrmMain::ApplyBackgroundStyle);
    connect(&dialog, &TfrmOptions::lockTimeChosen, &idle_, &IdleWatch::setLimit);
    connect(&dialog, &TfrmOptions::lockWithDesktopChosen, this, [this](bool on) { LockWithDesktop = on; });
    dialog.exec();
}

void TfrmMain::mnuEditLogClick()
{
    // The viewer is built inside its own block, so the busy cursor shows only while the log is
    // read and is gone before exec waits on the user.
    std::unique_ptr<TfrmLog> viewer;
    {
        BusyCursor busy; // reading the log
        viewer = std::make_unique<TfrmLog>(this, s_.log, s_.messages);
    }
    viewer->exec();
}

void TfrmMain::mnuFileBackupClick()
{
    std::unique_ptr<TfrmBackup> dialog;
    {
        BusyCursor busy;
        dialog = std::make_unique<TfrmBackup>(this, s_);
    }
    dialog->exec();
}

// The health check needs an open database and, like the options dialog, silently does nothing
// without one.
void TfrmMain::mnuPasswordsHealthClick()
{
    if (!session_.isOpen())
        return;
    std::unique_ptr<TfrmHealth> dialog;
    {
        BusyCursor busy; // every account read and estimated
        dialog = std::make_unique<TfrmHealth>(this, dm_, s_, session_);
    }
    dialog->exec();
}

} // namespace lw
