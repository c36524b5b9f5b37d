// export and import: the window's File > Export to CSV and the CSV and KeePass
// XML imports, on the command line.
#include "CliCommand.h"
#include "CliDatabase.h"
#include "CliExit.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "exchange/KeePassXml.h"
#include "records/TDM.h"

#include <QFileInfo>
#include <cstdio>

namespace lw::cli {
namespace {

// Writes the CSV through the database connection and reports the count on standard error, which
// keeps standard output free; 1 gives "1 account", 3 gives "3 accounts".
void exportAccounts(CommandCall& call)
{
    CliDatabase& database = *call.database;
    const QString path = call.arguments.first();
    const int written = ExportAccountsCsv(database.database().connection(), path);
    std::fputs(
        qPrintable(
            QStringLiteral("%1 written to \"%2\". The file holds every password in clear text.\n")
                .arg(written == 1 ? QStringLiteral("1 account") : QStringLiteral("%1 accounts").arg(written), path)),
        stderr);
}

void importAccounts(CommandCall& call)
{
    CliDatabase& database = *call.database;
    Connection& db = database.database().connection();
    const QString path = call.arguments.first();
    // An explicit --format wins, case ignored; otherwise a .xml ending in any case means KeePass
    // XML, and every other ending means CSV.
    QString format = call.options.value(QStringLiteral("format")).toLower();
    if (format.isEmpty())
        format = QFileInfo(path).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0
                     ? QStringLiteral("xml")
                     : QStringLiteral("csv");
    // Only an explicit --format can fail here, since the guessed value is always csv or xml.
    if (format != QLatin1String("csv") && format != QLatin1String("xml"))
        throw CliError(kUsage, QStringLiteral("--format takes csv or xml."));
    // Both readers give a CsvImport built against the connection's columns, so everything after
    // this line is the same for both formats.
    const CsvImport import = format == QLatin1String("xml") ? KeePassXmlReader::Read(path, ImportColumns::Of(db))
                                                            : CsvImport::Read(path, ImportColumns::Of(db));
    // The summary is printed even for a dry run, measured against the current groups.
    call.out << QString(import.summaryFor(database.DM().qryGroups)).replace(QLatin1String("\r\n"), QLatin1String("\n"))
             << '\n';
    // Nothing is written when the file held no accounts or --dry-run is set.
    if (import.accounts().empty() || call.options.isSet(QStringLiteral("dry-run")))
        return;
    import.Write(db, database.clock().now());
    // Reruns the lists on the first imported account's group; the check above ensures front()
    // exists.
    database.DM().RerunListsOn(import.accounts().front().group);
}

} // namespace

QList<Command> exchangeCommands()
{
    // export takes no options; for import, --format takes a value and --dry-run is a flag.
    return {{"export",
             "Writes every account to a CSV file in KeePassXC's layout with the exact group and both dates; "
             "the file holds every password in clear text.",
             "file",
             1,
             1,
             true,
             false,
             {},
             exportAccounts},
            {"import",
             "Adds the accounts of a CSV export (KeePassXC, Bitwarden, Chromium, Firefox, Lockwell) or a KeePass "
             "XML export, in one go.",
             "file",
             1,
             1,
             true,
             false,
             {QCommandLineOption(QStringLiteral("format"), QStringLiteral("csv or xml (by the file's ending)."),
                                 QStringLiteral("format")),
              QCommandLineOption(QStringLiteral("dry-run"), QStringLiteral("Only tell what would be added."))},
             importAccounts}};
}

} // namespace lw::cli
