#pragma once

#include <QString>

namespace lw {
class TDM;
}

namespace lw::cli {

// Makes the named group current; throws CliError when there is none.
void chooseGroup(TDM& dm, const QString& group);

// Makes the account named "Group/Description" current. A group name may
// itself hold "/": the longest group name the text starts with wins. When
// the group holds several accounts of that description, "#N" after the name
// picks the Nth of them, in list order; without it the command is refused
// with the numbered candidates. Throws CliError.
void chooseAccount(TDM& dm, const QString& name);

// Splits "Group/Description" at the last "/" whose left part names a group;
// for a new account, whose description is not stored yet.
struct GroupAndDescription {
    QString group;
    QString description;
};
GroupAndDescription splitAccountName(TDM& dm, const QString& name);

} // namespace lw::cli
