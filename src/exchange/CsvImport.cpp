/*
 * Turns a password export into checked ImportedAccount records. Read and Parse hand bytes to
 * parsePieces, which feeds a CsvStream. Its callback recognises the layout from the first record
 * and sends each later record to add or skip. add derives the description, checks every stored
 * text column, normalises the group name through groupName and shared, then packs the texts with
 * setTexts. Summary later reports the counts, new groups, cut names and skip reasons gathered
 * along the way.
 */
#include "CsvImport.h"
#include "records/Dataset.h"

#include "CsvLayout.h"
#include "CsvReader.h"
#include "ImportFile.h"
#include "base/Error.h"
#include "base/TrimBlanks.h"
#include "store/Connection.h"
#include "store/Schema.h"

#include <QStringEncoder>
#include <QUrl>
#include <cstring>
#include <optional>

namespace lw {
namespace {

// Far more than any password export; a larger file is something else.
constexpr qint64 kMaxImportBytes = 64 * 1024 * 1024;

const QString kDefaultGroup = QStringLiteral("Imported");

FieldDef columnOf(Connection& db, const QString& table, const QString& column)
{
    // LIMIT 0 returns no rows; the statement is prepared only to read the column's declared type.
    Statement st = db.prepare(QStringLiteral("SELECT [%1] FROM [%2] LIMIT 0;").arg(column, table));
    return FieldFromDeclType(column, st.columnDeclType(0));
}

// The length of a text as the engine counts it: in characters, not in UTF-16 units.
qsizetype characters(const QString& text)
{
    // A character above U+FFFF takes two UTF-16 units, and only its high unit is counted. One
    // letter plus one such character has size 3 and counts 2.
    qsizetype n = 0;
    for (QChar c : text)
        n += c.isLowSurrogate() ? 0 : 1;
    return n;
}

QString firstCharacters(const QString& text, qsizetype count)
{
    qsizetype n = 0;
    // Returns the text up to where character number count+1 begins, so a surrogate pair is never
    // split. For "abc" and 2, i reaches 2 with n at 2, giving "ab". A shorter text is returned
    // whole.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text.at(i).isLowSurrogate() && n++ == count)
            return text.left(i);
    }
    return text;
}

const QString& textOf(const CsvAccount& a, const QString& description, const QString& field)
{
    // Any field name other than ID, Password or URL, Description included, gets the derived
    // description rather than the raw title.
    if (field.compare("ID", Qt::CaseInsensitive) == 0)
        return a.id;
    if (field.compare("Password", Qt::CaseInsensitive) == 0)
        return a.password;
    if (field.compare("URL", Qt::CaseInsensitive) == 0)
        return a.url;
    return description;
}

QString counted(qsizetype n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

ImportColumns ImportColumns::Of(Connection& db)
{
    ImportColumns c;
    c.groupName = columnOf(db, "Groups", "Name").size;
    for (const char* field : {"Description", "ID", "Password", "URL"}) {
        c.texts.push_back(columnOf(db, "Passwords", field));
        // keepsLonger is set for a column that LengthChecked reports as not checked.
        c.texts.back().keepsLonger = !LengthChecked(db, "Passwords", field);
    }
    return c;
}

QString CsvImport::GroupKey(const QString& name)
{
    // Only A to Z are lowered, not other letters. "ÄB" becomes "Äb", matching the engine's own
    // comparison.
    QString key = name;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return key;
}

CsvImport CsvImport::Read(const QString& path, const ImportColumns& columns)
{
    try {
        CsvImport import = parsePieces(columns, [&](const std::function<void(QByteArrayView)>& give) {
            ReadImportFile(path, kMaxImportBytes, give);
        });
        import.source_ = path;
        return import;
    } catch (const Error& e) {
        // Any Error from reading or parsing is rethrown with the path in front.
        throw Error(QStringLiteral("Cannot import \"%1\": %2").arg(path, e.message()));
    }
}

CsvImport CsvImport::Parse(const QByteArray& bytes, const ImportColumns& columns)
{
    // The whole content is given as a single piece.
    return parsePieces(columns, [&](const std::function<void(QByteArrayView)>& give) { give(bytes); });
}

CsvImport CsvImport::parsePieces(const ImportColumns& columns,
                                 const std::function<void(const std::function<void(QByteArrayView)>&)>& read)
{
    CsvImport import;
    import.groupNameLimit_ = columns.groupName;
    std::optional<CsvLayout> layout;
    // The records come from inside the C parser, which no exception may cross:
    // an error waits until the parser has returned.
    std::exception_ptr failure;
    CsvStream stream([&](CsvRecord&& r) {
        // After the first failure, the records that follow are ignored until the parser returns.
        if (failure)
            return;
        try {
            if (!layout) {
                layout = CsvLayout::Recognise(r.fields);
                return;
            }
            if (r.fields.size() != layout->columnCount())
                import.skip(r.row, QStringLiteral("Row %1 has %2 where the first row has %3.")
                                       .arg(r.row)
                                       .arg(counted(r.fields.size(), "field", "fields"))
                                       .arg(layout->columnCount()));
            else if (TrimBlanks(r.fields.join(QString())).isEmpty())
                import.skip(r.row, QStringLiteral("Row %1 is empty.").arg(r.row));
            else
                import.add(r.row, layout->account(r.fields), columns);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    read([&](QByteArrayView piece) {
        stream.feed(piece);
        // The failure is rethrown after each piece, so reading stops there rather than going on
        // through the rest of the file.
        if (failure)
            std::rethrow_exception(failure);
    });
    stream.finish();
    if (failure)
        std::rethrow_exception(failure);
    // No record at all means no header. A file with only the header passes, with no accounts.
    if (!layout)
        throw Error(QStringLiteral("the file is empty."));
    return import;
}

namespace {

// A date of the program's own export: "yyyy-MM-dd", or empty for none.
QDate exportedDate(const QString& text, const char* which, const std::function<QString()>& where)
{
    // A blank date is null. Any other text must be an ISO date once trimmed, or the error names
    // the row through where.
    if (text.trimmed().isEmpty())
        return QDate();
    const QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!date.isValid())
        throw Error(QStringLiteral("%1: the %2 date \"%3\" is not a date written as yyyy-mm-dd.")
                        .arg(where(), QLatin1String(which), text));
    return date;
}

} // namespace

void ImportedAccount::setTexts(const QString& description, const QString& id, const QString& password,
                               const QString& url, const QString& notes)
{
    const std::initializer_list<const QString*> texts = {&description, &id, &password, &url, &notes};
    // Encoded into a scratch buffer first, so that the account's own takes
    // one allocation of the exact size.
    thread_local std::vector<char> scratch;
    qsizetype most = 0;
    for (const QString* text : texts)
        most += qsizetype(sizeof(quint32)) + 3 * text->size();
    // The thread_local scratch buffer only grows and is reused by later accounts.
    if (scratch.size() < size_t(most))
        scratch.resize(size_t(most));
    QStringEncoder utf8(QStringEncoder::Utf8);
    char* end = scratch.data();
    for (const QString* text : texts) {
        char* start = end + sizeof(quint32);
        end = utf8.appendToBuffer(start, *text);
        const quint32 size = quint32(end - start);
        // Each length is written just before its bytes, in the machine's byte order, which utf8()
        // reads back the same way.
        std::memcpy(start - sizeof size, &size, sizeof size);
    }
    texts_ = QByteArray(scratch.data(), end - scratch.data());
    std::fill(scratch.begin(), scratch.begin() + (end - scratch.data()), '\0'); // it held a password
}

QByteArrayView ImportedAccount::utf8(Text which) const
{
    qsizetype at = 0;
    // Walks past the length-prefixed texts in order; Notes, index 4, skips the four before it. An
    // account without texts, or a short buffer, gives an empty view.
    for (int i = 0;; ++i) {
        if (at + qsizetype(sizeof(quint32)) > texts_.size())
            return {};
        quint32 size = 0;
        std::memcpy(&size, texts_.constData() + at, sizeof size);
        at += sizeof size;
        if (i == int(which))
            return QByteArrayView(texts_.constData() + at, qsizetype(size));
        at += qsizetype(size);
    }
}

void CsvImport::add(int row, const CsvAccount& from, const ImportColumns& columns)
{
    ImportedAccount a;
    a.row = row;
    QString description = TrimBlanks(from.title);
    // An own export keeps a non-blank title as written, inner and outer blanks included. Other
    // titles are trimmed.
    if (from.exact && !description.isEmpty())
        description = from.title;
    if (description.isEmpty())
        description = QUrl::fromUserInput(from.url.trimmed()).host();
    // Builds the place only when a message needs it, e.g. "Row 12" with the default place_.
    const auto where = [&] { return QStringLiteral("%1 %2").arg(QLatin1String(place_)).arg(row); };
    if (description.isEmpty()) {
        skip(row, QStringLiteral("%1 has no title.").arg(where()));
        return;
    }
    if (from.exact) {
        // A bad date in an own export skips only that row; it does not fail the import.
        try {
            a.assigned = exportedDate(from.assigned, "assigned", where);
            a.expires = exportedDate(from.expires, "expiry", where);
        } catch (const Error& e) {
            skip(row, e.message());
            return;
        }
        a.datesGiven = true;
    }
    int longValues = 0;
    for (const FieldDef& field : columns.texts) {
        const QString& value = textOf(from, description, field.name);
        try {
            // CheckFits refuses a value longer than its stored column, and the row is skipped
            // rather than cut.
            CheckFits(field, value);
        } catch (const Error& e) {
            skip(row, QStringLiteral("%1: %2").arg(where(), e.message()));
            return;
        }
        if (columns.typingLimit > 0 && characters(value) > columns.typingLimit)
            ++longValues;
    }
    // The long values are added to the total only here, so a skipped row never adds to it.
    longValues_ += longValues;
    a.group = shared(from.exact ? groupName(from.exactGroup, true) : groupName(from.group, false));
    a.setTexts(description, from.id, from.password, from.url, from.notes);
    accounts_.push_back(std::move(a));
}

QString CsvImport::shared(const QString& group)
{
    // Accounts of one group share the first stored copy of its name. groupsInOrder_ keeps the
    // order in which groups are first named. "Mail" and "mail" are still two entries here.
    const auto known = groups_.constFind(group);
    if (known != groups_.constEnd())
        return *known;
    groups_.insert(group);
    groupsInOrder_ << group;
    return group;
}

QString CsvImport::groupName(const QString& group, bool exact)
{
    const QString name = exact ? group : TrimBlanks(group);
    // A blank name becomes "Imported". A limit of 0 or less means group names are never cut.
    if (TrimBlanks(name).isEmpty())
        return kDefaultGroup;
    if (groupNameLimit_ <= 0 || characters(name) <= groupNameLimit_)
        return name;
    const QString key = GroupKey(name);
    // A cut name is counted once per GroupKey, however many rows name it.
    if (!cutKeys_.contains(key)) {
        cutKeys_ << key;
        ++cutGroupNames_;
    }
    // The cut result is trimmed again. With a limit of 5, "Bank  accounts" becomes "Bank " and
    // then "Bank".
    return TrimBlanks(firstCharacters(name, groupNameLimit_));
}

QString CsvImport::summaryFor(const Dataset& groups) const
{
    QStringList names;
    for (int row = 0; row < groups.recordCount(); ++row)
        names << groups.valueAt(row, "Name").toString();
    return Summary(names);
}

QString CsvImport::Summary(const QStringList& existingGroups) const
{
    QSet<QString> existing;
    for (const QString& name : existingGroups)
        existing << GroupKey(name);
    QSet<QString> keys;
    QStringList newGroups;
    // Groups are merged by GroupKey, so "Mail" and "mail" count as one group. Only a group whose
    // key no existing group has is listed as new.
    for (const QString& group : groupsInOrder_) {
        const QString key = GroupKey(group);
        if (keys.contains(key))
            continue;
        keys << key;
        if (!existing.contains(key))
            newGroups << group;
    }

    QStringList lines;
    lines << QStringLiteral("%1 in %2 will be added; %3 skipped.")
                 .arg(counted(qsizetype(accounts_.size()), "account", "accounts"),
                      counted(keys.size(), "group", "groups"), counted(qsizetype(skipped_.size()), "row", "rows"));
    constexpr qsizetype kListed = 10;
    if (!newGroups.isEmpty()) {
        // Quoted, so that a comma in a name cannot pass for the list's own.
        QStringList quoted;
        for (const QString& name : newGroups.mid(0, kListed))
            quoted << QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                          QLatin1Char('"');
        QString text = QStringLiteral("New groups: ") + quoted.join(QStringLiteral(", "));
        // With 12 new groups, the first 10 are listed, followed by " and 2 more".
        if (newGroups.size() > kListed)
            text += QStringLiteral(" and %1 more").arg(newGroups.size() - kListed);
        lines << text + QLatin1Char('.');
    }
    if (cutGroupNames_ > 0)
        lines << QStringLiteral("%1 cut to %2 characters.")
                     .arg(counted(cutGroupNames_, "group name was", "group names were"))
                     .arg(groupNameLimit_);
    if (longValues_ == 1)
        lines << QStringLiteral("1 value is longer than the account page lets you type; it was kept whole.");
    else if (longValues_ > 1)
        lines << QStringLiteral("%1 values are longer than the account page lets you type; they were kept whole.")
                     .arg(longValues_);
    if (historyLeftOut_ > 0)
        lines << QStringLiteral("%1 left out.")
                     .arg(counted(historyLeftOut_, "earlier version of an entry (history) was",
                                  "earlier versions of entries (history) were"));
    if (recycledLeftOut_ > 0)
        lines << QStringLiteral("%1 left out.")
                     .arg(counted(recycledLeftOut_, "entry of the recycle bin was", "entries of the recycle bin were"));
    constexpr size_t kReasons = 20;
    // At most 20 skip reasons are listed; the rest are only counted.
    for (size_t i = 0; i < skipped_.size() && i < kReasons; ++i)
        lines << skipped_[i].reason;
    if (skipped_.size() > kReasons)
        lines << QStringLiteral("... and %1 more.").arg(skipped_.size() - kReasons);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace lw
