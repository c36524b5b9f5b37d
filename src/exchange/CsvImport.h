#pragma once

#include "records/Field.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <functional>
#include <vector>

namespace lw {

class Connection;
class Dataset;
struct CsvAccount;

// The limits an imported account must keep, as the open database defines them.
struct ImportColumns {
    int groupName = 0; // the most characters a group name may have
    std::vector<FieldDef> texts; // Description, ID, Password and URL, as stored
    // The most characters the account page lets the user type in those
    // fields; a longer value that the stored column takes is kept whole.
    int typingLimit = 100;

    static ImportColumns Of(Connection& db);
};

// An account as it will be added. Its texts are kept together as UTF-8, so
// that a hundred thousand of them take a fraction of what as many sets of
// separate strings would.
class ImportedAccount {
public:
    enum class Text { Description, Id, Password, Url, Notes };

    int row = 0; // in the file, its first row (the column names) being row 1
    QString group; // shared by the accounts of one group
    // The dates the file gives, each a date or null (invalid); when the file gives
    // none, the assigned date is the import date and there is no expiry.
    bool datesGiven = false;
    QDate assigned;
    QDate expires;

    void setTexts(const QString& description, const QString& id, const QString& password, const QString& url,
                  const QString& notes);
    // One text as UTF-8, valid while the account is.
    QByteArrayView utf8(Text which) const;
    QString text(Text which) const { return QString::fromUtf8(utf8(which)); }
    QString description() const { return text(Text::Description); }
    QString id() const { return text(Text::Id); }
    QString password() const { return text(Text::Password); }
    QString url() const { return text(Text::Url); }
    QString notes() const { return text(Text::Notes); }

private:
    QByteArray texts_; // each text's length in bytes (four bytes), then its bytes
};

struct SkippedRow {
    int row = 0;
    QString reason;
};

// The accounts of a password export (see CsvLayout), checked and ready to be
// added to the open database:
//  - the group is the last part of the group or folder path, "Imported" when
//    there is none, cut to the length of a group name; the name is taken as it
//    is written, without proper case;
//  - the title becomes the description; a row without one takes the host of
//    its web address; the description is trimmed as a typed one is;
//  - a row with a value longer than its stored column takes is refused,
//    never cut, as are empty rows, rows without any description and rows
//    with another number of fields than the first row; a value longer than
//    the account page lets the user type is kept whole and counted;
//  - a file of this program's own export gives the exact group name (still
//    cut to the length of a group name), the description as written and the
//    assigned and expiry dates.
class CsvImport {
public:
    // Throws an Error naming the file when it cannot be imported at all: a
    // file that is missing, no text, no CSV or not a known export.
    static CsvImport Read(const QString& path, const ImportColumns& columns);
    // The same for the file's content; the Error does not name a file.
    static CsvImport Parse(const QByteArray& bytes, const ImportColumns& columns);

    const std::vector<ImportedAccount>& accounts() const { return accounts_; }
    const std::vector<SkippedRow>& skipped() const { return skipped_; }
    // How many group names were cut to the length a group name may have.
    int cutGroupNames() const { return cutGroupNames_; }
    // How many values are longer than the account page lets the user type.
    int longValues() const { return longValues_; }
    // Entries of a KeePass XML file that are not imported: earlier versions
    // of an entry, and the entries in the recycle bin.
    int historyLeftOut() const { return historyLeftOut_; }
    int recycledLeftOut() const { return recycledLeftOut_; }

    // What will be added, asked before anything is written: "N accounts in M
    // groups will be added; K rows skipped", then the new groups, the names
    // that were cut and the reason for each skipped row.
    QString Summary(const QStringList& existingGroups) const;
    // The same against the group list of an open database (qryGroups).
    QString summaryFor(const Dataset& groups) const;

    // Adds every account, and each group that is missing, in one transaction:
    // when anything fails, nothing is added. A group is found by its name
    // without regard to case, as group names are kept apart. The dates are
    // those the file gives; without them the assigned date is the import date
    // and the expiry date empty, as for a new account. A failure (a full
    // disk, say) throws an Error that names the file read, with the engine's
    // text as the reason.
    void Write(Connection& db, const QDateTime& importDate) const;

    // How groups are told apart: the engine's comparison, letter case of
    // A to Z ignored.
    static QString GroupKey(const QString& name);

private:
    friend class KeePassXmlReader;
    CsvImport() = default;
    // Reads the pieces that `read` gives to the function it is handed.
    static CsvImport parsePieces(const ImportColumns& columns,
                                 const std::function<void(const std::function<void(QByteArrayView)>&)>& read);
    void add(int row, const CsvAccount& account, const ImportColumns& columns);
    void skip(int row, const QString& reason) { skipped_.push_back({row, reason}); }
    QString groupName(const QString& group, bool exact);
    QString shared(const QString& group);

    void addAll(Connection& db, const QDateTime& importDate) const;

    QString source_; // the file read; empty for content parsed as it was given
    std::vector<ImportedAccount> accounts_;
    std::vector<SkippedRow> skipped_;
    int groupNameLimit_ = 0;
    int cutGroupNames_ = 0;
    QStringList cutKeys_;
    QSet<QString> groups_; // one copy of each group name for all its accounts
    QStringList groupsInOrder_; // the same names, as the accounts first name them
    const char* place_ = "Row"; // how the messages name the place of an account in the file
    int longValues_ = 0;
    int historyLeftOut_ = 0;
    int recycledLeftOut_ = 0;
};

} // namespace lw
