/*
 * Dialog for changing the master password. The constructor lays out three password boxes and a
 * strength label that follows the new password. cmdOKClick checks the boxes in order before
 * rekeying the database through the session. Each failed check shows a message, puts the focus on
 * the box at fault and leaves the dialog open.
 */
#include "TfrmChangePassword.h"

#include "PasswordFields.h"
#include "ShortMasterPassword.h"
#include "interfaces/Messages.h"
#include "store/Connection.h"
#include "store/DatabaseSession.h"
#include "ui/DialogPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lw {

TfrmChangePassword::TfrmChangePassword(QWidget* owner, DatabaseSession& session, Messages& messages)
    : QDialog(owner), session_(session), messages_(messages)
{
    setWindowTitle("Change Master Password");
    txtCurrent = MakePasswordBox(this, true);
    // The new password is shown unmasked, while the current and verify boxes stay masked.
    txtNew = MakePasswordBox(this, false);
    txtVerify = MakePasswordBox(this, true);
    lblStrength = MakeTypedStrengthLabel(txtNew, this);
    cmdOK = MakeBoldButton("OK", this);
    cmdCancel = MakeBoldButton("Cancel", this);
    cmdOK->setDefault(true);
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Current Password", this), 0, 0);
    grid->addWidget(txtCurrent, 0, 1);
    grid->addWidget(new QLabel("New Password", this), 1, 0);
    grid->addWidget(txtNew, 1, 1);
    grid->addWidget(new QLabel("Verify", this), 2, 0);
    grid->addWidget(txtVerify, 2, 1);
    grid->addWidget(lblStrength, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    MakeFixedDialog(this);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmChangePassword::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sized before centring so that the placement uses the laid-out size.
    adjustSize();
    CenterOver(parentWidget(), this);
    txtCurrent->setFocus();
}

void TfrmChangePassword::cmdOKClick()
{
    // A failure of any step leaves the password and the dialog as they were.
    try {
        if (!session_.IsMasterPassword(txtCurrent->text())) {
            messages_.ShowInfo("Sorry, the value entered for the current password is incorrect.\r\nRemember, the "
                               "master password is case-sensitive.");
            txtCurrent->setFocus();
            return;
        }
        // Fewer than 4 characters is refused outright. A short password that gets past this point
        // is only put to the user, by AcceptMasterPasswordLength.
        if (txtNew->text().size() < 4) {
            messages_.ShowInfo("Sorry, the password must be at least 4 characters long.\r\nPlease try again.");
            txtNew->setFocus();
            return;
        }
        if (txtVerify->text() != txtNew->text()) {
            messages_.ShowInfo("Sorry, the new password value could not be verified. \r\nPlease verify the password "
                               "again.");
            txtVerify->setFocus();
            return;
        }
        if (!AcceptMasterPasswordLength(messages_, txtNew->text())) {
            txtNew->setFocus();
            return;
        }
        // The database is rekeyed before the session records the new password, so a rekey that
        // throws leaves the remembered password matching the database.
        session_.connection().rekey(txtNew->text());
        session_.setCurrentMasterPassword(txtNew->text());
        messages_.ShowPlain("Master Password Changed!");
        accept();
    } catch (const std::exception&) {
    }
}

} // namespace lw
