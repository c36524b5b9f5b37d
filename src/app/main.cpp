// Lockwell's start-up: the process hardened, the command line, one instance,
// the engine check, the main window and the data module, then the unlock or
// the welcome dialog.
#include "CommandLine.h"
#include "ProcessHardening.h"
#include "base/Error.h"
#include "interfaces/Clock.h"
#include "records/Session.h"
#include "settings/IniFile.h"
#include "settings/PendingWrites.h"
#include "settings/SettingsFolder.h"
#include "store/AccessLog.h"
#include "store/AliasStore.h"
#include "store/Connection.h"
#include "ui/BusyCursor.h"
#include "ui/DesktopLockWatch.h"
#include "ui/DialogCaptionButtons.h"
#include "ui/ErrorBox.h"
#include "ui/QtFileChooser.h"
#include "ui/QtMessages.h"
#include "ui/QtSoundPlayer.h"
#include "ui/QuitSignals.h"
#include "ui/SecretClipboard.h"
#include "ui/SingleInstance.h"
#include "ui/TfrmWelcome.h"
#include "ui/main/TfrmMain.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <csignal>
#include <cstdio>
#include <memory>

using namespace lw;

namespace {

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Prints the text of "--help" or "--version", or the error of a wrong
// command line; returns the exit code, or -1 when the program is to run.
int answer(const CommandLine& line)
{
    switch (line.action) {
    case CommandLine::Action::ShowText:
        std::fputs(qPrintable(line.text), stdout);
        return 0;
    case CommandLine::Action::Fail:
        std::fputs(qPrintable(line.text), stderr);
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    // Before the process holds anything worth keeping: no core file, no
    // debugger of the same user.
    QString hardeningProblem;
    try {
        HardenProcess();
    } catch (const Error& e) {
        hardeningProblem = e.message();
    }
    // A write past a file-size limit fails with "The disk is full" instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication::setApplicationName("Lockwell");
    QApplication::setApplicationVersion(LOCKWELL_VERSION);
    // "--help", "--version" and a wrong option are answered without a
    // display: the toolkit's own options (such as -platform) are passed over
    // here, and read again once it has taken them off the command line.
    if (ReadCommandLine(argumentsOf(argc, argv), ToolkitOptions::Present).action != CommandLine::Action::Run) {
        const QCoreApplication terminal(argc, argv); // names the program in the usage line
        return answer(ReadCommandLine(QCoreApplication::arguments(), ToolkitOptions::Present));
    }
    QApplication app(argc, argv);
    const CommandLine line = ReadCommandLine(QApplication::arguments());
    if (const int code = answer(line); code >= 0)
        return code;
    QApplication::setDesktopFileName("org.example.Lockwell");
    QApplication::setWindowIcon(QIcon(":/pictures/LOCKWELL.png"));
    // Every dialog from here on: a close box at most on its caption bar.
    const DialogCaptionButtons dialogCaptions;

    QtMessages messages;
    // One Lockwell per user: a later start hands its database to the running
    // one and ends. A runtime folder that cannot hold the guard is reported,
    // and the program runs without it.
    SingleInstance guard;
    QString guardProblem;
    try {
        if (!guard.tryBecomePrimary()) {
            if (!line.refusal.isEmpty())
                messages.ShowInfo(line.refusal);
            const bool delivered =
                line.database.isEmpty() ? guard.askPrimaryToShow() : guard.askPrimaryToOpen(line.database);
            if (delivered)
                return 0;
            messages.ShowInfo(QString("Lockwell is already running, but it does not answer at \"%1\". End the "
                                      "running Lockwell, then start it again.")
                                  .arg(QDir::toNativeSeparators(guard.serverName())));
            return 1;
        }
    } catch (const Error& e) {
        guardProblem = e.message() + "\n\nLockwell starts without that guard: a second start opens a second copy.";
    }

    showBusyCursorForStore();
    if (EngineFilesMissing()) {
        messages.ShowInfo("Lockwell cannot locate required database files!\r\nThese files are required to run "
                          "Lockwell. This is likley due to a recent installation of Microsoft Office, which has "
                          "removed these files.\r\nTo correct this, please re-install Lockwell. Your password files "
                          "are NOT affected by this.");
        return 1;
    }

    if (!hardeningProblem.isEmpty())
        messages.ShowInfo(hardeningProblem);
    if (!guardProblem.isEmpty())
        messages.ShowInfo(guardProblem);

    const QString folder = SettingsFolder();
    IniFile settings(SettingsFilePath(folder));
    // Before anything is written: what writes of a killed run left under
    // temporary names goes, and every write from now on is noted while it lasts.
    PendingWrites pendingWrites(settings);
    try {
        pendingWrites.RemoveLeftovers();
    } catch (const Error& e) {
        messages.ShowInfo(e.message());
    }
    pendingWrites.install();
    AliasStore alias(folder);
    SystemClock clock;
    AccessLog log(folder, alias, clock);
    QtFileChooser files;
    QtSoundPlayer sounds;
    SecretClipboard clipboard(settings, clock);
    // The session outlives the window that shows it.
    Session session({alias, log, settings, sounds, messages, clock});
    // The way back from the tray asks for the master password again.
    session.database().setKeepsCheckAfterClose(true);
    TfrmMain frmMain({folder, settings, alias, log, clock, messages, files, sounds, clipboard}, session);
    messages.setParent(&frmMain);
    // Queued: the window answers from its own loop, not inside the socket's.
    QObject::connect(
        &guard, &SingleInstance::showRequested, &frmMain, [&frmMain] { frmMain.answerAnotherStart({}); },
        Qt::QueuedConnection);
    QObject::connect(&guard, &SingleInstance::openRequested, &frmMain, &TfrmMain::answerAnotherStart,
                     Qt::QueuedConnection);
    // The signals that end a program run File > Exit without a question.
    std::unique_ptr<QuitSignals> quitSignals;
    try {
        quitSignals = std::make_unique<QuitSignals>();
        QObject::connect(quitSignals.get(), &QuitSignals::quitRequested, &frmMain,
                         [&frmMain] { frmMain.QuitQuietly(); });
    } catch (const Error& e) {
        messages.ShowInfo(e.message());
    }
    DesktopLockWatch desktopLock(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
    frmMain.followDesktopLock(desktopLock);
    // A hidden window's close does not end the event loop by itself.
    bool ended = false;
    QObject::connect(
        &frmMain, &TfrmMain::closed, &app,
        [&ended] {
            ended = true;
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
    frmMain.show();

    // A path the settings cannot keep is reported; start-up goes on without it.
    if (!line.refusal.isEmpty())
        messages.ShowInfo(line.refusal);
    RunCommand(&frmMain, messages, [&session, &line] {
        session.DM().DMCreate({QApplication::arguments().value(0), line.database});
    });
    if (alias.IsDatabaseConfigured())
        frmMain.ShowUnlockDialog();
    else if (const QString refusal = alias.PathRefusal(); !refusal.isEmpty())
        messages.ShowInfo(refusal);
    else
        TfrmWelcome::Execute(&frmMain, [&frmMain, &messages] {
            RunCommand(&frmMain, messages, [&frmMain] { frmMain.mnuFileNewClick(); });
        });
    return ended ? 0 : QApplication::exec();
}
