#pragma once

#include <QString>
#include <QStringList>

namespace lw {

// What Lockwell's command line asks for: "--help" and "--version" are
// answered with a text and no window; otherwise the program runs, with the
// database path given as the first argument (empty when none was given).
// A path that begins with "-" follows "--", or names a file that exists.
struct CommandLine {
    enum class Action { Run, ShowText, Fail };
    Action action = Action::Run;
    QString database;
    // The help or version text for ShowText, the error for Fail.
    QString text;
    // Why the database path given cannot be used, for a message box; the
    // program then runs without one (`database` is empty).
    QString refusal;
};

// Whether the arguments still hold the toolkit's own options (-platform,
// -style, ...), which it takes off the command line when it starts.
enum class ToolkitOptions { Removed, Present };

// Reads the arguments, the program's own name first. The application name
// and version must be set before. With the toolkit's options present they
// are passed over, their values with them, so that a wrong command line is
// known before the toolkit needs a display.
CommandLine ReadCommandLine(const QStringList& arguments, ToolkitOptions toolkit = ToolkitOptions::Removed);

} // namespace lw
