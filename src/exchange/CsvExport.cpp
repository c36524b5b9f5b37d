/*
 * Builds the CSV text of every account in one query over groups joined with their passwords. It
 * either returns that text or writes it through an AtomicFile. exportText serves both entry
 * points, so they give the same bytes, and it counts the rows it writes.
 */
#include "CsvExport.h"

#include "CsvWriter.h"

#include "base/AtomicFile.h"
#include "records/Field.h"
#include "store/Connection.h"
#include <QDateTime>

namespace lw {
namespace {

const QString kRootGroup = QStringLiteral("Root");

// A stored date as an ISO 8601 date, empty for none.
QString dateText(const QVariant& stored)
{
    // The stored value is read as a DateTime field, as the records code reads it. Only the date
    // part is kept.
    const QVariant value = ToFieldValue(FieldDef{"date", FieldType::DateTime}, stored);
    return value.isNull() ? QString() : value.toDateTime().date().toString(Qt::ISODate);
}

struct ExportText {
    QByteArray bytes;
    int accounts = 0;
};

ExportText exportText(Connection& db)
{
    ExportText out;
    out.bytes = CsvLine({"Group", "Title", "Username", "Password", "URL", "Notes", "Lockwell Group",
                         "Lockwell Assigned", "Lockwell Expires"});
    Statement st = db.prepare(QStringLiteral(
        "SELECT Groups.Name, Passwords.Description, Passwords.ID, Passwords.Password, Passwords.URL, Passwords.Notes, "
        "Passwords.AssignDate, Passwords.ExpireDate "
        "FROM Groups INNER JOIN Passwords ON Groups.GroupID = Passwords.GroupID "
        "ORDER BY Groups.Name, Passwords.Description, Passwords.PasswordID;"));
    while (st.step()) {
        out.bytes +=
            CsvLine({kRootGroup + QLatin1Char('/') + st.value(0).toString(), st.value(1).toString(),
                     st.value(2).toString(), st.value(3).toString(), st.value(4).toString(), st.value(5).toString(),
                     st.value(0).toString(), dateText(st.value(6)), dateText(st.value(7))});
        ++out.accounts;
    }
    return out;
}

} // namespace

QByteArray AccountsCsv(Connection& db)
{
    return exportText(db).bytes;
}

int ExportAccountsCsv(Connection& db, const QString& path)
{
    // The whole text is built before the file is opened, so a failing query never touches the
    // target file.
    const ExportText text = exportText(db);
    AtomicFile file(path);
    // The mode is set before open, so the file never exists with wider permissions.
    file.setMode(0600);
    file.open();
    file.write(text.bytes);
    file.commit();
    return text.accounts;
}

} // namespace lw
