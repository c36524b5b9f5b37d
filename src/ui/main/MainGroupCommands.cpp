// Groups: new, edit and delete.
#include "MainControls.h"

#include "records/GroupRules.h"
#include "ui/dialogs/TfrmEditGroup.h"

#include <QComboBox>

namespace lw {

// Each Groups menu action calls its handler inside run, as the bindings do for moves made in the
// combo and the grid.
void TfrmMain::setupGroupCommands()
{
    connect(ui_->mnuGroupsNew, &QAction::triggered, this, [this] { run([this] { mnuGroupsNewClick(); }); });
    connect(ui_->mnuGroupsEdit, &QAction::triggered, this, [this] { run([this] { mnuGroupsEditClick(); }); });
    connect(ui_->mnuGroupsDelete, &QAction::triggered, this, [this] { run([this] { mnuGroupsDeleteClick(); }); });
}

void TfrmMain::mnuGroupsNewClick()
{
    if (!session_.isOpen())
        return;
    // Tag 1 makes the dialog's last argument true, for a new group; the edit command sets 0
    // instead.
    Tag = 1;
    TfrmEditGroup dialog(this, dm_, s_, Tag != 0);
    if (dialog.exec() == QDialog::Accepted)
        ui_->cboGroup->setFocus();
}

void TfrmMain::mnuGroupsEditClick()
{
    // Editing needs a group to edit: an open groups query with at least one row.
    if (!session_.isOpen() || !dm_.qryGroups.isOpen() || dm_.qryGroups.recordCount() == 0)
        return;
    Tag = 0;
    TfrmEditGroup dialog(this, dm_, s_, Tag != 0);
    if (dialog.exec() == QDialog::Accepted)
        ui_->cboGroup->setFocus();
}

void TfrmMain::mnuGroupsDeleteClick()
{
    if (session_.isOpen())
        GroupRules(dm_, s_.messages).deleteCurrentGroup();
}

} // namespace lw
