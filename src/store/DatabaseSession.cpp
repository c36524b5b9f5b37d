#include "DatabaseSession.h"

#include "AccessLog.h"
#include "AliasStore.h"
#include "AutomaticBackup.h"
#include "Compaction.h"
#include "ConflictCopy.h"
#include "Connection.h"
#include "DatabaseFileCipher.h"
#include "PageKeyCheck.h"
#include "Schema.h"
#include "SecretWipe.h"
#include "SessionRecords.h"
#include "SessionView.h"
#include "SqlError.h"
#include "TCryptFile.h"
#include "UnlockObstacle.h"
#include "base/Error.h"
#include "base/SystemError.h"
#include "interfaces/Clock.h"
#include "interfaces/Messages.h"
#include "interfaces/SoundPlayer.h"
#include "settings/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>
#include <utility>

namespace lw {
namespace {

// The engine's report of a damaged page, once the key has proved right.
const SqlError* damageReport(const std::exception& e)
{
    const auto* sql = dynamic_cast<const SqlError*>(&e);
    return sql && sql->isDamage() && !dynamic_cast<const KeyRefused*>(&e) ? sql : nullptr;
}

// Why the engine could not write the database at `path` (a write failure),
// as a sentence for a message.
QString writeFailureCause(const QString& path, const SqlError& e)
{
    const QFileInfo file(path);
    QString cause;
    if (::access(QFile::encodeName(file.absolutePath()).constData(), W_OK) != 0)
        cause = QStringLiteral("Its folder \"%1\" is read-only").arg(file.absolutePath());
    else if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        cause = QStringLiteral("The file is read-only");
    else if (e.systemError() != 0)
        cause = SystemReason(e.systemError());
    else if (e.isDiskFull())
        cause = SystemReason(ENOSPC);
    else
        cause = QStringLiteral("It cannot be written");
    return QStringLiteral("%1; the engine reported \"%2\".").arg(cause, e.message());
}

} // namespace

MaintenanceStep CountDownMaintenance(int count, int frequency)
{
    if (count == 0)
        return {frequency, true};
    return {count - 1, false};
}

DatabaseSession::DatabaseSession(Services services, SessionView& window, SessionRecords& records)
    : s_(services), hooks_(window), records_(records)
{
}

DatabaseSession::~DatabaseSession() = default;

Connection& DatabaseSession::connection() const
{
    if (!db_)
        throw Error(QStringLiteral("No database is open."));
    return *db_;
}

void DatabaseSession::PlayGrantedSound()
{
    if (AccessSoundsOn && s_.sounds.hasOutputDevice())
        s_.sounds.play(QStringLiteral("GRANT"));
}

void DatabaseSession::PlayAccessDeniedSound()
{
    ++DeniedSoundCount;
    if (DeniedSoundCount > 1000)
        return;
    const QString sound = DeniedSoundCount <= 3 ? QStringLiteral("DENY") : QStringLiteral("BUZZ");
    if (s_.sounds.hasOutputDevice())
        s_.sounds.play(sound);
}

void DatabaseSession::OpenDatabase(const QString& password)
{
    const QString path = s_.alias.GetDatabasePath();
    // Causes that are not about the password are told as they are, and the
    // file is left as it was; the refusal below is for wrong passwords only.
    try {
        const QString obstacle = UnlockObstacle(path);
        if (!obstacle.isEmpty())
            throw Error(obstacle);
        if (QFileInfo(path).isFile())
            lock_.acquire(path);
    } catch (const Error& e) {
        s_.messages.ShowInfo(e.message());
        throw SilentAbort();
    }

    // A file too small to be a database is refused before anything may
    // write to it.
    if (QFileInfo(path).size() < kMinDatabaseBytes) {
        lock_.release();
        refuse();
        throw SilentAbort();
    }
    bool unscrambled = false;
    try {
        unscrambled = unscramble(password, path);
    } catch (const Error& e) {
        lock_.release();
        s_.messages.ShowInfo(QStringLiteral("The database \"%1\" cannot be unlocked; the file is left as it was.\r\n%2")
                                 .arg(path, e.message()));
        throw SilentAbort();
    }

    std::unique_ptr<Connection> db;
    try {
        db = Connection::open(path, password, &s_.clock);
        // Every page the unlock reads is authenticated as it is read, and a
        // damaged one refuses the unlock; the full check runs at compaction.
        CheckPasswordDatabase(*db);
        // The file the engine opened is the one the lock holds.
        file_ = lock_.identity();
    } catch (const std::exception& e) {
        db.reset();
        lock_.release();
        // A program that holds the file through the engine alone.
        if (QString::fromStdString(e.what()).endsWith(QLatin1String("database is locked"))) {
            s_.messages.ShowInfo(QStringLiteral("The database \"%1\" is in use by another program. "
                                                "Close it there first.")
                                     .arg(path));
            throw SilentAbort();
        }
        refuseDamaged(path, e, &password);
        throw SilentAbort();
    }
    removeLeftovers(path);

    // The account fields of a file of an earlier build are widened to keep
    // values of any length. A file that cannot be widened opens as it is and
    // keeps refusing the longer values.
    QString widenProblem;
    try {
        WidenAccountFields(*db);
    } catch (const std::exception& e) {
        widenProblem = QString::fromStdString(e.what());
    }

    MasterPassword previous = std::exchange(master_, MasterPassword());
    try {
        openSteps(password, std::move(db));
    } catch (const std::exception& e) {
        rollBack(path, unscrambled);
        master_ = std::move(previous);
        refuseDamaged(path, e, nullptr);
        throw SilentAbort();
    }
    if (!widenProblem.isEmpty())
        s_.messages.ShowInfo(QStringLiteral("The database is unlocked, but its account fields could not be widened to "
                                            "keep values longer than 100 characters.\r\n%1")
                                 .arg(widenProblem));
}

// Removes the scrambling when the file carries this password's key; true
// when it did. The lock moves to the unscrambled file without a gap.
bool DatabaseSession::unscramble(const QString& password, const QString& path)
{
    struct ResultLock {
        TCryptFile& cipher;
        ~ResultLock() { cipher.setResultLock(nullptr); }
    } guard{s_.cipher};
    s_.cipher.setResultLock(lock_.isHeld() ? &lock_ : nullptr);
    DecryptDatabaseFile(s_.cipher, password, path);
    // An in-place run that wrote leaves its temporary name in Outfile.
    return s_.cipher.Outfile() != path;
}

// What a compaction or a scramble killed part way left beside the database
// goes, now that the database itself has proved whole.
void DatabaseSession::removeLeftovers(const QString& path) noexcept
{
    try {
        RemoveLeftoverFiles(path);
    } catch (...) {
        // Left for the next unlock.
    }
}

void DatabaseSession::openSteps(const QString& password, std::unique_ptr<Connection> db)
{
    db_ = std::move(db);
    // Known from here on: the file is ours and this is its password.
    setCurrentMasterPassword(password);
    hooks_.ShowDatabaseOpen();
    hooks_.EnableDatabaseControls(true);
    const QString logProblem = granted();
    records_.OpenQueries(*db_);
    hooks_.ApplyDisplayRules();
    if (!logProblem.isEmpty())
        s_.messages.ShowInfo(QStringLiteral("The database is unlocked, but this unlock could not be written "
                                            "to the access log.\r\n%1")
                                 .arg(logProblem));
    if (!s_.settings.readBool(QStringLiteral("ExpireOptions"), QStringLiteral("remind"), false))
        hooks_.ShowExpiredReminder();
    // A damaged page met while the database is used is told as damage, with
    // the backup copy to restore.
    db_->setDamageReport([this, path = db_->path()](const QString& engineText) {
        return DamagedDatabaseText(s_.settings, path, engineText,
                                   QStringLiteral("What was asked of it could not be done."));
    });
}

// Undoes an unlock that failed after connecting: the window and the file go
// back to how they were before it.
void DatabaseSession::rollBack(const QString& path, bool rescramble) noexcept
{
    const auto attempt = [](const auto& step) {
        try {
            step();
        } catch (...) {
        }
    };
    attempt([this] { records_.CloseQueries(); });
    db_.reset();
    attempt([this] { hooks_.ClearStatusAndBackground(); });
    attempt([this] { hooks_.EnableDatabaseControls(false); });
    attempt([this] { hooks_.ShowDatabaseClosed(); });
    if (rescramble)
        attempt([&] { EncryptDatabaseFile(s_.cipher, SecretText(master_.text()).text(), path); });
    lock_.release();
}

void DatabaseSession::refuse()
{
    if (AccessSoundsOn)
        PlayAccessDeniedSound();
    try {
        s_.log.WriteAccessLogEntry(false);
    } catch (const std::exception& e) {
        s_.messages.ShowInfo(QStringLiteral("This refused unlock could not be written to the access log.\r\n%1")
                                 .arg(QString::fromStdString(e.what())));
    }
}

// The refusal of an unlock that failed with `e`. When the engine found a
// damaged page after the password proved right, or refused the file at its
// first read although `password` (when given) fits its later pages, the
// user is told that the file looks damaged, and where the backup copy is.
void DatabaseSession::refuseDamaged(const QString& path, const std::exception& e, const QString* password)
{
    refuse();
    QString problem;
    if (const SqlError* damage = damageReport(e))
        problem = damage->message();
    else if (password && dynamic_cast<const KeyRefused*>(&e) &&
             PasswordFitsLaterPages(path, *password, KdfIterations()))
        problem = QStringLiteral("its first page cannot be read, although the master password fits the rest of "
                                 "the file");
    if (!problem.isEmpty())
        s_.messages.ShowInfo(DamagedDatabaseText(s_.settings, path, problem, QStringLiteral("It cannot be unlocked.")));
}

// Sounds and logs a granted unlock; a log line that could not be written is
// returned as the reason, for the caller to report once the unlock is done.
QString DatabaseSession::granted()
{
    PlayGrantedSound();
    try {
        s_.log.WriteAccessLogEntry(true);
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

bool DatabaseSession::CheckMasterPassword(const QString& typed)
{
    if (!master_.matches(typed)) {
        refuse();
        return false;
    }
    if (const QString problem = granted(); !problem.isEmpty())
        s_.messages.ShowInfo(QStringLiteral("This unlock could not be written to the access log.\r\n%1").arg(problem));
    return true;
}

// Steps the countdown in the options row and tells whether to compact now.
MaintenanceStep DatabaseSession::countDown(Connection& db)
{
    Statement read = db.prepare(QStringLiteral("select DBMaintCount, DBMaintFreq from Options;"));
    if (!read.step())
        return {0, false};
    const MaintenanceStep step = CountDownMaintenance(read.value(0).toInt(), read.value(1).toInt());
    Statement write = db.prepare(QStringLiteral("UPDATE Options SET DBMaintCount = ?1;"));
    write.bindAt(1, step.count);
    write.step();
    return step;
}

void DatabaseSession::CloseDatabase()
{
    Connection& db = connection();
    const QString path = db.path();
    // Pending edits first: the options row they may store is the row the
    // countdown changes. What cannot be written stops the close here, with
    // the database open.
    MaintenanceStep step{};
    try {
        records_.SavePendingEdits();
        step = countDown(db);
    } catch (const SqlError& e) {
        if (!e.isWriteFailure())
            throw;
        throw SqlError(QStringLiteral("The database \"%1\" could not be closed.\r\n%2\r\nIt stays open, and its file "
                                      "stays unscrambled until a close succeeds.")
                           .arg(path, writeFailureCause(path, e)),
                       e);
    }
    const DatabaseCheck check = checkBeforeBackup(db);
    records_.CloseQueries();
    std::unique_ptr<Connection> closing = std::move(db_);

    // Everything this session wrote went to the file it opened, through the
    // engine's handle, whatever now stands under the name.
    bool replaced = IdentityOfPath(path) != file_;
    // A damaged file is left as it is.
    if (step.compactNow && !replaced && check.result != DatabaseCheck::Result::Damaged) {
        try {
            CompactDatabase(std::move(closing), &lock_);
            file_ = lock_.identity();
        } catch (const FileReplaced&) {
            replaced = true;
        } catch (const std::exception& e) {
            s_.messages.ShowInfo(QStringLiteral("The database \"%1\" could not be compacted and is unchanged.\r\n%2")
                                     .arg(path, QString::fromStdString(e.what())));
        }
    }
    closing.reset();
    hooks_.ClearStatusAndBackground();
    hooks_.EnableDatabaseControls(false);
    hooks_.ShowDatabaseClosed();
    if (replaced || !scrambleAtClose(path))
        keepConflictCopy(path);
    closedFile_ = file_;
    closedCheck_ = replaced ? DatabaseCheck{} : check;
    lock_.release();
    master_.forget();
    if (!replaced)
        reportCheck(path, check);
}

// The file is read whole before a backup copies it: the engine's quick check
// reads and authenticates every page of every table and index.
DatabaseCheck DatabaseSession::checkBeforeBackup(Connection& db)
{
    if (!AutomaticBackupDue(s_.settings))
        return {};
    DatabaseCheck check;
    check.problem = db.damage();
    check.result = check.problem.isEmpty() ? DatabaseCheck::Result::Whole : DatabaseCheck::Result::Damaged;
    return check;
}

// Keeps what the check found for the backups of later runs, and tells the
// user of a damaged file.
void DatabaseSession::reportCheck(const QString& path, const DatabaseCheck& check)
{
    if (check.result == DatabaseCheck::Result::NotChecked)
        return;
    QString unnoted;
    try {
        NoteDatabaseCheck(s_.settings, path, check);
    } catch (const std::exception& e) {
        unnoted = QString::fromUtf8(e.what());
    }
    if (check.result == DatabaseCheck::Result::Whole) {
        if (!unnoted.isEmpty())
            s_.messages.ShowInfo(QStringLiteral("The database \"%1\" is whole, but this could not be noted in the "
                                                "settings.\r\n%2")
                                     .arg(path, unnoted));
        return;
    }
    QString text = DamagedDatabaseText(s_.settings, path, check.problem,
                                       QStringLiteral("It is left as it is, and no backup is made of it: its backup "
                                                      "copies stay as they are."));
    if (!unnoted.isEmpty())
        text += QStringLiteral("\r\nThis could not be noted in the settings: %1").arg(unnoted);
    s_.messages.ShowInfo(text);
}

// Scrambles the file this session opened; false, with nothing written, when
// another file stands under its name. A scramble that fails otherwise leaves
// the file whole and plain; the next close scrambles it.
bool DatabaseSession::scrambleAtClose(const QString& path)
{
    struct Reset {
        TCryptFile& cipher;
        ~Reset()
        {
            cipher.setResultLock(nullptr);
            cipher.setExpectedFile({});
        }
    } guard{s_.cipher};
    s_.cipher.setExpectedFile(file_);
    s_.cipher.setResultLock(&lock_);
    try {
        EncryptDatabaseFile(s_.cipher, SecretText(master_.text()).text(), path);
        file_ = lock_.identity();
    } catch (const FileReplaced&) {
        return false;
    } catch (const std::exception& e) {
        s_.messages.ShowInfo(QStringLiteral("%1\r\nThe database \"%2\" could not be scrambled. It is still protected "
                                            "by its master password, and it will be scrambled at the next close.")
                                 .arg(QString::fromStdString(e.what()), path));
    }
    return true;
}

// Another program put a different file under the database's name, or removed
// it. That file stays as it is; this session's database, still open under the
// lock's handle, is written beside it under a name of its own.
void DatabaseSession::keepConflictCopy(const QString& path)
{
    const QString copy = ConflictCopyPath(path, s_.clock.now());
    try {
        WriteConflictCopy(lock_.handle(), copy, s_.cipher, SecretText(master_.text()).text());
    } catch (const std::exception& e) {
        s_.messages.ShowInfo(QStringLiteral("While the database \"%1\" was open, another program (a sync tool, for "
                                            "example) replaced or removed its file, which is left as it is. This "
                                            "session's database could not be kept as \"%2\".\r\n%3")
                                 .arg(path, copy, QString::fromStdString(e.what())));
        return;
    }
    s_.messages.ShowInfo(QStringLiteral("While the database \"%1\" was open, another program (a sync tool, for "
                                        "example) replaced or removed its file.\r\nThis session's database is "
                                        "saved as \"%2\".\r\nNeither file was changed by the other: open each "
                                        "with its own master password and keep what you need.")
                             .arg(path, copy));
}

} // namespace lw
