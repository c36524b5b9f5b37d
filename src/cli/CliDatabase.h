#pragma once

#include "interfaces/Messages.h"
#include "interfaces/SoundPlayer.h"
#include "records/Session.h"
#include "settings/IniFile.h"
#include "settings/PendingWrites.h"
#include "store/AccessLog.h"
#include "store/AliasStore.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace lw::cli {

// What the store tells a user, on standard error; a question is answered
// yes, since the command itself was the request.
class TerminalMessages : public Messages {
public:
    void ShowInfo(const QString& text) override;
    void ShowPlain(const QString& text) override { ShowInfo(text); }
    void ShowError(QObject*, const QString& text) override { ShowInfo(text); }
    bool Confirm(const QString&) override { return true; }
    bool AskYesNo(const QString&) override { return true; }
    bool AskOkCancel(const QString&) override { return true; }
    SaveAnswer AskSave(const QString&) override { return SaveAnswer::Yes; }

    // Every text shown since the last call.
    QStringList takeShown();

private:
    QStringList shown_;
};

class NoSound : public SoundPlayer {
public:
    bool hasOutputDevice() const override { return false; }
    void play(const QString&) override { }
};

// One database opened as the window opens it: the same settings folder,
// access log, file lock, unlock and close sequence (countdown, compaction
// when due, scramble). The window's own current database stays as it was.
class CliDatabase {
public:
    explicit CliDatabase(const QString& path);
    // Closes the database when it is still open; a failure is shown.
    ~CliDatabase();
    CliDatabase(const CliDatabase&) = delete;
    CliDatabase& operator=(const CliDatabase&) = delete;

    // Throws CliError with kWrongPassword, kInUse or kFailure.
    void unlock(const QString& password);
    // The close sequence; throws when it failed.
    void close();

    const QString& path() const { return path_; }
    TDM& DM() { return session_->DM(); }
    DatabaseSession& database() { return session_->database(); }
    Messages& messages() { return messages_; }
    const Clock& clock() const { return clock_; }
    IniFile& settings() { return settings_; }

private:
    QString path_;
    QString folder_;
    QTemporaryDir aliasFolder_;
    TerminalMessages messages_;
    NoSound sounds_;
    SystemClock clock_;
    IniFile settings_;
    PendingWrites pendingWrites_{settings_};
    AliasStore alias_;
    AccessLog log_;
    std::unique_ptr<Session> session_;
};

} // namespace lw::cli
