#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QTextStream>
#include <functional>

namespace lw::cli {

class CliDatabase;

// What a command runs with: its parsed options, the arguments after the
// database, the unlocked database (none for a command that needs none) and
// standard output.
struct CommandCall {
    const QCommandLineParser& options;
    QStringList arguments;
    CliDatabase* database = nullptr;
    QTextStream& out;
    bool json() const { return options.isSet(QStringLiteral("json")); }
};

// One command of lockwell-cli.
struct Command {
    QString name;
    QString summary;
    // The arguments after the database, as the help shows them.
    QString syntax;
    int minArguments = 0;
    int maxArguments = 0;
    bool needsDatabase = true;
    bool takesJson = false;
    QList<QCommandLineOption> options;
    std::function<void(CommandCall&)> run;
};

// Every command, in the order the help lists them.
const QList<Command>& allCommands();

// The groups of commands, each in a file of its own.
QList<Command> readCommands();
QList<Command> writeCommands();
QList<Command> generateCommands();
QList<Command> analyzeCommands();
QList<Command> exchangeCommands();

} // namespace lw::cli
