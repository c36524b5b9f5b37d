/*
 * Decides when a close should copy the database into the backup folder, makes that copy, and keeps
 * the copy it replaces under a ".previous" name. Section "Backup" drives it with "mode", "dir",
 * "interval" and a running "count" that each close advances. It also reads the "damaged" note,
 * which NoteDatabaseCheck writes and RunAutomaticBackup reads. The copy goes through
 * CopyFileChecked, which calls keepAsPrevious through a lambda right before the new copy takes the
 * newest name. DamagedDatabaseText uses the same two path helpers to name the copies to restore
 * from.
 */
#include "AutomaticBackup.h"

#include "BusyHook.h"
#include "base/AtomicFile.h"
#include "base/Error.h"
#include "base/SystemError.h"
#include "store/FileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace lw {
namespace {

const QString kSection = "Backup";
const QString kNotSet = "ERROR";
const QString kDamagedKey = "damaged";
const QString kInvalidDir = "The backup directory path is invalid. Please specify a valid "
                            "directory path in File..Backup Database...";

// A folder that is set must exist; one of fewer than three characters is
// refused as well, as no copy could be placed there.
bool isInvalidFolder(const QString& dir)
{
    // "ERROR" marks an unset folder and is not called invalid here, so callers must test for it
    // separately. "C:" is refused for its length, and "/media/backup" is refused when no folder
    // stands there.
    return dir != kNotSet && (dir.size() < 3 || !QFileInfo(dir).isDir());
}

QString targetIn(const QString& dir, const QString& fileName)
{
    // Both "/b/" and "/b" with "Family.pdb" give "/b/Family.pdb".
    return dir.endsWith('/') ? dir + fileName : dir + '/' + fileName;
}

bool backupsOn(const IniFile& settings)
{
    // A missing key reads as "ERROR" and so counts as off; "yes" in any letter case turns backups
    // on.
    return settings.readString(kSection, "mode", kNotSet).compare("Yes", Qt::CaseInsensitive) == 0;
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// True when both files hold the same bytes.
bool sameContent(const QString& a, const QString& b)
{
    QFile one(a), two(b);
    // Sizes are compared before any read. A file that cannot be opened counts as different, so the
    // rotation goes ahead.
    if (one.size() != two.size() || !one.open(QIODevice::ReadOnly) || !two.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kBlock = 1 << 16;
    while (!one.atEnd()) {
        const QByteArray block = one.read(kBlock);
        // An empty read before the end means a read error and counts as a difference.
        if (block.isEmpty() || block != two.read(kBlock))
            return false;
    }
    return true;
}

// Puts the newest copy's file under the previous copy's name, right before
// the new copy replaces it: a hard link renamed into place, so that the
// newest copy's name never goes missing; a plain rename where the backup
// disk has no hard links. Throws lw::Error naming the file and the reason.
void keepAsPrevious(const QString& newest, const QString& previous)
{
    // The link's name starts with the previous copy's file name and ".~", the prefix
    // RunAutomaticBackup passes to RemoveDeadTemporaries. A stale link of that name is unlinked
    // first so that link does not fail on an existing name.
    const QString link = previous + QStringLiteral(".~") + QString::number(::getpid());
    ::unlink(native(link).constData());
    if (::link(native(newest).constData(), native(link).constData()) == 0) {
        if (::rename(native(link).constData(), native(previous).constData()) == 0) {
            // A rename between two names of one file (a rotation killed
            // before the new copy took its place) leaves both names.
            ::unlink(native(link).constData());
            return;
        }
        const int error = errno;
        ::unlink(native(link).constData());
        throw Error(QStringLiteral("Cannot keep the backup copy \"%1\" as \"%2\": %3")
                        .arg(newest, previous, SystemReason(error)));
    }
    // Without a hard link, the newest copy's name is missing until the new copy is put in place.
    if (::rename(native(newest).constData(), native(previous).constData()) != 0)
        throw Error(QStringLiteral("Cannot keep the backup copy \"%1\" as \"%2\": %3")
                        .arg(newest, previous, SystemReason(errno)));
}

} // namespace

bool AutomaticBackupDue(const IniFile& settings)
{
    if (!backupsOn(settings) || isInvalidFolder(settings.readString(kSection, "dir", kNotSet)))
        return false;
    const int interval = settings.readInt(kSection, "interval", -1);
    // With interval 3 the count runs 1, 2, 3. At 3 the backup is due, and a successful
    // RunAutomaticBackup sets the count back to 1.
    return interval >= 1 && interval <= 50 && settings.readInt(kSection, "count", -1) == interval;
}

QString BackupCopyPath(const IniFile& settings, const QString& databasePath)
{
    const QString dir = settings.readString(kSection, "dir", kNotSet);
    // The "ERROR" check is needed here because isInvalidFolder lets the unset marker through.
    if (!backupsOn(settings) || dir == kNotSet || isInvalidFolder(dir) || databasePath.isEmpty())
        return {};
    return targetIn(dir, QFileInfo(databasePath).fileName());
}

QString PreviousBackupCopyPath(const QString& backupCopy)
{
    const QFileInfo copy(backupCopy);
    // "Family.pdb" gives "Family.previous.pdb" and "Notes" gives "Notes.previous". "a.tar.gz"
    // gives "a.tar.previous.gz", since only the last suffix moves.
    const QString name = copy.suffix().isEmpty()
                             ? copy.fileName() + QStringLiteral(".previous")
                             : copy.completeBaseName() + QStringLiteral(".previous.") + copy.suffix();
    return targetIn(copy.path(), name);
}

QString DamagedDatabaseText(const IniFile& settings, const QString& databasePath, const QString& problem,
                            const QString& consequence)
{
    QString text =
        QStringLiteral("The database \"%1\" looks damaged: %2.\r\n%3\r\n").arg(databasePath, problem, consequence);
    const QString newest = BackupCopyPath(settings, databasePath);
    if (newest.isEmpty())
        return text + QStringLiteral("No automatic backup is set up: restore it from a copy you keep elsewhere.");
    const QString previous = PreviousBackupCopyPath(newest);
    // A database kept in the backup folder itself has no backup copy there.
    const bool hasNewest = newest != databasePath && QFileInfo(newest).isFile();
    const bool hasPrevious = newest != databasePath && QFileInfo(previous).isFile();
    if (hasNewest && hasPrevious)
        return text + QStringLiteral("Restore it from its backup copy \"%1\" (the copy before that one is \"%2\").")
                          .arg(newest, previous);
    // When only one copy is present, that one is named.
    if (hasNewest || hasPrevious)
        return text + QStringLiteral("Restore it from its backup copy \"%1\".").arg(hasNewest ? newest : previous);
    return text + QStringLiteral("No backup copy of it has been made yet: restore it from a copy you keep elsewhere.");
}

void NoteDatabaseCheck(IniFile& settings, const QString& databasePath, const DatabaseCheck& check)
{
    // Only a whole result clears the note, and only when the note names this database; any other
    // result leaves it in place.
    if (check.result == DatabaseCheck::Result::Damaged)
        settings.writeString(kSection, kDamagedKey, databasePath);
    else if (check.result == DatabaseCheck::Result::Whole &&
             settings.readString(kSection, kDamagedKey, QString()) == databasePath)
        settings.writeString(kSection, kDamagedKey, QString());
}

void RunAutomaticBackup(IniFile& settings, const AliasStore& aliases, Messages& messages,
                        const FileIdentity& closedFile, const DatabaseCheck& check)
{
    if (!backupsOn(settings))
        return;

    const QString dir = settings.readString(kSection, "dir", kNotSet);
    if (isInvalidFolder(dir)) {
        messages.ShowInfo(kInvalidDir);
        return;
    }

    const int interval = settings.readInt(kSection, "interval", -1);
    if (interval < 1 || interval > 50)
        return;

    const int count = settings.readInt(kSection, "count", -1);
    // A missing or out-of-range count restarts at 1, and this close copies nothing.
    if (count < 0 || count > 50) {
        settings.writeInt(kSection, "count", 1);
        return;
    }
    if (count != interval) {
        // A count that is not yet due is advanced by one, and nothing is copied.
        settings.writeInt(kSection, "count", count + 1);
        return;
    }

    const QString database = aliases.GetDatabasePath();
    const QString target = targetIn(dir, QFileInfo(database).fileName());
    // Checked only when the close left a known identity. The target path is named so the user
    // knows the old backup is still there.
    if (closedFile.known() && IdentityOfPath(database) != closedFile) {
        messages.ShowInfo(QStringLiteral("The database \"%1\" is not the file this program closed: another program "
                                         "replaced or removed it. No backup was made, and \"%2\" is unchanged.")
                              .arg(database, target));
        return;
    }
    // The close that found the damage has said so.
    if (check.result == DatabaseCheck::Result::Damaged)
        return;
    // Reached when this run's check found no damage but did not find the file whole either, while
    // the settings still name this database damaged. Nothing is copied and the count stays due.
    if (check.result != DatabaseCheck::Result::Whole &&
        settings.readString(kSection, kDamagedKey, QString()) == database) {
        messages.ShowInfo(DamagedDatabaseText(
            settings, database, QStringLiteral("its last close found it damaged"),
            QStringLiteral("No backup was made, so that its backup copies stay as they are, until a close finds "
                           "it whole.")));
        return;
    }

    const QString previous = PreviousBackupCopyPath(target);
    // Clears temporaries that a killed keepAsPrevious left beside the previous copy; their names
    // start with its file name and ".~".
    RemoveDeadTemporaries(QFileInfo(previous).absolutePath(), QFileInfo(previous).fileName() + QStringLiteral(".~"));
    QString rotationProblem;
    // Right before the new copy takes the newest copy's name.
    const auto keepPrevious = [&] {
        const QFileInfo newest(target);
        const FileIdentity kept = IdentityOfPath(previous);
        // Rotation is skipped when there is no newest copy yet, when the previous copy's name
        // already names the database file itself, or when the newest copy holds the same bytes as
        // the database. In those cases the previous copy stays as it is.
        if (!newest.isFile() || (kept.known() && kept == IdentityOfPath(database)) || sameContent(database, target))
            return;
        try {
            keepAsPrevious(target, previous);
        } catch (const Error& e) {
            rotationProblem = e.message();
            // Rethrowing makes the copy fail, and rotationProblem carries the reason into the
            // message shown below.
            throw;
        }
    };
    // Handled before the busy scope starts, so a pending repaint happens before the long copy.
    processPendingEvents();
    CopyResult result;
    {
        // The inner block ends the busy state before any message box is shown.
        BusyScope busy;
        result = CopyFileChecked(database, target, keepPrevious);
    }
    if (!result.ok) {
        // the count stays due, so the next close tries again
        messages.ShowInfo(rotationProblem.isEmpty() ? result.text
                                                    : result.text + QStringLiteral("\r\n") + rotationProblem);
        return;
    }
    // Confirmation is on unless set off.
    if (settings.readBool(kSection, "Confirmation", true))
        messages.ShowInfo("File Backed Up successfully!");
    // The count is reset only after a successful copy.
    settings.writeInt(kSection, "count", 1);
}

} // namespace lw
