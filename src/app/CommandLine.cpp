#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace lw {
namespace {

// The options that Qt's application classes take off the command line, with
// one or two leading dashes.
const QStringList kToolkitOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry", "qwindowtitle",
    "title",    "qwindowicon",        "icon",          "display", "session",         "style",    "stylesheet"};
const QStringList kToolkitFlags = {"reverse", "testability", "widgetcount", "nograb", "dograb", "sync"};

QString optionName(const QString& argument)
{
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    return name.left(name.indexOf(QLatin1Char('=')));
}

QStringList withoutToolkitOptions(const QStringList& arguments)
{
    QStringList kept{arguments.value(0)};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--")) {
            kept << arguments.mid(i);
            break;
        }
        if (!a.startsWith(QLatin1Char('-'))) {
            kept << a;
            continue;
        }
        const QString name = optionName(a);
        if (kToolkitOptionsWithValue.contains(name)) {
            if (!a.contains(QLatin1Char('=')))
                ++i; // its value
        } else if (!kToolkitFlags.contains(name) && name != QLatin1String("qmljsdebugger")) {
            kept << a;
        }
    }
    return kept;
}

// The options first, then "--" and the other arguments in their order: an
// existing file whose name begins with "-" counts as a path unless it is the
// name of one of our own options.
QStringList withPathsLast(const QStringList& arguments, const QStringList& ownOptions)
{
    QStringList options{arguments.value(0)}, paths;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--")) {
            paths << arguments.mid(i + 1);
            break;
        }
        const bool option = a.startsWith(QLatin1Char('-')) && a.size() > 1 &&
                            (ownOptions.contains(optionName(a)) || !QFileInfo(a).isFile());
        (option ? options : paths) << a;
    }
    return options << QStringLiteral("--") << paths;
}

// The settings keep one path a line, so a path with a line break cannot
// become the current database. The box shows the path on one line, each
// break written as \n or \r.
QString lineBreakRefusal(QString path)
{
    path.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return "The database path given on the command line holds a line break, which a database path cannot hold, "
           "so Lockwell starts without it:\n\n" +
           path;
}

} // namespace

CommandLine ReadCommandLine(const QStringList& arguments, ToolkitOptions toolkit)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Lockwell keeps your accounts and passwords in encrypted password databases.");
    const QCommandLineOption help({"h", "help"}, "Displays this help.");
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument("database",
                                 "The password database (.pdb) to unlock. It becomes the current database; "
                                 "without it Lockwell unlocks the database used last.",
                                 "[database]");

    const QStringList given = toolkit == ToolkitOptions::Present ? withoutToolkitOptions(arguments) : arguments;
    const bool parsed = parser.parse(withPathsLast(given, help.names() + version.names()));
    CommandLine line;
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::ShowText;
        line.text = parser.helpText();
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Action::ShowText;
        line.text = QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion() + '\n';
    } else if (!parsed) {
        line.action = CommandLine::Action::Fail;
        line.text = parser.errorText() + "\nTry \"" + QCoreApplication::applicationName().toLower() + " --help\".\n";
    } else if (const QString database = parser.positionalArguments().value(0);
               database.contains(QLatin1Char('\n')) || database.contains(QLatin1Char('\r'))) {
        line.refusal = lineBreakRefusal(database);
    } else {
        line.database = database;
    }
    return line;
}

} // namespace lw
