#pragma once

#include <QDateTime>
#include <QString>

namespace lw {

class TCryptFile;

// The free name beside `path` under which a database is kept when another
// program put a different file under its own name while it was open:
// "<name> (conflict <yyyy-MM-dd> <HH.mm>).pdb", with " 2", " 3", ... after
// the time when that name is taken.
QString ConflictCopyPath(const QString& path, const QDateTime& when);

// Writes the whole file open under `handle` (read from its start, whether or
// not a name still leads to it) to `target`, scrambled with the key of the
// master password. Throws lw::Error: a copy that fails leaves nothing under
// `target`; a scramble that fails leaves the copy there unscrambled (still
// locked by its master password).
void WriteConflictCopy(int handle, const QString& target, TCryptFile& cipher, const QString& masterPassword);

} // namespace lw
