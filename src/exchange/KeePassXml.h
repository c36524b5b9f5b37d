#pragma once

#include "CsvImport.h"

#include <QByteArray>
#include <QString>

namespace lw {

// The accounts of an unencrypted KeePass XML file, as KeePassXC
// ("keepassxc-cli export --format xml") and KeePass 2 export it, read as the
// file streams by, checked as CsvImport checks a CSV export:
//  - the path of groups below the root group is the group name, its parts
//    joined with "/", cut to the length of a group name;
//  - Title, UserName, Password, URL and Notes go to their fields; other
//    strings of an entry and its one-time-password settings are added to the
//    notes, one "name: value" line each;
//  - the entry's creation time is the assigned date, its expiry time the
//    expiry date when the entry expires (Times/Expires True);
//  - earlier versions of an entry (History) and the entries of the recycle
//    bin (the group Meta/RecycleBinUUID names) are left out and counted.
// Throws an Error when the file is no such XML, holds values that are still
// protected (the inner XML of an encrypted database) or breaks off.
class KeePassXmlReader {
public:
    // The Error names the file.
    static CsvImport Read(const QString& path, const ImportColumns& columns);
    // The Error does not name a file.
    static CsvImport Parse(const QByteArray& bytes, const ImportColumns& columns);

private:
    class EntryParser;
};

} // namespace lw
