/*
 * Turns the empty account table of a new password database into the layout held in
 * kEarlierAccountTable, so that tests can open a file laid out that way.
 * CreateEarlierPasswordDatabase first creates the file through CreatePasswordDatabase, then opens
 * it with the same password and passes that connection to MakeEarlierAccountTable.
 * MakeEarlierAccountTable runs one script on the connection: it drops Passwords, creates it again
 * from the text below, and rebuilds its indexes. The order is required: the table must exist
 * before it can be dropped, and it must be dropped before a table of the same name can be created.
 */
#include "support/EarlierFile.h"

#include "store/Connection.h"
#include "store/Schema.h"

namespace lw::test {

// Each text column but Notes carries a named CHECK on length(...) <= 100, and Description also
// refuses the empty string. When a check fails, its name is what the database reports. GroupID
// cascades updates and deletes from Groups.
const char* const kEarlierAccountTable =
    "CREATE TABLE Passwords (\n"
    "  GroupID INTEGER NOT NULL,\n"
    "  PasswordID INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  [Description] VARCHAR(100) COLLATE NOCASE CONSTRAINT [Description is longer than 100 characters]"
    " CHECK (length([Description]) <= 100) CONSTRAINT [Description may not be an empty text]"
    " CHECK ([Description] <> ''),\n"
    "  [ID] VARCHAR(100) COLLATE NOCASE CONSTRAINT [ID is longer than 100 characters] CHECK (length([ID]) <= 100),\n"
    "  [Password] VARCHAR(100) COLLATE NOCASE CONSTRAINT [Password is longer than 100 characters]"
    " CHECK (length([Password]) <= 100),\n"
    "  ExpireDate DATETIME,\n  AssignDate DATETIME,\n"
    "  [URL] VARCHAR(100) COLLATE NOCASE CONSTRAINT [URL is longer than 100 characters] CHECK (length([URL]) <= 100),\n"
    "  [KeySequence] VARCHAR(100) COLLATE NOCASE CONSTRAINT [KeySequence is longer than 100 characters]"
    " CHECK (length([KeySequence]) <= 100),\n"
    "  [ShowAccount] BOOLEAN CONSTRAINT [ShowAccount must be true or false] CHECK ([ShowAccount] IN (0, 1)),\n"
    "  Notes LONGTEXT COLLATE NOCASE,\n"
    "  CONSTRAINT [GroupsPassword] FOREIGN KEY (GroupID) REFERENCES Groups (GroupID)"
    " ON UPDATE CASCADE ON DELETE CASCADE\n)";

void MakeEarlierAccountTable(Connection& db)
{
    // Dropping the table also drops its rows and its indexes, so this suits only the still-empty
    // table of a new database. All three index names, and the expiry index from
    // ExpireIndexStatement(), are created again after the new CREATE TABLE.
    db.exec(QStringLiteral("DROP TABLE Passwords;") + QString::fromLatin1(kEarlierAccountTable) +
            QStringLiteral(";\n"
                           "CREATE UNIQUE INDEX [PrimaryKey] ON Passwords (GroupID, PasswordID);\n"
                           "CREATE INDEX [GroupKey] ON Passwords (GroupID);\n"
                           "CREATE INDEX [PasswordKey] ON Passwords (PasswordID);\n") +
            ExpireIndexStatement());
}

void CreateEarlierPasswordDatabase(const QString& path, const QString& password)
{
    CreatePasswordDatabase(path, password, true);
    // The connection from open serves only this one statement. The file must already exist, with
    // the table to drop, so the creation above has to come first.
    MakeEarlierAccountTable(*Connection::open(path, password));
}

} // namespace lw::test
