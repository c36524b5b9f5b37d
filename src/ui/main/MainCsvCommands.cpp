// The File menu's import and export commands: accounts imported from another
// password manager's CSV or KeePass XML export, and every account exported for
// KeePassXC or a backup.
#include "MainControls.h"

#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "exchange/KeePassXml.h"
#include "interfaces/Clock.h"
#include "interfaces/FileChooser.h"
#include "interfaces/Messages.h"
#include "ui/BusyCursor.h"

#include <QDir>
#include <QFileInfo>

namespace lw {
namespace {

const QString kCsvFilter = QStringLiteral("CSV files (*.csv)");
const QString kXmlFilter = QStringLiteral("KeePass XML files (*.xml)");

} // namespace

void TfrmMain::mnuFileImportFromCSVClick()
{
    if (!session_.isOpen())
        return;
    dm_.SavePendingEdits();
    const QString path = s_.files.openFile(this, "Import from CSV", QDir::homePath(), kCsvFilter);
    if (path.isEmpty())
        return;
    // The lambda runs at once, so the busy cursor covers only the reading of the file and is gone
    // before the summary asks for confirmation.
    const CsvImport import = [&] {
        BusyCursor busy;
        return CsvImport::Read(path, ImportColumns::Of(session_.connection()));
    }();
    confirmImport(import);
}

void TfrmMain::mnuFileImportFromKeePassXMLClick()
{
    if (!session_.isOpen())
        return;
    dm_.SavePendingEdits();
    const QString path = s_.files.openFile(this, "Import from KeePass XML", QDir::homePath(), kXmlFilter);
    if (path.isEmpty())
        return;
    const CsvImport import = [&] {
        BusyCursor busy;
        return KeePassXmlReader::Read(path, ImportColumns::Of(session_.connection()));
    }();
    confirmImport(import);
}

void TfrmMain::confirmImport(const CsvImport& import)
{
    const QString summary = import.summaryFor(dm_.qryGroups);
    // With nothing to add, the summary is only shown and nothing is written.
    if (import.accounts().empty()) {
        s_.messages.ShowInfo(summary);
        return;
    }
    if (!s_.messages.Confirm(summary))
        return;
    BusyCursor busy;
    import.Write(session_.connection(), s_.clock.now());
    // The group and account lists are rerun on the group of the first imported account.
    dm_.RerunListsOn(import.accounts().front().group);
}

void TfrmMain::mnuFileExportToCSVClick()
{
    if (!session_.isOpen())
        return;
    // An edit in progress is stored first, since the export reads the accounts from the connection
    // and would otherwise miss it.
    dm_.SavePendingEdits();
    if (!s_.messages.Confirm("The CSV file will hold every password of this database in clear text: anyone who can "
                             "read the file can read your passwords.\r\nExport all accounts?"))
        return;
    QString path = s_.files.saveFile(this, "Export to CSV", QDir::homePath(), kCsvFilter);
    if (path.isEmpty())
        return;
    // A name without an extension gets one: "backup" becomes "backup.csv", while "backup.txt" is
    // kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += ".csv";
    int written = 0;
    {
        BusyCursor busy;
        written = ExportAccountsCsv(session_.connection(), path);
    }
    // A count of 1 reads "1 account", a count of 3 reads "3 accounts".
    s_.messages.ShowInfo(QString("%1 written to \"%2\".")
                             .arg(written == 1 ? QString("1 account") : QString("%1 accounts").arg(written), path));
}

} // namespace lw
