/*
 * Sorts the engine's primary result code into the classes callers react to: damage, write failure,
 * full disk.
 */
#include "SqlError.h"

#include <sqlite3.h>

namespace lw {

bool SqlError::isDamage() const
{
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB;
}

bool SqlError::isWriteFailure() const
{
    return code_ == SQLITE_FULL || code_ == SQLITE_READONLY || code_ == SQLITE_CANTOPEN || code_ == SQLITE_IOERR ||
           code_ == SQLITE_PERM;
}

bool SqlError::isDiskFull() const
{
    return code_ == SQLITE_FULL;
}

} // namespace lw
