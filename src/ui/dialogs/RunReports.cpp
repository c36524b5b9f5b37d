/*
 * Opens the report selection dialog modally, but only when the groups query is open and holds
 * rows.
 */
#include "RunReports.h"

#include "TfrmSelectReport.h"
#include "interfaces/Messages.h"
#include "records/TDM.h"

namespace lw {

void RunReports(QWidget* owner, TDM& dm, IniFile& settings, Messages& messages, FileChooser& files, const Clock& clock)
{
    // A closed query ends the call silently; an empty query tells the user.
    if (!dm.qryGroups.isOpen())
        return;
    if (dm.qryGroups.recordCount() == 0) {
        messages.ShowPlain("No account Information to print!");
        return;
    }
    TfrmSelectReport dialog(owner, dm, settings, messages, files, clock);
    dialog.exec();
}

} // namespace lw
