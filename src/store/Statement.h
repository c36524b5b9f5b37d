#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace lw {

class SecretBytes;

// What a failure that shows the database file damaged says: given the
// engine's own text, the whole message.
using DamageReport = std::function<QString(const QString& engineText)>;

// One prepared statement. Values are QVariants: null, integers, booleans
// (stored 1/0), texts, dates (stored as local "yyyy-MM-dd HH:mm:ss" text).
class Statement {
public:
    // A failure that shows the file damaged is told with `damageReport`,
    // when one is given and set; it must outlive the statement.
    Statement(sqlite3* db, const QString& sql, const DamageReport* damageReport = nullptr);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;

    // Binds a named parameter (":GroupId"); the name is matched without regard to case.
    void bind(const QString& name, const QVariant& value);
    void bindAt(int index, const QVariant& value); // 1-based
    void bindTextAt(int index, QByteArrayView utf8);
    // Binds a key as text without the engine taking a copy of it: the key
    // must outlive the statement, and is wiped by its owner.
    void bindSecretAt(int index, const SecretBytes& key);
    int parameterCount() const;
    QString parameterName(int index) const; // 1-based, without its ':'

    bool step(); // true while a row is ready
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QString columnDeclType(int column) const;
    QVariant value(int column) const;

private:
    [[noreturn]] void fail(int rc) const;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    const DamageReport* damageReport_ = nullptr;
};

// The stored text of a date-time value.
QString DateTimeText(const QDateTime& value);

} // namespace lw
