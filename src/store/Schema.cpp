#include "Schema.h"

#include "Connection.h"
#include "SqlError.h"
#include "Transaction.h"

#include <QFile>

namespace lw {
namespace {

enum class Length { Checked, Free };

// Text columns compare without regard to case (NOCASE), unless zero-length
// text is allowed refuse '', and where the length is checked refuse a longer
// text by a named check. The declared size is the typing limit either way.
QString textColumn(const QString& name, int size, bool zeroLengthAllowed, Length length = Length::Checked)
{
    QString sql = QStringLiteral("[%1] VARCHAR(%2) COLLATE NOCASE").arg(name).arg(size);
    if (length == Length::Checked)
        sql += QStringLiteral(" CONSTRAINT [%1 is longer than %2 characters] CHECK (length([%1]) <= %2)")
                   .arg(name)
                   .arg(size);
    if (!zeroLengthAllowed)
        sql += QStringLiteral(" CONSTRAINT [%1 may not be an empty text] CHECK ([%1] <> '')").arg(name);
    return sql;
}

QString booleanColumn(const QString& name)
{
    return QStringLiteral("[%1] BOOLEAN CONSTRAINT [%1 must be true or false] CHECK ([%1] IN (0, 1))").arg(name);
}

QString optionsTable()
{
    return QStringLiteral("CREATE TABLE Options (\n  %1,\n  %2,\n  %3,\n"
                          "  DBMaintCount INTEGER,\n  DBMaintFreq INTEGER,\n"
                          "  showpassword INTEGER,\n  %4\n);\n")
        .arg(textColumn("Group", 50, false), textColumn("style", 12, false), booleanColumn("pwdsystray"),
             booleanColumn("promptpassword"));
}

QString groupsTable()
{
    return QStringLiteral("CREATE TABLE Groups (\n"
                          "  GroupID INTEGER CONSTRAINT [Groups] PRIMARY KEY AUTOINCREMENT,\n"
                          "  %1\n);\n")
        .arg(textColumn("Name", 50, false));
}

// The account fields keep whatever is stored in them, however long; files of
// earlier builds checked their length like the other text columns.
QString passwordsTableSql(Length length)
{
    return QStringLiteral("CREATE TABLE Passwords (\n"
                          "  GroupID INTEGER NOT NULL,\n"
                          "  PasswordID INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                          "  %1,\n  %2,\n  %3,\n"
                          "  ExpireDate DATETIME,\n  AssignDate DATETIME,\n"
                          "  %4,\n  %5,\n  %6,\n"
                          "  Notes LONGTEXT COLLATE NOCASE,\n"
                          "  CONSTRAINT [GroupsPassword] FOREIGN KEY (GroupID) REFERENCES Groups (GroupID)"
                          " ON UPDATE CASCADE ON DELETE CASCADE\n)")
        .arg(textColumn("Description", 100, false, length), textColumn("ID", 100, true, length),
             textColumn("Password", 100, true, length), textColumn("URL", 100, true, length),
             textColumn("KeySequence", 100, true, length), booleanColumn("ShowAccount"));
}

QString passwordsTable()
{
    return passwordsTableSql(Length::Free) +
           QStringLiteral(";\n"
                          "CREATE UNIQUE INDEX [PrimaryKey] ON Passwords (GroupID, PasswordID);\n"
                          "CREATE INDEX [GroupKey] ON Passwords (GroupID);\n"
                          "CREATE INDEX [PasswordKey] ON Passwords (PasswordID);\n");
}

} // namespace

const QStringList& SampleGroupNames()
{
    static const QStringList names = {"Email Accounts", "Web Discussion Boards", "Misc Accounts", "Web Subscriptions"};
    return names;
}

void CreatePasswordDatabase(const QString& path, const QString& masterPassword, bool sampleGroups)
{
    if (QFile::exists(path) && !QFile::remove(path))
        throw Error(QStringLiteral("Cannot replace %1.").arg(path));
    auto db = Connection::create(path, masterPassword);
    db->exec(QStringLiteral("BEGIN;"));
    db->exec(optionsTable() + groupsTable() + passwordsTable() + ExpireIndexStatement());
    db->exec(QStringLiteral("INSERT INTO Options (pwdsystray, style, DBMaintCount, DBMaintFreq,"
                            " showpassword, promptpassword) VALUES (1, 'None', 100, 100, 1, 1);"));
    if (sampleGroups) {
        Statement insert = db->prepare(QStringLiteral("INSERT INTO Groups (Name) VALUES (?1);"));
        for (const QString& name : SampleGroupNames()) {
            insert.bindAt(1, name);
            insert.step();
            insert.reset();
        }
        db->exec(QStringLiteral("UPDATE Options SET [Group] = 'Email Accounts';"));
    }
    db->exec(QStringLiteral("COMMIT;"));
}

QString ExpireIndexStatement(const QString& schemaName)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS [%1].[ExpireKey] ON Passwords (ExpireDate);\n").arg(schemaName);
}

void CheckPasswordDatabase(Connection& db)
{
    for (const char* table : {"Groups", "Passwords", "Options"})
        if (!db.hasTable(QString::fromLatin1(table)))
            throw SqlError(QStringLiteral("%1 is not a password database.").arg(db.path()));
}

namespace {

// The engine keeps the schema as it last read it while the schema version it
// holds matches the file's, also after its own connection rewrote the schema's
// text; a transaction that sets the version and is rolled back makes it read
// the schema again before the next statement.
void rereadSchema(Connection& db)
{
    const qint64 version = db.scalar(QStringLiteral("PRAGMA main.schema_version;")).toLongLong();
    db.exec(QStringLiteral("BEGIN IMMEDIATE;"));
    try {
        db.exec(QStringLiteral("PRAGMA main.schema_version = %1;").arg(version));
    } catch (...) {
        db.exec(QStringLiteral("ROLLBACK;"));
        throw;
    }
    db.exec(QStringLiteral("ROLLBACK;"));
}

} // namespace

bool WidenAccountFields(Connection& db)
{
    const QString stored =
        db.scalar(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = 'Passwords';"))
            .toString();
    if (stored != passwordsTableSql(Length::Checked))
        return false;
    // Removing CHECK constraints changes nothing the engine keeps in the
    // file's pages, so the table's text may be rewritten in place, under a new
    // schema version.
    {
        Transaction transaction(db);
        const qint64 version = db.scalar(QStringLiteral("PRAGMA main.schema_version;")).toLongLong();
        db.exec(QStringLiteral("PRAGMA writable_schema = ON;"));
        try {
            Statement update = db.prepare(
                QStringLiteral("UPDATE main.sqlite_master SET sql = ?1 WHERE type = 'table' AND name = 'Passwords';"));
            update.bindAt(1, passwordsTableSql(Length::Free));
            update.step();
            db.exec(QStringLiteral("PRAGMA main.schema_version = %1;").arg(version + 1));
        } catch (...) {
            db.exec(QStringLiteral("PRAGMA writable_schema = OFF;"));
            throw;
        }
        db.exec(QStringLiteral("PRAGMA writable_schema = OFF;"));
        const QString check = db.scalar(QStringLiteral("PRAGMA main.quick_check;")).toString();
        if (check != QLatin1String("ok"))
            throw SqlError(QStringLiteral("The account fields of %1 could not be widened: %2").arg(db.path(), check));
        transaction.commit();
    }
    rereadSchema(db);
    return true;
}

bool LengthChecked(Connection& db, const QString& table, const QString& column)
{
    Statement st = db.prepare(
        QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE;"));
    st.bindAt(1, table);
    const QString sql = st.step() ? st.value(0).toString() : QString();
    return sql.contains(QStringLiteral("CONSTRAINT [%1 is longer than ").arg(column), Qt::CaseInsensitive);
}

} // namespace lw
