/*
 * Fills a connection with numbered test accounts, and writes the Backup section of an IniFile so
 * that the program backs up at every close.
 */
#include "NumberedAccounts.h"

#include "settings/IniFile.h"
#include "store/Connection.h"
#include "store/Statement.h"

namespace lw::test {

void AddNumberedAccounts(Connection& db, int count, const QString& password)
{
    // All count inserts share one transaction and commit together at the end.
    db.exec("BEGIN;");
    Statement insert = db.prepare("INSERT INTO Passwords (GroupID, Description, ID, Password, Notes) "
                                  "VALUES (1 + ?1 % 4, ?2, ?3, ?4, ?5);");
    for (int i = 0; i < count; ++i) {
        insert.bindAt(1, i);
        insert.bindAt(2, QString("Account %1").arg(i));
        insert.bindAt(3, QString("user%1").arg(i));
        // With the default "pw-%1", account 2 gets "pw-15838".
        insert.bindAt(4, password.arg(i * 7919));
        insert.bindAt(5, QString("Notes of account %1. ").arg(i).repeated(4));
        insert.step();
        // reset lets the same prepared statement run again with the next bindings. The bindings
        // themselves are replaced by the next bindAt calls.
        insert.reset();
    }
    db.exec("COMMIT;");
}

void BackUpAtEveryClose(IniFile& settings, const QString& folder)
{
    settings.writeString("Backup", "mode", "YES");
    settings.writeString("Backup", "dir", folder);
    settings.writeInt("Backup", "interval", 1);
    settings.writeInt("Backup", "count", 1);
    settings.writeBool("Backup", "Confirmation", false);
}

} // namespace lw::test
