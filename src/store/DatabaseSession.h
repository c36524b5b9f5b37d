#pragma once

#include "DatabaseCheck.h"
#include "FileLock.h"
#include "MasterPassword.h"

#include <QString>
#include <memory>

namespace lw {

class AccessLog;
class AliasStore;
class Clock;
class Connection;
class SessionView;
class IniFile;
class Messages;
class SessionRecords;
class SoundPlayer;
class TCryptFile;

// The next value of the maintenance countdown kept in the options row.
struct MaintenanceStep {
    int count;
    bool compactNow;
};
MaintenanceStep CountDownMaintenance(int count, int frequency);

// Opens and closes the one database the program has open at a time: the file
// cipher, the keyed connection, the access log and sounds of each unlock, the
// maintenance countdown and compaction.
class DatabaseSession {
public:
    struct Services {
        AliasStore& alias;
        AccessLog& log;
        TCryptFile& cipher;
        IniFile& settings;
        SoundPlayer& sounds;
        Messages& messages;
        const Clock& clock;
    };

    DatabaseSession(Services services, SessionView& window, SessionRecords& records);
    ~DatabaseSession();

    // Locks the file, unscrambles, connects and opens the record layer. A
    // wrong password (or a file that is no database) sounds, logs "failed"
    // and throws SilentAbort. A file that is in use, read-only, no regular
    // file or too big for the free space is refused with a message of its own
    // and left as it was. A file the engine finds damaged once the password
    // has proved right is refused as a wrong password is, and the message
    // says it looks damaged and names the backup copy to restore. A failure
    // after connecting undoes the whole unlock.
    void OpenDatabase(const QString& password);
    // Counts down, saves pending edits, disconnects, compacts when due and
    // scrambles the file. Only while a database is open. A compaction or a
    // scramble that fails is reported and leaves the file whole.
    //
    // When the pending edits or the countdown cannot be written (a full
    // disk, a read-only folder), nothing else is done: the error names the
    // database and the cause, and the database stays open, unscrambled on
    // disk until a close succeeds.
    //
    // When the automatic backup is due (AutomaticBackupDue), the file is
    // checked first, through the open connection: a damaged one is neither
    // compacted nor backed up, and the user is told which file it is and
    // which backup copy to restore. ClosedFileCheck() keeps the outcome.
    //
    // When another program (a sync tool, for example) has put a different
    // file under the database's name while it was open, or removed it, that
    // file is never touched: this session's database is kept, scrambled,
    // beside it under a conflict name (ConflictCopyPath), and the user is
    // told both names.
    void CloseDatabase();

    // The file the last close left under the database's name (unknown before
    // the first close). The automatic backup copies only that file.
    FileIdentity ClosedFile() const { return closedFile_; }
    // What the last close's check found of that file.
    const DatabaseCheck& ClosedFileCheck() const { return closedCheck_; }

    // The check on the way back from the tray: the database stays open and
    // the typed text is only compared with the master password. Sounds and
    // logs the outcome as an unlock does.
    bool CheckMasterPassword(const QString& typed);

    bool isOpen() const { return db_ != nullptr; }
    Connection& connection() const;

    // The master password of the database opened last. While that database
    // is open the program needs it: a close scrambles the file with its key
    // text, a compaction keys the new copy with it, the health check looks
    // for it among the accounts. A close that has done wipes it; with
    // setKeepsCheckAfterClose, a salted hash stays for the way back from the
    // tray. CurrentMasterPassword() is a copy for the caller to wipe, empty
    // when no database is open.
    QString CurrentMasterPassword() const { return master_.text(); }
    void setCurrentMasterPassword(const QString& password) { master_.set(password, keepsCheckAfterClose_); }
    // Whether `typed` is the master password, exactly.
    bool IsMasterPassword(const QString& typed) const { return master_.matches(typed); }
    void setKeepsCheckAfterClose(bool keep) { keepsCheckAfterClose_ = keep; }

    // Set by the main window from the "access" sound setting.
    bool AccessSoundsOn = true;
    unsigned DeniedSoundCount = 0;
    // "DENY" for the first three refusals, "BUZZ" up to the 1000th, then silence.
    void PlayAccessDeniedSound();
    void PlayGrantedSound();

private:
    bool unscramble(const QString& password, const QString& path);
    static void removeLeftovers(const QString& path) noexcept;
    void openSteps(const QString& password, std::unique_ptr<Connection> db);
    void rollBack(const QString& path, bool rescramble) noexcept;
    void refuse();
    void refuseDamaged(const QString& path, const std::exception& e, const QString* password);
    DatabaseCheck checkBeforeBackup(Connection& db);
    void reportCheck(const QString& path, const DatabaseCheck& check);
    QString granted();
    bool scrambleAtClose(const QString& path);
    void keepConflictCopy(const QString& path);
    static MaintenanceStep countDown(Connection& db);

    Services s_;
    SessionView& hooks_;
    SessionRecords& records_;
    std::unique_ptr<Connection> db_;
    // Held from the unlock until the close has scrambled the file.
    FileLock lock_;
    // The file the unlock opened (and, after a compaction, its compacted
    // successor): only this file is ever written under the database's name.
    FileIdentity file_;
    FileIdentity closedFile_;
    DatabaseCheck closedCheck_;
    MasterPassword master_;
    bool keepsCheckAfterClose_ = false;
};

} // namespace lw
