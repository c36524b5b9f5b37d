/*
 * Recognises which of three column layouts a CSV header follows and turns each row into a
 * CsvAccount. Recognise tries the layouts in table order and records, for each Role, the index of
 * its column or -1. It returns the first layout whose required columns are all present. account()
 * then reads every row through that index map via value(), which yields an empty string for an
 * absent role or a short row. groupOf() reduces a group path to its last part, and values with no
 * field of their own are added to the notes.
 */
#include "CsvLayout.h"

#include "base/Error.h"

#include <vector>

namespace lw {
namespace {

using Role = CsvLayout::Role;
using Kind = CsvLayout::Kind;

// One column a layout looks for: the role it fills, the header names accepted for it, and whether
// the layout is rejected without it.
struct Column {
    Role role;
    QStringList names; // any of them, without regard to case
    bool required;
};

struct Layout {
    Kind kind;
    std::vector<Column> columns;
};

// In the order they are tried: a KeePassXC header also names a browser's columns.
const std::vector<Layout>& layouts()
{
    // Built once, on the first call, and shared by every later Recognise call.
    static const std::vector<Layout> all = {
        {Kind::KeePassXC,
         {{Role::Group, {"group"}, true},
          {Role::Title, {"title"}, true},
          {Role::Username, {"username"}, true},
          {Role::Password, {"password"}, true},
          {Role::Url, {"url"}, true},
          {Role::Notes, {"notes"}, true},
          {Role::Totp, {"totp"}, false},
          {Role::ExactGroup, {"lockwell group"}, false},
          {Role::Assigned, {"lockwell assigned"}, false},
          {Role::Expires, {"lockwell expires"}, false}}},
        {Kind::Bitwarden,
         {{Role::Group, {"folder", "collections"}, true},
          {Role::Title, {"name"}, true},
          {Role::Username, {"login_username"}, true},
          {Role::Password, {"login_password"}, true},
          {Role::Url, {"login_uri"}, true},
          {Role::Notes, {"notes"}, false},
          {Role::Fields, {"fields"}, false},
          {Role::Totp, {"login_totp"}, false}}},
        {Kind::Browser,
         {{Role::Title, {"name", "title"}, false},
          {Role::Username, {"username"}, true},
          {Role::Password, {"password"}, true},
          {Role::Url, {"url"}, true},
          {Role::Notes, {"note", "notes"}, false}}},
    };
    return all;
}

// The outer loop runs over header columns, so when several names match, the leftmost column wins.
// For example, header {" Title ", "url"} with names {"name", "title"} gives 0, because the header
// text is trimmed and case is ignored.
int columnNamed(const QStringList& header, const QStringList& names)
{
    for (int i = 0; i < header.size(); ++i)
        for (const QString& name : names)
            if (header.at(i).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return i;
    return -1;
}

// The parts of a group path such as "Root/Internet/Mail", blank parts left out.
QStringList pathParts(const QString& path)
{
    QStringList parts;
    // For example, "Root//Mail/ " splits into "Root", "", "Mail", " "; the blank parts are
    // dropped, leaving {"Root", "Mail"}.
    for (const QString& part : path.split(QLatin1Char('/')))
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts;
}

QString headerText(const QStringList& header)
{
    QString text = header.join(QLatin1Char(','));
    // Keeps the error message short: a header longer than 80 characters is cut to its first 80
    // characters, followed by "...".
    if (text.size() > 80)
        text = text.left(80) + QStringLiteral("...");
    return text;
}

} // namespace

CsvLayout CsvLayout::Recognise(const QStringList& header)
{
    for (const Layout& candidate : layouts()) {
        // The constructor sets every role to -1, so roles this candidate does not list stay
        // absent; the column count is the header's.
        CsvLayout layout(candidate.kind, int(header.size()));
        bool complete = true;
        for (const Column& column : candidate.columns) {
            const int at = columnNamed(header, column.names);
            // A missing required column does not stop the loop, but the candidate is rejected once
            // the loop ends.
            if (at < 0 && column.required)
                complete = false;
            layout.at_[column.role] = at;
            // Set only when the matched group column is headed "collections", so that groupOf()
            // keeps just the first of several comma-separated names.
            if (column.role == Role::Group && at >= 0)
                layout.groupIsCollections_ = header.at(at).trimmed().compare("collections", Qt::CaseInsensitive) == 0;
        }
        if (complete)
            return layout;
    }
    // Reached only when no candidate had all of its required columns.
    throw Error(QStringLiteral("its first row does not name the columns of a KeePassXC, Bitwarden, Chromium or "
                               "Firefox export. It reads: %1")
                    .arg(headerText(header)));
}

QString CsvLayout::value(const QStringList& fields, Role role) const
{
    const int at = at_[role];
    // Covers both a role the file lacks and a row shorter than the header; either case gives an
    // empty string.
    return at >= 0 && at < fields.size() ? fields.at(at) : QString();
}

QString CsvLayout::groupOf(const QStringList& fields) const
{
    // For example, "Work,Home/Mail" from a collections column becomes "Work" before the path is
    // split.
    QString path = value(fields, Role::Group);
    if (groupIsCollections_) // an item may be in several collections: the first
        path = path.section(QLatin1Char(','), 0, 0);
    QStringList parts = pathParts(path);
    // A KeePassXC path starts with the root group, which is the database itself.
    if (kind_ == Kind::KeePassXC && !parts.isEmpty())
        parts.removeFirst();
    // For example, "Root/Internet/Mail" loses "Root" and gives "Mail"; a bare "Root" leaves no
    // parts, which means no group.
    return parts.isEmpty() ? QString() : parts.last();
}

CsvAccount CsvLayout::account(const QStringList& fields) const
{
    CsvAccount a;
    a.group = groupOf(fields);
    a.title = value(fields, Role::Title);
    a.id = value(fields, Role::Username);
    a.password = value(fields, Role::Password);
    a.url = value(fields, Role::Url);

    // The notes are joined in this order: notes, custom fields, TOTP, then further web addresses.
    // Empty values add no line.
    QStringList notes;
    if (const QString n = value(fields, Role::Notes); !n.isEmpty())
        notes << n;
    if (const QString custom = value(fields, Role::Fields); !custom.isEmpty())
        notes << custom;
    if (const QString totp = value(fields, Role::Totp); !totp.isEmpty())
        notes << QStringLiteral("TOTP: ") + totp;
    if (kind_ == Kind::Bitwarden) { // several web addresses are separated by commas
        // For example, "a.com, b.com,c.com" gives url "a.com" and the notes line "Other web
        // addresses: b.com, c.com".
        QStringList addresses = a.url.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString& address : addresses)
            address = address.trimmed();
        a.url = addresses.isEmpty() ? QString() : addresses.takeFirst();
        if (!addresses.isEmpty())
            notes << QStringLiteral("Other web addresses: ") + addresses.join(QStringLiteral(", "));
    }
    a.notes = notes.join(QLatin1Char('\n'));
    // The exact values are read only when all three exact columns were found; with one or two of
    // them, exact stays false.
    if (at_[Role::ExactGroup] >= 0 && at_[Role::Assigned] >= 0 && at_[Role::Expires] >= 0) {
        a.exact = true;
        a.exactGroup = value(fields, Role::ExactGroup);
        a.assigned = value(fields, Role::Assigned);
        a.expires = value(fields, Role::Expires);
    }
    return a;
}

} // namespace lw
