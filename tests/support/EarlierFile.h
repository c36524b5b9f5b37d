#pragma once

class QString;

namespace lw {
class Connection;
}

namespace lw::test {

// The account table of a file written by an earlier build: every text column
// refuses a value longer than its size by a named check.
extern const char* const kEarlierAccountTable;

// Turns the empty account table of a new database into the one an earlier
// build wrote, with its indexes.
void MakeEarlierAccountTable(Connection& db);

// A database at path as an earlier build wrote it, with the sample groups.
void CreateEarlierPasswordDatabase(const QString& path, const QString& password);

} // namespace lw::test
