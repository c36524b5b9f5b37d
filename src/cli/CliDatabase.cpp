/*
 * Provides the command-line forms of the window's services. TerminalMessages records and prints
 * each message. CliDatabase wires a Session to a private alias store, access log, settings and
 * pending-write tracking. Construction must finish before unlock, and unlock turns the way
 * OpenDatabase failed into an exit code by looking at the messages it showed. The destructor
 * closes a database that is still open.
 */
#include "CliDatabase.h"

#include "CliExit.h"
#include "base/Error.h"
#include "settings/SettingsFolder.h"

#include <QFileInfo>
#include <cstdio>

namespace lw::cli {

void TerminalMessages::ShowInfo(const QString& text)
{
    shown_ << text;
    // Windows line breaks become plain newlines, so the terminal shows no stray carriage returns.
    std::fputs(qPrintable(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")) + u'\n'), stderr);
}

QStringList TerminalMessages::takeShown()
{
    return std::exchange(shown_, {});
}

CliDatabase::CliDatabase(const QString& path)
    : path_(QFileInfo(path).absoluteFilePath()), folder_(SettingsFolder()), settings_(SettingsFilePath(folder_)),
      alias_(aliasFolder_.path()), log_(folder_, alias_, clock_)
{
    // aliasFolder_ is built before alias_ in member order; its failure is only visible through
    // isValid, checked here.
    if (!aliasFolder_.isValid())
        throw CliError(kFailure,
                       QStringLiteral("No temporary folder could be made: %1").arg(aliasFolder_.errorString()));
    // What writes of a killed run left under temporary names goes; every
    // write from now on is noted while it lasts.
    try {
        pendingWrites_.RemoveLeftovers();
    } catch (const Error& e) {
        // A failed cleanup is only reported; setup goes on.
        messages_.ShowInfo(e.message());
    }
    pendingWrites_.install();
    // The path goes to an alias of this command's own, so the window's
    // current database stays as it was.
    alias_.SetDatabasePath(path_);
    session_ = std::make_unique<Session>(Session::Services{alias_, log_, settings_, sounds_, messages_, clock_});
}

CliDatabase::~CliDatabase()
{
    if (!database().isOpen())
        return;
    // Failures are shown, not thrown, since an exception leaving a destructor would end the
    // program.
    try {
        close();
    } catch (const std::exception& e) {
        messages_.ShowInfo(QString::fromStdString(e.what()));
    }
}

void CliDatabase::unlock(const QString& password)
{
    if (!QFileInfo::exists(path_))
        throw CliError(kFailure, QStringLiteral("The database \"%1\" does not exist.").arg(path_));
    // Clears earlier texts, so only what OpenDatabase shows is inspected below.
    messages_.takeShown();
    try {
        database().OpenDatabase(password);
    } catch (const SilentAbort&) {
        const QStringList shown = messages_.takeShown();
        // A SilentAbort with no message counts as a wrong password, one whose message names
        // another program counts as the lock being held, and anything else is a failure whose
        // message is already printed.
        if (shown.isEmpty())
            throw CliError(kWrongPassword, QStringLiteral("The master password is wrong."));
        for (const QString& text : shown)
            if (text.contains(QLatin1String("in use by another program")))
                throw CliError(kInUse, QString());
        throw CliError(kFailure, QString());
    }
}

void CliDatabase::close()
{
    database().CloseDatabase();
}

} // namespace lw::cli
