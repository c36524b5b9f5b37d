#pragma once

#include "Statement.h"
#include "base/FileIdentity.h"

#include <QString>
#include <functional>
#include <memory>

struct sqlite3;

namespace lw {

class Clock;
struct SqlFunctionState;

// The key derivation strength of every database file the program writes.
inline constexpr int kKdfIterations = 256000;
// The page size of every database file the program writes. Files of earlier
// builds have the engine's former default and keep opening.
inline constexpr int kDatabasePageSize = 4096;
// How much of the database a connection keeps decrypted in memory, in KiB.
inline constexpr int kEngineCacheKiB = 16384;
inline constexpr int kLegacyPageSize = 1024;

// The strength this process derives keys with, for every file it writes and
// opens (a file opens only with the strength it was written with): always
// kKdfIterations in the program. The one setter is compiled into the test
// support library alone, for the test mains that afford thousands of unlocks
// (tests/support/KeyDerivation.h); the program cannot link a call to it.
int KdfIterations();

// No database file is shorter than the engine's smallest page.
inline constexpr qint64 kMinDatabaseBytes = 512;

// One keyed connection to a database file, held exclusively by this process.
class Connection {
public:
    // Opens an existing file, never creating or growing one. A wrong password,
    // a file that is no database (or too small to be one) or a file another
    // process holds fails at once with an SqlError.
    static std::unique_ptr<Connection> open(const QString& path, const QString& password, const Clock* clock = nullptr);
    // Creates a new, empty keyed database, owner-only; the file must not exist.
    static std::unique_ptr<Connection> create(const QString& path, const QString& password,
                                              const Clock* clock = nullptr);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // From now on, a failure that shows the file damaged (a page that does
    // not read back as written) is told with `report`.
    void setDamageReport(DamageReport report) { damageReport_ = std::move(report); }

    // Runs one or more statements that return no rows.
    void exec(const QString& sql);
    Statement prepare(const QString& sql);
    // Runs a query and returns the first column of its first row (null when none).
    QVariant scalar(const QString& sql);

    qint64 lastInsertId() const;
    int changes() const;
    bool hasTable(const QString& name);
    const QString& path() const { return path_; }
    // The file the engine opened, as the path named it at the open.
    const FileIdentity& fileIdentity() const { return file_; }

    // The engine's full integrity check; anything but "ok" is an error.
    void checkIntegrity();
    // The engine's quick check: every page of every table and index is read
    // (and so authenticated) and its structure checked. Empty when the file
    // is whole; otherwise what was found (the first few problems), or why the
    // check could not read the file.
    QString damage();
    // Writes a compacted copy of the whole database into a new keyed file.
    void exportTo(const QString& targetPath, const QString& password);
    // Writes a compacted copy into the existing, empty file at targetPath
    // under this database's own key (no second key derivation) and with the
    // program's page size, then runs finishSql on it (schema "compacted").
    // Every page the export reads is authenticated, so a damaged one stops
    // it. The copy is then checked (the engine's quick check) and must hold
    // the same tables with as many rows as this database; otherwise this
    // throws SqlError. The copy is not synced: the caller syncs it before
    // putting it in place. `written`, when given, is called once the copy is
    // written and before it is checked (to start handing it to the disk).
    void exportCopy(const QString& targetPath, const QString& finishSql = {},
                    const std::function<void()>& written = {});
    int pageSize();
    // Changes the database password.
    void rekey(const QString& newPassword);

private:
    Connection(sqlite3* db, QString path, SqlFunctionState* functions, FileIdentity file);
    void attachAndExport(const QString& targetPath, const QString* password, const QString& finishSql, bool verify,
                         const std::function<void()>& written = {});
    void verifyCopy(const QString& schema);
    static std::unique_ptr<Connection> connect(const QString& path, const QString& password, const Clock* clock,
                                               int flags);
    sqlite3* db_;
    QString path_;
    SqlFunctionState* functions_;
    FileIdentity file_;
    DamageReport damageReport_;
};

// True when the engine linked in cannot open encrypted databases.
bool EngineFilesMissing();

} // namespace lw
