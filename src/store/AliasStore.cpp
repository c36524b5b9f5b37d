/*
 * Stores the database path in its own ini file. The other methods read it back and judge what the
 * path names on disk; only a path that names something other than a regular file yields text for
 * the user.
 */
#include "AliasStore.h"

#include "base/RegularFile.h"

#include <QDir>
#include <QFileInfo>

namespace lw {

namespace {
const QString kSection = "lw";
}

AliasStore::AliasStore(const QString& settingsFolder) : file_(QDir(settingsFolder).filePath("alias.ini"))
{
}

QString AliasStore::GetDatabasePath() const
{
    return file_.readString(kSection, "Path", "");
}

void AliasStore::SetDatabasePath(const QString& path)
{
    file_.writeString(kSection, "Path", path);
    file_.writeString(kSection, "Exclusive", "True");
}

bool AliasStore::IsDatabaseConfigured() const
{
    QString path = GetDatabasePath();
    // An empty stored path counts as not configured before the file system is asked.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString AliasStore::PathRefusal() const
{
    const QString path = GetDatabasePath();
    const QString other = NotARegularFile(path);
    // An empty answer from NotARegularFile means there is nothing to refuse.
    if (other.isEmpty())
        return {};
    return QStringLiteral("The database \"%1\" cannot be opened: %2, not a database file.\r\n"
                          "Open another database with File > Open, or make a new one with File > New.")
        .arg(path, other);
}

} // namespace lw
