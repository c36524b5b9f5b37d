#pragma once

#include "base/Error.h"

namespace lw {

// A failure reported by the database engine, carrying the engine's message
// and, when the engine gave them, its result code and the system's error
// number behind it.
class SqlError : public Error {
public:
    using Error::Error;
    SqlError(const QString& message, int code, int systemError) : Error(message), code_(code), systemError_(systemError)
    {
    }
    // The same failure told with another text.
    SqlError(const QString& message, const SqlError& cause)
        : Error(message), code_(cause.code_), systemError_(cause.systemError_)
    {
    }

    // The engine's primary result code; 0 when the failure is not the engine's.
    int code() const { return code_; }
    // The system's error number of a failed file operation (errno); 0 when none.
    int systemError() const { return systemError_; }
    // The engine found a page it could not read back as written: the file is
    // damaged (or, at the first read, keyed with another password).
    bool isDamage() const;
    // The engine could not write: a full disk, a read-only file or folder,
    // or an input/output failure.
    bool isWriteFailure() const;
    // The engine found no room to write (a full disk, or the database's
    // page limit).
    bool isDiskFull() const;

private:
    int code_ = 0;
    int systemError_ = 0;
};

// The engine refused the file at its first read, which needs the key: a
// wrong password, a file that is no database, or one whose first page is
// damaged; the engine cannot tell these apart.
class KeyRefused : public SqlError {
public:
    using SqlError::SqlError;
};

} // namespace lw
