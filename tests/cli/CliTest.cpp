// lockwell-cli run as a user runs it: the real program in a folder of its
// own (so its settings and access log are the test's), on databases the
// window's code made and scrambled; afterwards the window's code opens them.
#include "records/Session.h"
#include "settings/IniFile.h"
#include "store/AccessLog.h"
#include "store/AliasStore.h"
#include "store/Connection.h"
#include "store/DatabaseFileCipher.h"
#include "store/FileLock.h"
#include "store/Schema.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/FakeSounds.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtEndian>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lw;

namespace {

// What one run of the program returned; code is -1 when the process did not exit normally.
struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

class Cli : public ::testing::Test {
protected:
    // Each test gets its own copy of the program in dir and a fresh scrambled database. Its rows
    // go to group IDs 1 and 3, which the expected outputs show as "Email Accounts" and "Misc
    // Accounts".
    void SetUp() override
    {
        // LW_CLI is the built program's path, given when the tests are compiled.
        ASSERT_TRUE(QFile::copy(QStringLiteral(LW_CLI), dir.file("lockwell-cli")));
        path = dir.file("Family.pdb");
        // With true, the database gets the four groups that the listing expects; with false, as in
        // the empty and import tests, it has none.
        CreatePasswordDatabase(path, "secret1", true);
        {
            auto db = Connection::open(path, "secret1");
            // The rows cover a two-line note, two accounts with the same description for the
            // ambiguity test, NULL fields, and non-ASCII and double-quote characters.
            db->exec("INSERT INTO Passwords (GroupID, Description, ID, Password, URL, Notes) VALUES "
                     "(1, 'mail', 'alice', 'pw-mail', 'https://mail.example', 'two\nlines'), "
                     "(1, 'bank', 'bob', 'pw-bank-1', NULL, NULL), "
                     "(1, 'bank', 'carol', 'pw-bank-2', NULL, NULL), "
                     "(3, 'Straße \"7\"', 'ü', 'pw-ü', NULL, NULL);");
        }
        scramble();
    }

    void scramble()
    {
        TCryptFile cipher(messages);
        cipher.setIntKey(kProgramIntKey);
        EncryptDatabaseFile(cipher, "secret1", path);
    }

    // The master password goes in on stdin, followed by any further lines such as a new password.
    // Closing the write channel lets the program see the end of its input, which the "input ended"
    // case relies on.
    CliRun cli(const QStringList& arguments, const QByteArray& input = "secret1\n")
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(dir.file("lockwell-cli"), arguments);
        p.write(input);
        p.closeWriteChannel();
        // Waits up to a minute. After a timeout or a crash, exitStatus is not NormalExit and the
        // code becomes -1.
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // Reads the file's first four bytes as a little-endian number and compares it with the value
    // computed from the four characters "secr" and kProgramIntKey. The plain header gives a
    // different value, so this tells the scrambled form apart.
    bool isScrambled() const
    {
        const quint32 header = qFromLittleEndian<quint32>(dir.read("Family.pdb").constData());
        return header == qFromLittleEndian<quint32>("secr") + quint32(kProgramIntKey);
    }

    // The access log ends its lines with CRLF; the empty piece after the last break is dropped.
    QStringList logLines() const { return QString::fromLatin1(dir.read("Log.txt")).split("\r\n", Qt::SkipEmptyParts); }

    // The accounts as "Group/Description ID", read through the window's own unlock.
    QStringList accountsSeenByTheWindow()
    {
        test::TempDir other;
        test::FakeClock clock;
        test::FakeSounds sounds;
        IniFile settings(other.file("lw.ini"));
        AliasStore alias(other.path());
        alias.SetDatabasePath(path);
        AccessLog log(other.path(), alias, clock, LogSeparators{});
        lw::Session session({alias, log, settings, sounds, messages, clock});
        session.database().OpenDatabase("secret1");
        Statement q = session.database().connection().prepare(
            "SELECT Groups.Name || '/' || Description || ' ' || IFNULL(Passwords.ID, '') FROM Passwords JOIN Groups "
            "ON Groups.GroupID = Passwords.GroupID ORDER BY 1;");
        QStringList out;
        while (q.step())
            out << q.value(0).toString();
        q.reset();
        session.database().CloseDatabase();
        return out;
    }

    test::TempDir dir;
    test::FakeMessages messages;
    QString path;
};

TEST_F(Cli, ListsGroupsAndAccountsAndLeavesTheFileScrambledWithOneLogLine)
{
    // With only a path, ls lists the groups. With a group name it lists that group's descriptions
    // in sorted order. With --json it gives one object per group, carrying its account count.
    const CliRun groups = cli({"ls", path});
    EXPECT_EQ(groups.code, 0) << qPrintable(groups.err);
    EXPECT_EQ(groups.out, "Email Accounts\nMisc Accounts\nWeb Discussion Boards\nWeb Subscriptions\n");
    const CliRun accounts = cli({"ls", path, "Email Accounts"});
    EXPECT_EQ(accounts.out, "bank\nbank\nmail\n");
    const CliRun json = cli({"ls", "--json", path});
    const QJsonArray list = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].toObject()["group"].toString(), "Email Accounts");
    EXPECT_EQ(list[0].toObject()["accounts"].toInt(), 3);

    // After three runs, the file is still scrambled, the log holds three lines (one per run)
    // ending in success, and no journal is left beside the database.
    EXPECT_TRUE(isScrambled());
    ASSERT_EQ(logLines().size(), 3);
    EXPECT_TRUE(logLines().last().endsWith("... Family ... success")) << qPrintable(logLines().last());
    EXPECT_FALSE(dir.exists("Family.pdb-journal"));
}

TEST_F(Cli, ShowsTheOnePasswordOnlyWhenAsked)
{
    // The password stays out of the plain and JSON output unless --show-password or --field
    // password asks for it.
    const CliRun plain = cli({"show", path, "Email Accounts/mail"});
    EXPECT_EQ(plain.code, 0) << qPrintable(plain.err);
    EXPECT_TRUE(plain.out.contains("Id: alice\n"));
    EXPECT_TRUE(plain.out.contains("Url: https://mail.example\n"));
    EXPECT_FALSE(plain.out.contains("pw-mail"));
    EXPECT_TRUE(cli({"show", "--show-password", path, "Email Accounts/mail"}).out.contains("Password: pw-mail\n"));
    EXPECT_EQ(cli({"show", "--field", "password", path, "Email Accounts/mail"}).out, "pw-mail\n");
    const QJsonObject json =
        QJsonDocument::fromJson(cli({"show", "--json", path, "Email Accounts/mail"}).out.toUtf8()).object();
    EXPECT_EQ(json["notes"].toString(), "two\nlines");
    EXPECT_FALSE(json.contains("password"));
    // Non-ASCII characters and double quotes survive the trip through the arguments and the UTF-8
    // output.
    EXPECT_EQ(cli({"show", "--field", "id", path, "Misc Accounts/Straße \"7\""}).out, "ü\n");
}

TEST_F(Cli, AnAmbiguousNameListsTheCandidatesAndANumberPicksOne)
{
    // Two accounts with the same description give code 1 and list each candidate with a #n suffix
    // and its ID. That suffix then picks one of them.
    const CliRun both = cli({"show", path, "Email Accounts/bank"});
    EXPECT_EQ(both.code, 1);
    EXPECT_TRUE(both.err.contains("#1  Email Accounts/bank#1  (ID bob)")) << qPrintable(both.err);
    EXPECT_TRUE(both.err.contains("#2  Email Accounts/bank#2  (ID carol)"));
    EXPECT_EQ(cli({"show", "--field", "id", path, "Email Accounts/bank#2"}).out, "carol\n");
    const CliRun none = cli({"show", path, "Email Accounts/nothing"});
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.err, "There is no account \"nothing\" in \"Email Accounts\".\n");
}

TEST_F(Cli, ChangesGoThroughTheWindowsRulesAndTheWindowSeesThem)
{
    struct Step {
        QStringList arguments;
        int code;
        const char* err;
    };
    // The group name takes everything after the path, slash included, so the add step puts
    // "router" into the group "O'Neil-Smith/Home". "misc accounts" clashes with "Misc Accounts"
    // despite the case. A blank description is refused.
    const Step steps[] = {
        {{"mkgroup", path, "O'Neil-Smith/Home"}, 0, ""},
        {{"mkgroup", path, "misc accounts"}, 1, "Sorry, there is already a group with that name.\n"},
        {{"add", "--id", "dave", "--expires", "2027-01-31", path, "O'Neil-Smith/Home/router"}, 0, ""},
        {{"add", path, "O'Neil-Smith/Home/  "}, 1, "Please enter a description!\n"},
        {{"edit", "--description", "modem", "--url", "http://192.168.1.1", path, "O'Neil-Smith/Home/router"}, 0, ""},
        {{"mv", path, "Email Accounts/mail", "Misc Accounts"}, 0, ""},
        {{"rm", path, "Email Accounts/bank#1"}, 0, ""},
        {{"rmgroup", path, "Web Subscriptions"}, 0, ""},
    };
    // Every step runs the program once and must leave the file scrambled. The final state is read
    // through the window's unlock: bob's "bank" is removed, "mail" is moved, "router" is renamed
    // "modem" and "Web Subscriptions" is gone.
    for (const Step& s : steps) {
        const CliRun r = cli(s.arguments);
        EXPECT_EQ(r.code, s.code) << qPrintable(s.arguments.join(' ')) << "\n" << qPrintable(r.err);
        EXPECT_EQ(r.err, s.err) << qPrintable(s.arguments.join(' '));
        EXPECT_TRUE(isScrambled()) << qPrintable(s.arguments.join(' '));
    }
    EXPECT_EQ(accountsSeenByTheWindow(), (QStringList{"Email Accounts/bank carol", "Misc Accounts/Straße \"7\" ü",
                                                      "Misc Accounts/mail alice", "O'Neil-Smith/Home/modem dave"}));
    EXPECT_EQ(cli({"show", "--field", "expires", path, "O'Neil-Smith/Home/modem"}).out, "2027-01-31\n");
}

TEST_F(Cli, APasswordComesFromTheNextLineOrTheGenerator)
{
    // --password-prompt reads the new password from the line after the master password, inner
    // space kept. --generate 24 sets a 24-character one.
    EXPECT_EQ(cli({"edit", "--password-prompt", path, "Email Accounts/mail"}, "secret1\nnew pass\n").code, 0);
    EXPECT_EQ(cli({"show", "--field", "password", path, "Email Accounts/mail"}).out, "new pass\n");
    EXPECT_EQ(cli({"edit", "--generate", "24", path, "Email Accounts/mail"}).code, 0);
    EXPECT_EQ(cli({"show", "--field", "password", path, "Email Accounts/mail"}).out.trimmed().size(), 24);
}

TEST_F(Cli, SearchFindsAsTheFindDialogDoes)
{
    // By default search matches descriptions, and --where id matches IDs. An unknown field is a
    // usage error with code 2.
    EXPECT_EQ(cli({"search", path, "bank"}).out, "Email Accounts/bank\nEmail Accounts/bank\n");
    EXPECT_EQ(cli({"search", "--where", "id", path, "ali"}).out, "Email Accounts/mail\n");
    EXPECT_EQ(cli({"search", "--where", "nowhere", path, "x"}).code, 2);
}

TEST_F(Cli, RefusalsHaveTheirOwnExitCodes)
{
    // A wrong master password gives code 3, is logged as failed, and leaves the file scrambled.
    const CliRun wrong = cli({"ls", path}, "nope-secret\n");
    EXPECT_EQ(wrong.code, 3);
    EXPECT_EQ(wrong.err, "The master password is wrong.\n");
    EXPECT_TRUE(logLines().last().endsWith("... Family ... failed"));
    EXPECT_TRUE(isScrambled());

    const CliRun ended = cli({"ls", path}, "");
    EXPECT_EQ(ended.code, 1);
    EXPECT_EQ(ended.err, "No password was given: the input ended.\n");

    // A missing account argument and an unknown command are usage errors (2); a missing file gives
    // 1.
    EXPECT_EQ(cli({"show", path}).code, 2);
    EXPECT_EQ(cli({"frobnicate", path}).code, 2);
    EXPECT_EQ(cli({"ls", dir.file("missing.pdb")}).code, 1);

    // The lock is held by the test process until the test ends, so the program finds the file busy
    // and exits with 4.
    FileLock held;
    held.acquire(path);
    const CliRun busy = cli({"ls", path});
    EXPECT_EQ(busy.code, 4);
    EXPECT_TRUE(busy.err.contains("in use by another program")) << qPrintable(busy.err);
}

TEST_F(Cli, GeneratesWithoutADatabase)
{
    // generate needs neither a database nor a master password, so the input is empty. Turning off
    // both letters and numbers is a usage error.
    const CliRun hard = cli({"generate", "--length", "16", "--special"}, "");
    EXPECT_EQ(hard.code, 0);
    EXPECT_EQ(hard.out.trimmed().size(), 16);
    const CliRun easy = cli({"generate", "--easy", "--type", "word"}, "");
    EXPECT_EQ(easy.code, 0);
    EXPECT_FALSE(easy.out.trimmed().isEmpty());
    EXPECT_EQ(cli({"generate", "--no-letters", "--no-numbers"}, "").code, 2);
}

TEST_F(Cli, AnEmptyDatabaseListsNothing)
{
    // Replaces the fixture's database with one that has no groups.
    QFile::remove(path);
    CreatePasswordDatabase(path, "secret1", false);
    scramble();
    const CliRun r = cli({"ls", path});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(cli({"info", path}).out.contains("Accounts: 0\n"));
}

TEST_F(Cli, AnalyzeListsWhatTheHealthCheckFindsWithABreachFileToo)
{
    // The breach file is made of uppercase SHA-1 hex hashes of passwords, a colon and a count, one
    // per line, sorted and CRLF-ended. One line is the hash of mail's password.
    const QByteArray hash = QCryptographicHash::hash("pw-mail", QCryptographicHash::Sha1).toHex().toUpper();
    QByteArrayList lines{"0000000000000000000000000000000000000001:3", hash + ":3861",
                         "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF:1"};
    std::sort(lines.begin(), lines.end());
    dir.write("pwned.txt", lines.join("\r\n") + "\r\n");

    const CliRun plain = cli({"analyze", path});
    EXPECT_EQ(plain.code, 0) << qPrintable(plain.err);
    EXPECT_TRUE(plain.out.endsWith("4 accounts checked, 4 need attention; breach file not chosen\n"))
        << qPrintable(plain.out);
    const CliRun checked = cli({"analyze", "--json", "--breach-file", dir.file("pwned.txt"), path});
    const QJsonObject result = QJsonDocument::fromJson(checked.out.toUtf8()).object();
    // The first entry in the JSON list is mail, and its reason gives the count with a thousands
    // separator.
    const QJsonObject worst = result["accounts"].toArray().first().toObject();
    EXPECT_EQ(worst["description"].toString(), "mail");
    EXPECT_EQ(worst["reasons"].toArray().first().toString(), "breached 3,861 times");
    // Neither the password nor its hash may appear in the output.
    EXPECT_FALSE(checked.out.contains("pw-mail"));
    EXPECT_FALSE(checked.out.contains(QString::fromLatin1(hash)));

    dir.write("foreign.txt", "not a breach file\n");
    // A file that is not a breach file gives a warning on stderr, but the check still runs without
    // it and exits with 0.
    const CliRun foreign = cli({"analyze", "--breach-file", dir.file("foreign.txt"), path});
    EXPECT_EQ(foreign.code, 0);
    EXPECT_TRUE(foreign.err.startsWith("The breach file cannot be read: ")) << qPrintable(foreign.err);
    EXPECT_TRUE(foreign.out.contains("4 need attention"));
}

TEST_F(Cli, AnExportImportsIntoAnotherDatabaseWithEveryAccount)
{
    const CliRun exported = cli({"export", path, dir.file("out.csv")});
    EXPECT_EQ(exported.code, 0) << qPrintable(exported.err);
    EXPECT_TRUE(exported.err.startsWith("4 accounts written to")) << qPrintable(exported.err);

    // cli and accountsSeenByTheWindow both use path, so it is pointed at Other.pdb, which has no
    // groups and is never scrambled. It is restored at the end.
    const QString family = path;
    path = dir.file("Other.pdb");
    CreatePasswordDatabase(path, "secret1", false);
    // A dry run changes nothing: ls still prints no groups.
    const CliRun dry = cli({"import", "--dry-run", path, dir.file("out.csv")});
    EXPECT_EQ(dry.code, 0) << qPrintable(dry.err);
    EXPECT_EQ(cli({"ls", path}).out, "");
    const CliRun imported = cli({"import", path, dir.file("out.csv")});
    EXPECT_EQ(imported.code, 0) << qPrintable(imported.err);
    EXPECT_EQ(accountsSeenByTheWindow(), (QStringList{"Email Accounts/bank bob", "Email Accounts/bank carol",
                                                      "Email Accounts/mail alice", "Misc Accounts/Straße \"7\" ü"}));
    EXPECT_EQ(cli({"show", "--field", "password", path, "Misc Accounts/Straße \"7\""}).out, "pw-ü\n");
    path = family;
}

} // namespace

namespace {

// The user and group ID the program runs under when the test itself is root.
constexpr uid_t kNobody = 65534;

// A database in a folder its user may read but not write: the command is
// refused with the reason, and the folder is left exactly as it was. (Root
// writes anywhere: the program then runs as an ordinary user, as a copy in a
// folder that user may enter, its settings in a folder of that user's.)
TEST_F(Cli, ADatabaseInAReadOnlyFolderIsRefusedAndLeftAsItWas)
{
    test::TempDir base;
    const bool root = ::geteuid() == 0;
    // Only under root are the files given to kNobody; otherwise they already belong to the user
    // who runs the program.
    const auto own = [&](const QString& file) {
        if (root) {
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), kNobody, kNobody), 0);
        }
    };
    ::chmod(QFile::encodeName(base.path()).constData(), 0755);
    ASSERT_TRUE(QDir(base.path()).mkpath("bin"));
    ASSERT_TRUE(QDir(base.path()).mkpath("config"));
    ASSERT_TRUE(QDir(base.path()).mkpath("ro"));
    // The settings folder must stay writable for the program's user.
    own(base.file("config"));
    const QString program = base.file("bin/lockwell-cli");
    // The program is copied under base, which is 0755, so that an unprivileged user can reach it
    // and run it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LW_CLI), program));
    ::chmod(QFile::encodeName(program).constData(), 0755);
    const QString database = base.file("ro/Family.pdb");
    ASSERT_TRUE(QFile::copy(path, database));
    own(database);
    own(base.file("ro"));
    ::chmod(QFile::encodeName(base.file("ro")).constData(), 0555);
    // Kept to compare the file's bytes after each command.
    const QByteArray before = base.read("ro/Family.pdb");

    for (const QStringList& command :
         {QStringList{"ls", database}, QStringList{"show", database, "Email Accounts/mail"}}) {
        QProcess p;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables point at config, so any per-user files the program keeps under them go
        // there instead of the real home.
        environment.insert("XDG_CONFIG_HOME", base.file("config"));
        environment.insert("HOME", base.file("config"));
        p.setProcessEnvironment(environment);
        p.setWorkingDirectory(base.file("config"));
        // Runs in the child between fork and exec. It drops supplementary groups, then sets the
        // group, then the user, because once setuid has run a non-root process can no longer
        // change its group. It exits with 99 if either call fails.
        if (root)
            p.setChildProcessModifier([] {
                ::setgroups(0, nullptr);
                if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                    ::_exit(99);
            });
        p.start(program, command);
        p.write("secret1\n");
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // Each command must exit with 1, name the path and the read-only reason, and print nothing
        // on stdout. Afterwards the file is unchanged and "ro" holds nothing but the database, so
        // no journal or temporary file is left behind.
        EXPECT_EQ(p.exitCode(), 1) << qPrintable(command.join(' ') + ": " + err);
        EXPECT_TRUE(err.contains(database)) << qPrintable(err);
        EXPECT_TRUE(err.contains("read-only")) << qPrintable(err);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        EXPECT_EQ(base.read("ro/Family.pdb"), before) << "the file was changed";
        EXPECT_EQ(QDir(base.file("ro")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"Family.pdb"});
    }
    ::chmod(QFile::encodeName(base.file("ro")).constData(), 0755);
}

} // namespace
