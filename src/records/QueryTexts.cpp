/*
 * Builds the statement texts for the report, the expired and health lists, and the find feature.
 * The report functions add an ORDER BY, and for one group a WHERE, to ReportSelectHead. The find
 * functions add one of seven conditions to FindSelectHead, each naming the parameter FindParam. A
 * caller sets the statement from FindStatement and binds FindPattern's result under FindParam.
 */
#include "QueryTexts.h"

#include "base/Error.h"

#include <QStringList>

namespace lw::sql {

// Lines are joined with newlines. Rows are ordered by group name only, while the report statements
// below also order by description.
const QString RptPasswords =
    QStringList{"SELECT Groups.Name, Passwords.Description, Passwords.ID, Passwords.Password, Passwords.ExpireDate, "
                "Passwords.AssignDate, Passwords.URL, Passwords.Notes",
                "FROM Groups INNER JOIN Passwords ON Groups.GroupID = Passwords.GroupID", "ORDER BY Groups.Name;"}
        .join('\n');

const QString ReportSelectHead = QStringLiteral(
    "SELECT Groups.Name, Passwords.Description, Passwords.ID, Passwords.Password, Passwords.ExpireDate, "
    "Passwords.AssignDate, Passwords.URL, Passwords.Notes FROM Groups INNER JOIN Passwords ON Groups.GroupID = "
    "Passwords.GroupID");

// The id is written as an integer: for id 7 the statement ends "WHERE Passwords.GroupID = 7 ORDER
// BY Groups.Name,Passwords.Description".
QString ReportCurrentGroupStatement(qint64 groupId)
{
    return ReportSelectHead +
           QStringLiteral(" WHERE Passwords.GroupID = %1 ORDER BY Groups.Name,Passwords.Description").arg(groupId);
}

QString ReportAllGroupsStatement()
{
    return ReportSelectHead + QStringLiteral(" ORDER BY Groups.Name,Passwords.Description");
}

// Lists the accounts whose ExpireDate is now or earlier, soonest expiry first, then by group name
// and description.
const QString Expired =
    QStringList{"SELECT Groups.GroupID, Groups.Name, Passwords.PasswordID, Passwords.Description, Passwords.ExpireDate",
                "FROM Groups INNER JOIN Passwords ON Groups.GroupID = Passwords.GroupID",
                "WHERE (((Passwords.ExpireDate)<=Now()))",
                "ORDER BY Passwords.ExpireDate, Groups.Name,Passwords.Description;"}
        .join('\n');

const QString Health = QStringLiteral(
    "SELECT Groups.GroupID, Groups.Name, Passwords.PasswordID, Passwords.Description, Passwords.Password, "
    "Passwords.AssignDate, Passwords.ExpireDate "
    "FROM Groups INNER JOIN Passwords ON Groups.GroupID = Passwords.GroupID "
    "ORDER BY Groups.Name, Passwords.Description");

const QString FindDesign =
    QStringList{"SELECT Groups.GroupID, Passwords.PasswordID, Groups.Name, Passwords.Description, Passwords.ID, "
                "Passwords.Password, Passwords.URL, Passwords.Notes",
                "FROM Groups INNER JOIN Passwords ON Groups.GroupID = Passwords.GroupID",
                "WHERE (((Passwords.ID) Like \"*test*\")) OR (((Passwords.Password) Like \"*test*\")) OR "
                "(((Passwords.URL) Like \"*test*\")) OR (((Passwords.Notes) Like \"*test*\"));"}
        .join('\n');

// Ends with WHERE, so a condition must follow; FindStatement adds one after a single space.
const QString FindSelectHead = QStringLiteral(
    "SELECT Groups.GroupID, Passwords.PasswordID,Groups.Name, Passwords.Description, Passwords.ID, "
    "Passwords.Password, Passwords.URL, Passwords.Notes FROM Groups INNER JOIN Passwords ON Groups.GroupID = "
    "Passwords.GroupID WHERE");

// Every condition names the same parameter, ":" followed by FindParam. Choice 0 tests all six text
// columns, group name included, against that one value.
QString FindCondition(int whereIndex)
{
    const QString p = QStringLiteral(":") + FindParam;
    switch (whereIndex) {
    case 0:
        return QStringLiteral("(((Passwords.ID) Like %1)) OR (((Passwords.Password) Like %1)) OR "
                              "(((Passwords.URL) Like %1)) OR (((Passwords.Notes) Like %1)) OR "
                              "(((Groups.Name) Like %1)) OR(((Passwords.Description) Like %1));")
            .arg(p);
    case 1:
        return QStringLiteral("(Groups.Name Like %1);").arg(p);
    case 2:
        return QStringLiteral("(Passwords.Description Like %1);").arg(p);
    case 3:
        return QStringLiteral("(Passwords.Password Like %1);").arg(p);
    case 4:
        return QStringLiteral("(Passwords.ID Like %1);").arg(p);
    case 5:
        return QStringLiteral("(Passwords.URL Like %1);").arg(p);
    case 6:
        return QStringLiteral("(Passwords.Notes Like %1);").arg(p);
    // A choice outside 0 to 6 throws an Error instead of building a statement.
    default:
        throw Error(QStringLiteral("There is no search choice %1.").arg(whereIndex));
    }
}

QString FindStatement(int whereIndex)
{
    return FindSelectHead + u' ' + FindCondition(whereIndex);
}

// "a?b" becomes "*a[?]b*", and "x*y" becomes "*x*y*". An empty text becomes "**".
QString FindPattern(const QString& text)
{
    // "*" and "#" keep their wildcard meaning; "?" and "[" are put in a set of
    // their own, so that they match themselves. The Like of the program takes
    // "_" and "%" as plain characters already.
    QString pattern;
    // Reserves room for the text plus the two outer wildcards; each bracketed character adds two
    // more, so this is only a starting size.
    pattern.reserve(text.size() + 2);
    pattern += u'*';
    for (QChar c : text) {
        if (c == u'?' || c == u'[') {
            pattern += u'[';
            pattern += c;
            pattern += u']';
        } else {
            pattern += c;
        }
    }
    pattern += u'*';
    return pattern;
}

} // namespace lw::sql
