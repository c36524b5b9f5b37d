/*
 * Wraps one SQLite prepared statement. The constructor compiles exactly one statement, the bind
 * methods fill its parameters from QVariants, step walks the result rows, and value reads a column
 * of the current row back into a QVariant. Every engine error goes through fail, which throws
 * SqlError. The object owns the sqlite3_stmt and finalizes it on destruction; a moved-from object
 * holds null.
 */
#include "Statement.h"

#include "SecretWipe.h"
#include "SqlDialect.h"
#include "SqlError.h"

#include <QDateTime>
#include <sqlite3.h>

namespace lw {

QString DateTimeText(const QDateTime& value)
{
    // Fixed-width, largest unit first, so stored values sort in time order when compared as text.
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Statement::Statement(sqlite3* db, const QString& sql, const DamageReport* damageReport)
    : db_(db), damageReport_(damageReport)
{
    const QByteArray text = TranslateQuotedLiterals(sql).toUtf8();
    const char* tail = nullptr;
    // The explicit byte length avoids copying a terminator, and tail is left pointing just past
    // the first statement.
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt_, &tail);
    if (rc != SQLITE_OK)
        fail(rc);
    // SQLite reports success with no statement when the text holds only whitespace or comments.
    if (!stmt_)
        throw SqlError(QStringLiteral("The query is empty."));
    // Only semicolons and whitespace may follow the first statement. For example, "SELECT 1;;"
    // passes, while "SELECT 1; SELECT 2" stops at the S and is refused.
    for (; tail && *tail; ++tail) {
        if (*tail != ';' && !QChar::isSpace(uchar(*tail))) {
            // Finalized here because a throwing constructor never runs the destructor.
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw SqlError(QStringLiteral("Only one statement may be run at a time: %1").arg(sql));
        }
    }
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), damageReport_(other.damageReport_)
{
    // Finalizing null is a no-op, so the moved-from destructor does nothing.
    other.stmt_ = nullptr;
}

void Statement::fail(int rc) const
{
    const char* msg = sqlite3_errmsg(db_);
    // The errmsg text is preferred; the generic code text is the fallback. The mask keeps only the
    // primary code, so SQLITE_IOERR_READ (266) becomes 10, SQLITE_IOERR.
    const SqlError error(QString::fromUtf8(msg && *msg ? msg : sqlite3_errstr(rc)), rc & 0xff,
                         sqlite3_system_errno(db_));
    // The message is rewritten only when a report pointer was given and its function is set.
    if (error.isDamage() && damageReport_ && *damageReport_)
        throw SqlError((*damageReport_)(error.message()), error);
    throw error;
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(stmt_);
}

QString Statement::parameterName(int index) const
{
    const char* name = sqlite3_bind_parameter_name(stmt_, index);
    // SQLite names keep their prefix character, which is skipped here. An anonymous "?" gives null
    // and then an empty string.
    return name ? QString::fromUtf8(name + 1) : QString();
}

void Statement::bind(const QString& name, const QVariant& value)
{
    // ":GroupId" and "GroupId" both match. SQLite gives every use of one name a single index, so
    // the first match binds them all.
    QString wanted = name.startsWith(u':') ? name.mid(1) : name;
    for (int i = 1; i <= parameterCount(); ++i) {
        if (parameterName(i).compare(wanted, Qt::CaseInsensitive) == 0) {
            bindAt(i, value);
            return;
        }
    }
    throw SqlError(QStringLiteral("The query has no parameter named %1.").arg(wanted));
}

void Statement::bindTextAt(int index, QByteArrayView utf8)
{
    // An empty view has no data pointer; "" binds empty text rather than NULL. SQLITE_TRANSIENT
    // lets the caller's temporary buffer die right after.
    if (const int rc =
            sqlite3_bind_text(stmt_, index, utf8.data() ? utf8.data() : "", int(utf8.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        fail(rc);
}

void Statement::bindAt(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    // A null QVariant of any type binds SQL NULL.
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt_, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Long:
            // The unsigned and short types are widened, so a UInt above 2^31 keeps its value.
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            // A QDate becomes midnight of that day. The rc check is skipped because bindTextAt
            // checks for itself.
            return bindTextAt(index, DateTimeText(value.toDateTime()).toUtf8());
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            rc = sqlite3_bind_blob(stmt_, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            // Any other type is stored as its string form.
            return bindTextAt(index, value.toString().toUtf8());
        }
    }
    if (rc != SQLITE_OK)
        fail(rc);
}

void Statement::bindSecretAt(int index, const SecretBytes& key)
{
    // SQLITE_STATIC makes the engine read the key's own buffer rather than copy it.
    if (const int rc = sqlite3_bind_text(stmt_, index, key.data(), key.size(), SQLITE_STATIC); rc != SQLITE_OK)
        fail(rc);
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Resetting before throwing lets the caller run the statement again from the start.
    sqlite3_reset(stmt_);
    fail(rc);
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

QString Statement::columnDeclType(int column) const
{
    const char* t = sqlite3_column_decltype(stmt_, column);
    return t ? QString::fromUtf8(t) : QString();
}

QVariant Statement::value(int column) const
{
    // The type is that of the current row, so this is meaningful only after step returned true.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // The byte length keeps any embedded zero characters.
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(stmt_, column)));
    }
    case SQLITE_BLOB: {
        const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return QVariant(QByteArray(b, sqlite3_column_bytes(stmt_, column)));
    }
    default:
        // SQL NULL gives an invalid QVariant.
        return QVariant();
    }
}

} // namespace lw
