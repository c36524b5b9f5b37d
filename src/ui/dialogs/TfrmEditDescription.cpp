/*
 * Dialog that names a new account or renames the current one. adding_ picks the title, whether the
 * stored description is shown, and which AccountRules call OK makes. Typing in the description
 * stops at 100 characters. A refusal from AccountRules keeps the dialog open.
 */
#include "TfrmEditDescription.h"

#include "PasswordFields.h"
#include "interfaces/Messages.h"
#include "records/AccountRules.h"
#include "records/TDM.h"
#include "settings/IniFile.h"
#include "ui/AppServices.h"
#include "ui/DialogPlacement.h"
#include "ui/ErrorBox.h"
#include "ui/bindings/EventHook.h"
#include "ui/bindings/TypingLimit.h"
#include "ui/widgets/NameEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

TfrmEditDescription::TfrmEditDescription(QWidget* owner, TDM& dm, AppServices& services, bool adding)
    : QDialog(owner), dm_(dm), s_(services), adding_(adding)
{
    setObjectName("frmEditDescription");
    txtDescription = new NameEdit(this);
    SetTypingLimit(txtDescription, 100);
    txtDescription->setMinimumWidth(320);
    cmdOK = MakeBoldButton("OK", this);
    cmdCancel = MakeBoldButton("Cancel", this);
    LayOutNameDialog(this, txtDescription, cmdOK, cmdCancel,
                     [this] { RunCommand(this, s_.messages, [this] { cmdOKClick(); }); });
    FormCreate();
}

void TfrmEditDescription::FormCreate()
{
    if (adding_) {
        setWindowTitle(" New Password - Add Description");
    } else {
        setWindowTitle(" Edit Description");
        // ShowStoredText shows a stored description longer than the typing limit whole instead of
        // cutting it.
        ShowStoredText(txtDescription, dm_.qryPasswords.value("Description").toString());
    }
    adjustSize();
    CenterOver(parentWidget(), this);
    txtDescription->setAutoCase(s_.settings.readBool("Options", "autocase", true));
    txtDescription->setFocus();
}

void TfrmEditDescription::cmdOKClick()
{
    AccountRules rules(dm_, s_.messages, s_.clock);
    const QString refusal =
        adding_ ? rules.addAccount(txtDescription->text()) : rules.renameCurrentAccount(txtDescription->text());
    // An empty string means no refusal, so the dialog closes as accepted. Any other text is shown,
    // and the focus goes back to the edit.
    if (!refusal.isEmpty()) {
        s_.messages.ShowInfo(refusal);
        txtDescription->setFocus();
        return;
    }
    accept();
}

} // namespace lw
