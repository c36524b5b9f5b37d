/*
 * Checks how ReadCommandLine turns an argument list into an action (run, show text or fail), a
 * database path, a text and a refusal. A parameterized suite walks a table of argument lists
 * through one test. Separate tests check the version and help texts, the refusal of a path with a
 * line break, names starting with "-" that are resolved against files in the current folder, and
 * the skipping of toolkit options when ToolkitOptions::Present is passed. Each test sets the
 * application name and version first, because the version text is built from them.
 */
#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lw;

namespace {

// One table row: the arguments as the program receives them, program name first, and the action
// and database path expected back.
struct LineCase {
    QStringList arguments;
    CommandLine::Action action;
    QString database;
};

// Lets gtest name a failing row by its arguments joined with spaces, instead of printing the
// struct as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.arguments.join(' ').toStdString();
}

class CommandLineTest : public ::testing::TestWithParam<LineCase> {
protected:
    // Runs once, before the first row of the table.
    static void SetUpTestSuite()
    {
        QCoreApplication::setApplicationName("Lockwell");
        QCoreApplication::setApplicationVersion("1.21");
    }
};

// The paths are compared as std::string so that a mismatch prints as readable text.
TEST_P(CommandLineTest, ReadsWhatTheArgumentsAskFor)
{
    const LineCase& c = GetParam();
    const CommandLine line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.database.toStdString(), c.database.toStdString());
}

using Action = CommandLine::Action;
// Notable rows: only the first path counts ("other.pdb" is ignored); an empty argument means no
// database; "--" turns "-dash.pdb" into a path; a CR or LF anywhere in the path drops it while the
// action stays Run; a help or version option wins over a path or an unknown option before it,
// while an unknown option alone fails.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(LineCase{{"lockwell"}, Action::Run, ""}, LineCase{{"lockwell", ""}, Action::Run, ""},
                      LineCase{{"lockwell", "/data/family.pdb"}, Action::Run, "/data/family.pdb"},
                      LineCase{{"lockwell", "my passwords.pdb", "other.pdb"}, Action::Run, "my passwords.pdb"},
                      LineCase{{"lockwell", "--", "-dash.pdb"}, Action::Run, "-dash.pdb"},
                      LineCase{{"lockwell", "/dir/Fam\nily.pdb"}, Action::Run, ""},
                      LineCase{{"lockwell", "/dir/Fam\rily.pdb"}, Action::Run, ""},
                      LineCase{{"lockwell", "Family.pdb\n"}, Action::Run, ""},
                      LineCase{{"lockwell", "--help"}, Action::ShowText, ""},
                      LineCase{{"lockwell", "-h"}, Action::ShowText, ""},
                      LineCase{{"lockwell", "--version"}, Action::ShowText, ""},
                      LineCase{{"lockwell", "-v"}, Action::ShowText, ""},
                      LineCase{{"lockwell", "family.pdb", "--help"}, Action::ShowText, ""},
                      LineCase{{"lockwell", "--bogus"}, Action::Fail, ""},
                      LineCase{{"lockwell", "--bogus", "--version"}, Action::ShowText, ""}));

// The version text is the application name and version on one line. The help text must mention the
// optional database argument, both options and what the program is for. The failure text names the
// unknown option.
TEST(CommandLineText, VersionNamesTheProgramAndHelpNamesTheDatabaseArgument)
{
    QCoreApplication::setApplicationName("Lockwell");
    QCoreApplication::setApplicationVersion("1.21");
    EXPECT_EQ(ReadCommandLine({"lockwell", "--version"}).text.toStdString(), "Lockwell 1.21\n");
    const QString help = ReadCommandLine({"lockwell", "--help"}).text;
    for (const char* part : {"[database]", "--help", "--version", "password database"})
        EXPECT_TRUE(help.contains(QLatin1String(part))) << part << " not in:\n" << help.toStdString();
    EXPECT_TRUE(ReadCommandLine({"lockwell", "--bogus"}).text.contains("bogus"));
}

// A database path with a line break cannot be kept as the current database:
// the program runs as if none had been given and says why in a box that
// shows the path with its line break written out.
TEST(CommandLineLineBreak, APathWithALineBreakIsRefusedWithItsReason)
{
    QCoreApplication::setApplicationName("Lockwell");
    QCoreApplication::setApplicationVersion("1.21");
    // Besides dropping the path, the result carries a refusal that gives the reason and the path
    // with its newline written as a backslash and "n".
    const CommandLine refused = ReadCommandLine({"lockwell", "/dir/Fam\nily.pdb"});
    EXPECT_EQ(refused.action, CommandLine::Action::Run);
    EXPECT_TRUE(refused.database.isEmpty());
    EXPECT_TRUE(refused.refusal.contains("line break")) << refused.refusal.toStdString();
    EXPECT_TRUE(refused.refusal.contains("/dir/Fam\\nily.pdb")) << refused.refusal.toStdString();
    // A clean path, and no path at all, both leave the refusal empty.
    EXPECT_TRUE(ReadCommandLine({"lockwell", "/dir/Family.pdb"}).refusal.isEmpty());
    EXPECT_TRUE(ReadCommandLine({"lockwell"}).refusal.isEmpty());
}

// A database whose name begins with "-": after "--", or as the name of a file
// that exists; an option of that name that no file has is still wrong.
TEST(CommandLineDashes, AnExistingFileWhoseNameBeginsWithADashIsTheDatabase)
{
    QCoreApplication::setApplicationName("Lockwell");
    QCoreApplication::setApplicationVersion("1.21");
    // The file is made in a fresh folder that is made current, because ReadCommandLine looks the
    // relative name up there.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // Created empty, since only its existence matters to the lookup.
    QFile file("-work.pdb");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // All three reads happen while the temporary folder is current. "--other.pdb" has no file, so
    // it stays an unknown option, and "--help" still wins over an existing dash file.
    const CommandLine named = ReadCommandLine({"lockwell", "-work.pdb"});
    const CommandLine missing = ReadCommandLine({"lockwell", "--other.pdb"});
    const CommandLine help = ReadCommandLine({"lockwell", "-work.pdb", "--help"});
    // Restored before the checks, and before dir removes its folder at the end of the scope.
    QDir::setCurrent(before);
    EXPECT_EQ(named.action, CommandLine::Action::Run);
    EXPECT_EQ(named.database.toStdString(), "-work.pdb");
    EXPECT_EQ(missing.action, CommandLine::Action::Fail);
    EXPECT_EQ(help.action, CommandLine::Action::ShowText);
}

// Before the toolkit has started, its own options (with their values) are
// passed over, so that a wrong option is known without a display.
TEST(CommandLineToolkit, TheToolkitsOptionsArePassedOverUntilItTakesThem)
{
    QCoreApplication::setApplicationName("Lockwell");
    QCoreApplication::setApplicationVersion("1.21");
    struct Case {
        QStringList arguments;
        CommandLine::Action action;
        QString database;
    };
    using A = CommandLine::Action;
    for (const Case& c :
         {Case{{"lockwell", "-platform", "offscreen", "x.pdb"}, A::Run, "x.pdb"},
          Case{{"lockwell", "--platform", "xcb", "-style=fusion", "-reverse", "x.pdb"}, A::Run, "x.pdb"},
          Case{{"lockwell", "-style", "fusion", "--bogus"}, A::Fail, ""}, Case{{"lockwell", "--bogus"}, A::Fail, ""},
          Case{{"lockwell", "-platform", "offscreen", "--version"}, A::ShowText, ""}}) {
        // With ToolkitOptions::Present, "-platform" and "-style" take the next argument as their
        // value, and "--platform", "-style=fusion" and "-reverse" are skipped. The path after them
        // is still found, an unknown option after them still fails, and "--version" still shows
        // text.
        const CommandLine line = ReadCommandLine(c.arguments, ToolkitOptions::Present);
        EXPECT_EQ(line.action, c.action) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.database.toStdString(), c.database.toStdString()) << c.arguments.join(' ').toStdString();
    }
    // With the default, "-platform" counts as unknown, because the toolkit is taken to have
    // removed its own options already.
    EXPECT_EQ(ReadCommandLine({"lockwell", "-platform", "offscreen"}).action, CommandLine::Action::Fail)
        << "once the toolkit has started, what it left is ours";
}

} // namespace
