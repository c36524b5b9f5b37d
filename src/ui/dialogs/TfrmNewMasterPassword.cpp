/*
 * Asks for the master password of a new database at newDatabasePath_, then creates that database,
 * records its path and opens it. The constructor lays out the controls, and FormCreate sets the
 * text and title, sizes and centres the dialog. Create Database, or Enter anywhere in the dialog,
 * runs cmdCreateDBClick. That method stops and refocuses the password box when any check fails.
 * Escape is ignored, so only Cancel rejects the dialog.
 */
#include "TfrmNewMasterPassword.h"

#include "PasswordFields.h"
#include "ShortMasterPassword.h"
#include "interfaces/Messages.h"
#include "store/AliasStore.h"
#include "store/DatabaseSession.h"
#include "store/Schema.h"
#include "ui/DialogPlacement.h"
#include "ui/ErrorBox.h"
#include "ui/widgets/GradientCaption.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

TfrmNewMasterPassword::TfrmNewMasterPassword(QWidget* owner, DatabaseSession& session, AliasStore& alias,
                                             Messages& messages, QString newDatabasePath)
    : QDialog(owner), session_(session), alias_(alias), messages_(messages),
      newDatabasePath_(std::move(newDatabasePath))
{
    caption_ = new GradientCaption(this);
    lblText = new QLabel(this);
    lblText->setWordWrap(true);
    QPalette maroon = lblText->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    lblText->setPalette(maroon);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Raised);
    txtPassword = MakePasswordBox(this, false);
    txtVerify = MakePasswordBox(this, true);
    lblStrength = MakeTypedStrengthLabel(txtPassword, this);
    chkSample = new QCheckBox("Create Sample Groups", this);
    chkSample->setChecked(true);
    cmdCreateDB = MakeBoldButton("Create\nDatabase", this, QColor(0, 0, 128));
    cmdCreateDB->setMinimumSize(96, 48);
    cmdCancel = MakeBoldButton("Cancel", this, QColor(128, 0, 0));
    cmdCancel->setFocusPolicy(Qt::ClickFocus);
    cmdCreateDB->setDefault(true);
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(12, 8, 12, 10);
    grid->addWidget(lblText, 0, 0, 1, 3);
    grid->addWidget(bevel, 1, 0, 1, 3);
    grid->addWidget(MakeBoldLabel("Password:", this), 2, 0);
    grid->addWidget(txtPassword, 2, 1);
    grid->addWidget(MakeBoldLabel("Verify:", this), 3, 0);
    grid->addWidget(txtVerify, 3, 1);
    grid->addWidget(lblStrength, 4, 1);
    grid->addWidget(chkSample, 5, 1);
    grid->addWidget(cmdCreateDB, 2, 2, 2, 1);
    grid->addWidget(cmdCancel, 5, 2);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(caption_);
    col->addLayout(grid);
    // The fixed width gives the wrapped label a line length, so adjustSize in FormCreate can fit
    // the dialog to the text.
    lblText->setFixedWidth(360);
    MakeFixedDialog(this);

    connect(cmdCreateDB, &QPushButton::clicked, this,
            [this] { RunCommand(this, messages_, [this] { cmdCreateDBClick(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TfrmNewMasterPassword::FormCreate()
{
    lblText->setText("Plese enter a master key for this password database.\r\nThis is the only password you will "
                     "need to remember, so be sure to memorize this key. You (or anyone else) will not be able to "
                     "access this database without this key!");
    const QString name = QFileInfo(newDatabasePath_).fileName();
    // Drops the last four characters of the file name, or all of them if it is shorter. For
    // example, home.dat gives "home", and a three-letter name leaves nothing after the dash.
    const QString title = "New Password Database - " + name.chopped(qMin<qsizetype>(4, name.size()));
    setWindowTitle(title);
    caption_->setText(title);
    // Sizing comes after the text and title are set, and centring comes after sizing, so the
    // dialog is centred at its final size.
    adjustSize();
    CenterOver(parentWidget(), this);
    txtPassword->setFocus();
}

void TfrmNewMasterPassword::keyPressEvent(QKeyEvent* event)
{
    // Only Cancel closes this dialog; Escape does nothing. Enter creates.
    if (event->key() == Qt::Key_Escape)
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() goes through the same connection as a mouse click, so the checks also run under
        // RunCommand.
        cmdCreateDB->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmNewMasterPassword::cmdCreateDBClick()
{
    const QString password = txtPassword->text();
    // The checks run in this order: length, then match, then AcceptMasterPasswordLength. For
    // example, "abc" has 3 characters and stops here, before the verify box is read.
    if (password.size() < 4) {
        messages_.ShowInfo("The password must be at least 4 characters in length. Please try again!");
        txtPassword->setFocus();
        return;
    }
    if (txtVerify->text() != password) {
        messages_.ShowInfo("Sorry, the passwords do not match. Please try again!");
        txtPassword->setFocus();
        return;
    }
    if (!AcceptMasterPasswordLength(messages_, password)) {
        txtPassword->setFocus();
        return;
    }
    // Any database that is already open is closed before the new file is created and opened in the
    // same session.
    if (session_.isOpen())
        session_.CloseDatabase();
    CreatePasswordDatabase(newDatabasePath_, password, chkSample->isChecked());
    alias_.SetDatabasePath(newDatabasePath_);
    // Listeners learn of the new database after its path is recorded but before the session opens
    // it.
    emit databaseCreated();
    // The database is opened with the password just typed.
    session_.OpenDatabase(password);
    hide();
    accept();
}

} // namespace lw
