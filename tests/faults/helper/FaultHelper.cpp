// Runs the program's own file work on a database in a folder, so that a test
// can kill it at any point, limit the size of the files it may write, or take
// away its rights:
//
//   lw_fault_helper <folder> <password> cycle        unlock, compaction, close,
//                                                    backup, settings writes
//   lw_fault_helper <folder> <password> unlock <n>   n unlocks and closes
//   lw_fault_helper <folder> <password> backup       the backup at exit alone
//   lw_fault_helper <folder> <password> settings <n> n settings writes
//   lw_fault_helper <folder> <password> close-full <bytes>
//                                                    an unlock, then a close
//                                                    that may write no file
//                                                    past <bytes>
//   lw_fault_helper <folder> <password> close-readonly
//                                                    an unlock, then a close
//                                                    in the folder made
//                                                    read-only
//   lw_fault_helper <folder> <password> export       unlock, every account to
//                                                    "out/Family.csv"
//   lw_fault_helper <folder> <password> pdf <n>      a report of n accounts
//                                                    saved as "out/Passwords.pdf"
//   lw_fault_helper <folder> <password> trim         the access log loses its
//                                                    ten oldest lines
//
// Options, anywhere after the password:
//   --die-past=<bytes>      the helper dies (SIGKILL) at the first write past
//                           this many bytes of a file, in the steps that write
//                           a file (backup, settings, export, pdf, trim)
//   --named-temporaries     files are written as on a file system without
//                           files that have no name
//
// The folder holds the database "Family.pdb", "alias.ini", "lw.ini" and
// "Log.txt". Like the program, the helper first removes what writes of a
// killed run left and notes its writes under temporary names in "lw.ini".
// Each step is announced on standard output ("PHASE unlock") before it starts,
// each message box is printed ("MESSAGE <text>"). Exit status: 0 done, 2 an
// unlock was refused, 3 an error was thrown.
#include "base/AtomicFile.h"
#include "base/Error.h"
#include "exchange/CsvExport.h"
#include "report/ReportTemplates.h"
#include "settings/IniFile.h"
#include "settings/PendingWrites.h"
#include "store/AccessLog.h"
#include "store/AliasStore.h"
#include "store/AutomaticBackup.h"
#include "store/Connection.h"
#include "store/DatabaseFileCipher.h"
#include "store/DatabaseSession.h"
#include "store/SessionRecords.h"
#include "store/SessionView.h"
#include "store/TCryptFile.h"
#include "support/FakeClock.h"
#include "support/FakeSounds.h"
#include "support/KeyDerivation.h"
#include "support/ReportTestRows.h"
#include "ui/dialogs/ReportPdf.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lw;

namespace {

void say(const char* kind, const QString& text)
{
    QString oneLine = text;
    oneLine.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
    std::printf("%s %s\n", kind, oneLine.toLocal8Bit().constData());
    std::fflush(stdout);
}

class PrintedMessages : public Messages {
public:
    void ShowInfo(const QString& text) override { say("MESSAGE", text); }
    void ShowPlain(const QString& text) override { say("MESSAGE", text); }
    bool Confirm(const QString& text) override { return say("QUESTION", text), false; }
    bool AskYesNo(const QString& text) override { return say("QUESTION", text), false; }
    bool AskOkCancel(const QString& text) override { return say("QUESTION", text), false; }
    SaveAnswer AskSave(const QString& text) override { return say("QUESTION", text), SaveAnswer::No; }
    void ShowError(QObject*, const QString& text) override { say("ERROR", text); }
};

// The window's part: nothing but the announcement of the scramble, which
// follows the compaction inside the close.
class Hooks : public SessionView, public SessionRecords {
public:
    void ShowDatabaseClosed() override { say("PHASE", "close"); }
    void OpenQueries(Connection&) override { }
    void SavePendingEdits() override { }
    void CloseQueries() override { }
};

struct Program {
    explicit Program(const QString& folder)
        : alias(folder), log(folder, alias, clock, LogSeparators{}), settings(QDir(folder).filePath("lw.ini"))
    {
        cipher.setIntKey(kProgramIntKey);
    }
    PrintedMessages messages;
    test::FakeClock clock;
    test::FakeSounds sounds;
    Hooks hooks;
    AliasStore alias;
    AccessLog log;
    TCryptFile cipher{messages};
    IniFile settings;
    DatabaseSession session{{alias, log, cipher, settings, sounds, messages, clock}, hooks, hooks};
};

// The size past which a write kills the helper; none when negative.
qint64 gDiePast = -1;

void dieOfFileSize(int)
{
    ::kill(::getpid(), SIGKILL);
}

// From here to `endWriteLimit`, a write past the size given kills the helper
// at once, as a kill in the middle of that write would.
void startWriteLimit()
{
    if (gDiePast < 0)
        return;
    std::signal(SIGXFSZ, dieOfFileSize);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(gDiePast);
    setrlimit(RLIMIT_FSIZE, &limit);
}

void endWriteLimit()
{
    if (gDiePast < 0)
        return;
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
}

// Announces a step that writes a file, and runs it under the write limit.
template <typename Step> void writeStep(const char* name, Step step)
{
    say("PHASE", name);
    startWriteLimit();
    step();
    endWriteLimit();
}

void writeSettings(IniFile& settings, int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        settings.writeInt("SearchOptions", "index", i);
        settings.writeBool("Options", "Editing", i % 2 == 0);
        settings.writeString("PrintOptions", "title", QString("Report %1").arg(i));
    }
}

int run(QStringList args)
{
    for (const QString& arg : QStringList(args)) {
        if (arg.startsWith("--die-past="))
            gDiePast = arg.mid(11).toLongLong();
        else if (arg == "--named-temporaries")
            ForceNamedTemporaryFiles(true);
        else
            continue;
        args.removeOne(arg);
    }
    const QString folder = args.value(1);
    const QString password = args.value(2);
    const QString command = args.value(3);
    const int count = args.value(4).toInt();
    Program p(folder);
    PendingWrites pendingWrites(p.settings);
    pendingWrites.RemoveLeftovers();
    pendingWrites.install();
    if (p.alias.GetDatabasePath().isEmpty())
        p.alias.SetDatabasePath(QDir(folder).filePath("Family.pdb"));

    if (command == "cycle") {
        say("PHASE", "unlock");
        p.session.OpenDatabase(password);
        say("PHASE", "compaction");
        p.session.connection().exec("UPDATE Options SET DBMaintCount = 0;");
        p.session.CloseDatabase();
        say("PHASE", "backup");
        RunAutomaticBackup(p.settings, p.alias, p.messages, p.session.ClosedFile(), p.session.ClosedFileCheck());
        say("PHASE", "settings");
        writeSettings(p.settings, 40);
    } else if (command == "unlock") {
        for (int i = 0; i < count; ++i) {
            say("PHASE", "unlock");
            p.session.OpenDatabase(password);
            p.session.CloseDatabase();
        }
    } else if (command == "close-full" || command == "close-readonly") {
        say("PHASE", "unlock");
        p.session.OpenDatabase(password);
        if (command == "close-full") {
            const rlim_t bytes = rlim_t(count);
            rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_FSIZE, &limit);
        } else {
            ::chmod(QFile::encodeName(folder).constData(), 0555);
        }
        say("PHASE", "close");
        p.session.CloseDatabase();
    } else if (command == "backup") {
        writeStep("backup", [&] { RunAutomaticBackup(p.settings, p.alias, p.messages); });
    } else if (command == "settings") {
        writeStep("settings", [&] { writeSettings(p.settings, count); });
    } else if (command == "export") {
        say("PHASE", "unlock");
        p.session.OpenDatabase(password);
        QDir(folder).mkdir("out");
        writeStep("export",
                  [&] { ExportAccountsCsv(p.session.connection(), QDir(folder).filePath("out/Family.csv")); });
        p.session.CloseDatabase();
    } else if (command == "pdf") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int argc = 1;
        char name[] = "lw_fault_helper";
        char* argv[] = {name, nullptr};
        QGuiApplication app(argc, argv); // fonts for the pages
        const ReportLayout layout =
            LayOutReport(test::prepared(ppRptPasswords(), false), test::accountsIn("Bank", count));
        QDir(folder).mkdir("out");
        writeStep("pdf", [&] { SaveReportPdf(layout, QDir(folder).filePath("out/Passwords.pdf")); });
    } else if (command == "trim") {
        writeStep("trim", [&] { p.log.TrimAccessLog(10); });
    } else {
        say("ERROR", "unknown command " + command);
        return 3;
    }
    say("PHASE", "done");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGXFSZ, SIG_IGN); // a write past the size limit fails instead
    lw::test::SetKdfIterations(4000); // the fault suites' databases are written with it
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    try {
        return run(args);
    } catch (const SilentAbort&) {
        say("REFUSED", "");
        return 2;
    } catch (const std::exception& e) {
        say("ERROR", QString::fromStdString(e.what()));
        return 3;
    }
}
