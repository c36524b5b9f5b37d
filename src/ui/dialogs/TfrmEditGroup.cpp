/*
 * Collects a group name and passes it to GroupRules, which either adds a group or renames the
 * current one and returns a refusal text. The constructor builds the controls and calls
 * FormCreate, which sets the title, the old name for a rename and the auto-case setting. OK runs
 * cmdOKClick inside RunCommand, and the dialog closes only when the refusal text is empty.
 */
#include "TfrmEditGroup.h"

#include "PasswordFields.h"
#include "interfaces/Messages.h"
#include "records/GroupRules.h"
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
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

TfrmEditGroup::TfrmEditGroup(QWidget* owner, TDM& dm, AppServices& services, bool adding)
    : QDialog(owner), dm_(dm), s_(services), adding_(adding)
{
    setObjectName("frmEditGroup");
    txtGroup = new NameEdit(this);
    SetTypingLimit(txtGroup, 50);
    txtGroup->setMinimumWidth(260);
    cmdOK = MakeBoldButton("OK", this);
    cmdCancel = MakeBoldButton("Cancel", this);
    LayOutNameDialog(this, txtGroup, cmdOK, cmdCancel,
                     [this] { RunCommand(this, s_.messages, [this] { cmdOKClick(); }); });
    FormCreate();
}

void TfrmEditGroup::FormCreate()
{
    if (adding_) {
        setWindowTitle(" New Group");
        previousGroupName_.clear();
    } else {
        setWindowTitle(" Edit Group");
        // For a rename the box starts with the current group's name, and PreviousGroupName keeps
        // that name as the box shows it.
        ShowStoredText(txtGroup, dm_.qryGroups.value("Name").toString());
        previousGroupName_ = txtGroup->text();
    }
    adjustSize();
    CenterOver(parentWidget(), this);
    txtGroup->setAutoCase(s_.settings.readBool("Options", "autocase", true));
    txtGroup->setFocus();
}

void TfrmEditGroup::cmdOKClick()
{
    GroupRules rules(dm_, s_.messages);
    const QString refusal = adding_ ? rules.addGroup(txtGroup->text()) : rules.renameCurrentGroup(txtGroup->text());
    // A non-empty text is the reason the name was refused; the dialog stays open with the focus
    // back in the box.
    if (!refusal.isEmpty()) {
        s_.messages.ShowInfo(refusal);
        refused();
        return;
    }
    accept();
}

void TfrmEditGroup::refused()
{
    txtGroup->setFocus();
}

} // namespace lw
