#pragma once

#include <QString>
#include <QStringList>

namespace lw {

class Connection;

// The four groups a new database may start with, in creation order.
const QStringList& SampleGroupNames();

// Builds a new password database at path, replacing any file there. The file
// is left closed and not scrambled.
void CreatePasswordDatabase(const QString& path, const QString& masterPassword, bool sampleGroups);

// The index on the expiry date that keeps the expired-accounts list quick,
// created in the schema named (of a file of an earlier build that lacks it).
QString ExpireIndexStatement(const QString& schemaName = QStringLiteral("main"));

// Refuses a connection to a file that is not a password database.
void CheckPasswordDatabase(Connection& db);

// The account fields of a file of an earlier build checked that a value was
// no longer than the account page lets the user type. Such a file is widened
// in one transaction to keep values of any length, and true is returned; a
// file already widened, or one whose account table is not as an earlier build
// wrote it, is left as it is (false).
bool WidenAccountFields(Connection& db);

// True when the stored table refuses a value of the column longer than the
// column's declared size.
bool LengthChecked(Connection& db, const QString& table, const QString& column);

} // namespace lw
