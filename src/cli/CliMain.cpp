// lockwell-cli: the databases from the command line, under the same lock,
// access log, unlock and close sequence as the window.
#include "CliCommand.h"
#include "CliDatabase.h"
#include "CliExit.h"
#include "SecretInput.h"
#include "app/ProcessHardening.h"
#include "store/SecretWipe.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>
#include <cstdio>

using namespace lw;
using namespace lw::cli;

namespace {

const QString kProgram = QStringLiteral("lockwell-cli");

QString overview()
{
    QString text = QStringLiteral("Usage: %1 COMMAND [options] DATABASE [arguments]\n"
                                  "       %1 COMMAND --help\n\n"
                                  "Reads and changes Lockwell password databases. The master password is read from "
                                  "the terminal without echo, or as one line of standard input.\n\nCommands:\n")
                       .arg(kProgram);
    // Command names are padded to ten columns so the summaries line up.
    for (const Command& c : allCommands())
        text += QStringLiteral("  %1%2\n").arg(c.name.leftJustified(10), c.summary);
    text += QStringLiteral("\nOptions:\n  -h, --help     This help.\n  -v, --version  The version.\n\n"
                           "Exit codes: 0 success, 1 error, 2 wrong usage, 3 wrong master password, "
                           "4 database in use by another program.\n");
    return text;
}

void print(FILE* stream, const QString& text)
{
    // Writes UTF-8 whatever the locale; no newline is added.
    std::fputs(text.toUtf8().constData(), stream);
}

// Runs one command; returns the exit code.
int runCommand(const Command& command, QStringList arguments)
{
    // Each command gets a parser of its own, so only its options and positionals are accepted.
    QCommandLineParser parser;
    parser.setApplicationDescription(command.summary);
    const QCommandLineOption help(QStringList{"h", "help"}, QStringLiteral("This help."));
    parser.addOption(help);
    parser.addOptions(command.options);
    if (command.needsDatabase)
        parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The .pdb file."));
    // Syntax words only name positionals for the help, "[group]" included verbatim; the counts are
    // checked below.
    for (const QString& name : command.syntax.split(u' ', Qt::SkipEmptyParts))
        parser.addPositionalArgument(name, QString());
    // QCommandLineParser skips the first entry as the program name, so a placeholder goes first.
    arguments.prepend(kProgram + u' ' + command.name);
    if (!parser.parse(arguments)) {
        print(stderr, parser.errorText() + u'\n');
        return kUsage;
    }
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return kSuccess;
    }
    QStringList positional = parser.positionalArguments();
    const int first = command.needsDatabase ? 1 : 0;
    // E.g. ls needs the database and takes 0 to 1 arguments, so it accepts 1 or 2 positionals, the
    // database being the first.
    if (positional.size() < first + command.minArguments || positional.size() > first + command.maxArguments) {
        print(stderr, QStringLiteral("Usage: %1 %2 [options]%3 %4\n")
                          .arg(kProgram, command.name, command.needsDatabase ? QStringLiteral(" DATABASE") : QString(),
                               command.syntax));
        return kUsage;
    }

    QTextStream out(stdout);
    // The command sees only the arguments after the database.
    CommandCall call{parser, positional.mid(first), nullptr, out};
    if (!command.needsDatabase) {
        command.run(call);
        return kSuccess;
    }
    // The database is set up before the prompt, so a failing setup stops before any password is
    // asked.
    CliDatabase database(positional.first());
    {
        // The inner scope limits the password's lifetime; it is wiped on success and on every
        // exception before rethrowing.
        QString password =
            readSecret(QStringLiteral("Master password for %1: ").arg(QFileInfo(database.path()).fileName()));
        try {
            database.unlock(password);
        } catch (...) {
            WipeSecret(password);
            throw;
        }
        WipeSecret(password);
    }
    call.database = &database;
    command.run(call);
    // Output is flushed before the close sequence, so what the command printed is out even if
    // close throws.
    out.flush();
    // An explicit close lets its failure reach main's handlers; the destructor would only show it.
    database.close();
    return kSuccess;
}

} // namespace

namespace lw::cli {

const QList<Command>& allCommands()
{
    // Built once on first use; the concatenation order is the order of the help.
    static const QList<Command> commands =
        readCommands() + writeCommands() + exchangeCommands() + analyzeCommands() + generateCommands();
    return commands;
}

} // namespace lw::cli

int main(int argc, char** argv)
{
    try {
        // A hardening failure is reported but does not stop the program.
        HardenProcess();
    } catch (const Error& e) {
        print(stderr, e.message() + u'\n');
    }
    // With SIGXFSZ ignored, a write past the file size limit fails with EFBIG instead of killing
    // the process, and SystemReason words that case.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lockwell"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LOCKWELL_VERSION));

    // Drops the program name; the first remaining word is the command.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        print(stderr, overview());
        return kUsage;
    }
    const QString name = arguments.takeFirst();
    if (name == QLatin1String("-h") || name == QLatin1String("--help") || name == QLatin1String("help")) {
        print(stdout, overview());
        return kSuccess;
    }
    if (name == QLatin1String("-v") || name == QLatin1String("--version")) {
        print(stdout, QStringLiteral("%1 %2\n").arg(kProgram, QCoreApplication::applicationVersion()));
        return kSuccess;
    }
    // The name is matched exactly, case included; the first command with that name runs.
    for (const Command& command : allCommands()) {
        if (command.name != name)
            continue;
        try {
            return runCommand(command, arguments);
        } catch (const CliError& e) {
            if (!e.message().isEmpty())
                print(stderr, e.message() + u'\n');
            return e.code();
        } catch (const SilentAbort&) {
            return kFailure;
        } catch (const std::exception& e) {
            print(stderr, QString::fromStdString(e.what()) + u'\n');
            return kFailure;
        }
    }
    print(stderr, QStringLiteral("There is no command \"%1\".\n\n").arg(name) + overview());
    return kUsage;
}
