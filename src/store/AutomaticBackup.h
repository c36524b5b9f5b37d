#pragma once

#include "base/FileIdentity.h"
#include "interfaces/Messages.h"
#include "settings/IniFile.h"
#include "store/AliasStore.h"
#include "store/DatabaseCheck.h"

namespace lw {

// True when the next program close makes the backup copy: backups are on,
// their folder is valid and the count has reached the interval. A close of
// the database checks the file first then (see RunAutomaticBackup).
bool AutomaticBackupDue(const IniFile& settings);

// The backup copy of `databasePath`: its file name in the backup folder;
// empty while backups are off or have no folder.
QString BackupCopyPath(const IniFile& settings, const QString& databasePath);
// The copy a backup keeps from before the newest one, beside it:
// "Family.pdb" keeps "Family.previous.pdb".
QString PreviousBackupCopyPath(const QString& backupCopy);

// The text about a damaged database: its name, what was found, `consequence`
// (what the program did about it), and which backup copy to restore.
QString DamagedDatabaseText(const IniFile& settings, const QString& databasePath, const QString& problem,
                            const QString& consequence);

// Keeps what a close's check found in the settings ("damaged" in section
// "Backup" names the database found damaged), so that a later program run that
// does not open the database still knows it. A whole file clears the note.
void NoteDatabaseCheck(IniFile& settings, const QString& databasePath, const DatabaseCheck& check);

// Run at every program close: while backups are on ("mode" "Yes" in section
// "Backup"), counts the closes and at every "interval"-th copies the database
// file into the backup folder "dir", reporting through message boxes. The
// copy it replaces is kept as the previous copy (PreviousBackupCopyPath), by
// renames only, so that one bad copy is never the only one; a copy of the
// same content as the newest one keeps the previous copy as it is.
//
// A backup never copies a file known to be damaged over the copies: when
// `check` (what the last close of `closedFile` found) says damaged, the
// close has told the user and nothing is copied; when the settings note the
// database as damaged at its last check and this run did not find it whole,
// the user is told and nothing is copied. The count stays due either way.
// When `closedFile` is known (the file this program's last close left under
// the database's name), a different file found there, one another program
// put in its place, is not copied: the backup stays as it was, and the count
// stays due.
void RunAutomaticBackup(IniFile& settings, const AliasStore& aliases, Messages& messages,
                        const FileIdentity& closedFile = {}, const DatabaseCheck& check = {});

} // namespace lw
