// Adding the accounts of an import, all in one transaction.
#include "CsvImport.h"
#include "base/Error.h"
#include "records/DateAlone.h"

#include "store/Connection.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QHash>

namespace lw {
namespace {

// The number of a group, found by name or added, remembered for the next account.
class GroupNumbers {
public:
    explicit GroupNumbers(Connection& db)
        : db_(db), find_(db.prepare(QStringLiteral("SELECT GroupID FROM Groups WHERE Name = ?1;"))),
          add_(db.prepare(QStringLiteral("INSERT INTO Groups (Name) VALUES (?1);")))
    {
    }

    qint64 of(const QString& name)
    {
        // Most accounts name a group exactly as one before them did.
        if (const auto it = byName_.constFind(name); it != byName_.constEnd())
            return it.value();
        const qint64 id = lookUp(name);
        byName_.insert(name, id);
        return id;
    }

private:
    qint64 lookUp(const QString& name)
    {
        const QString key = CsvImport::GroupKey(name);
        if (const auto it = known_.constFind(key); it != known_.constEnd())
            return it.value();
        find_.bindAt(1, name);
        qint64 id = 0;
        if (find_.step()) {
            id = find_.value(0).toLongLong();
        } else {
            add_.bindAt(1, name);
            add_.step();
            add_.reset();
            id = db_.lastInsertId();
        }
        find_.reset();
        known_.insert(key, id);
        return id;
    }

    Connection& db_;
    Statement find_;
    Statement add_;
    QHash<QString, qint64> known_;
    QHash<QString, qint64> byName_;
};

// The stored text of each date, made once: making it goes through the local
// time zone, which is slow next to adding a row.
class DateTexts {
public:
    QVariant of(const QDate& date)
    {
        if (!date.isValid())
            return QVariant();
        auto it = texts_.constFind(date);
        if (it == texts_.constEnd())
            it = texts_.insert(date, DateTimeText(QDateTime(date, QTime(0, 0))));
        return it.value();
    }

private:
    QHash<QDate, QVariant> texts_;
};

// While the import writes, the engine keeps few pages in memory: the pages
// of a hundred thousand new accounts go to the file as they fill, instead of
// piling up in memory until the commit.
class SmallCache {
public:
    explicit SmallCache(Connection& db) : db_(db) { db_.exec(QStringLiteral("PRAGMA cache_size = -4096;")); }
    ~SmallCache()
    {
        try {
            db_.exec(QStringLiteral("PRAGMA cache_size = -%1;").arg(kEngineCacheKiB));
        } catch (const Error& e) {
            qWarning("%s", qPrintable(e.message())); // only slower reading until the next unlock
        }
    }
    SmallCache(const SmallCache&) = delete;
    SmallCache& operator=(const SmallCache&) = delete;

private:
    Connection& db_;
};

} // namespace

void CsvImport::Write(Connection& db, const QDateTime& importDate) const
{
    try {
        addAll(db, importDate);
    } catch (const Error& e) {
        if (source_.isEmpty())
            throw Error(QStringLiteral("Cannot import the accounts: %1").arg(e.message()));
        throw Error(QStringLiteral("Cannot import \"%1\": %2").arg(source_, e.message()));
    }
}

void CsvImport::addAll(Connection& db, const QDateTime& importDate) const
{
    const QVariant assigned = DateTimeText(dateAlone(importDate));
    DateTexts dates;
    const SmallCache smallCache(db);
    Transaction transaction(db);
    GroupNumbers groups(db);
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO Passwords (GroupID, Description, ID, Password, URL, "
                                  "Notes, AssignDate, ExpireDate) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8);"));
    for (const ImportedAccount& a : accounts_) {
        insert.bindAt(1, groups.of(a.group));
        using Text = ImportedAccount::Text;
        insert.bindTextAt(2, a.utf8(Text::Description));
        int parameter = 3;
        for (Text text : {Text::Id, Text::Password, Text::Url, Text::Notes}) {
            const QByteArrayView value = a.utf8(text);
            if (value.isEmpty())
                insert.bindAt(parameter++, QVariant());
            else
                insert.bindTextAt(parameter++, value);
        }
        insert.bindAt(7, a.datesGiven ? dates.of(a.assigned) : assigned);
        insert.bindAt(8, a.datesGiven ? dates.of(a.expires) : QVariant());
        insert.step();
        insert.reset();
    }
    transaction.commit();
}

} // namespace lw
