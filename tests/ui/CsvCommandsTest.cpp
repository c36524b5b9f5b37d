/*
 * Tests the File menu's CSV and KeePass XML imports and the CSV export through the main window.
 * Queued fakes answer the file dialog (`files`) and the message boxes (`messages`), in the order
 * the commands ask. Results are read back from message texts and kinds, the group combo, status
 * bar, grid, current dataset values, and the database by SQL. Imports show a summary confirmation
 * before writing anything; the export warns first, then writes a file only its owner can read or
 * write.
 */
#include "MainWindowFixture.h"

#include "base/Error.h"
#include "store/Connection.h"
#include "ui/main/MainControls.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <sys/stat.h>

using namespace lw;
using lw::test::MainWindowTest;

namespace {

// The first row's password holds a comma and the second row's notes hold a newline, both inside
// quotes, so splitting on lines or commas would break them. Three accounts in two groups:
// "Banking" is new and "Email Accounts" is not, and "Root/" is dropped from the group names.
const QByteArray kKeePassXcExport = "\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\"\n"
                                    "\"Root/Banking\",\"Bank\",\"me\",\"pw,1\",\"https://bank.example\",\"\"\n"
                                    "\"Root/Email Accounts\",\"Mail\",\"me\",\"pw2\",\"\",\"two\nlines\"\n"
                                    "\"Root/Banking\",\"Card\",\"\",\"1234\",\"\",\"\"\n";

class CsvCommandsTest : public MainWindowTest {
protected:
    QVariant scalar(const QString& sql) { return main->session().connection().scalar(sql); }
    qint64 accountCount() { return scalar("select count(*) from Passwords").toLongLong(); }

    // Both answers are queued before the command runs: the file path for its open dialog, then yes
    // or no for the summary.
    void importFile(const QString& name, bool answer)
    {
        files.queueAnswer(dir.file(name));
        messages.queueAnswer(answer);
        main->mnuFileImportFromCSVClick();
    }
};

// The command list is expected in this exact order, with separators shown as "-". The three import
// and export commands follow whether a database is open, including after it is closed.
TEST_F(CsvCommandsTest, TheCommandsFollowTheDescribedFileItemsAndNeedADatabase)
{
    auto& u = main->ui();
    QStringList items;
    for (QAction* a : u.mnuFile->actions())
        items << (a->isSeparator() ? QString("-") : a->text());
    EXPECT_EQ(items, (QStringList{"&New...", "&Open...", "&Close Database...", "-", "Change &Master Password...", "-",
                                  "&Backup...", "-", "E&xit", "-", "&Import from CSV...", "Import from &KeePass XML...",
                                  "&Export to CSV..."}));
    EXPECT_FALSE(u.mnuFileImportFromCSV->isEnabled());
    EXPECT_FALSE(u.mnuFileImportFromKeePassXML->isEnabled());
    EXPECT_FALSE(u.mnuFileExportToCSV->isEnabled());
    createDatabase("x.pdb", "secret1");
    EXPECT_TRUE(u.mnuFileImportFromCSV->isEnabled());
    EXPECT_TRUE(u.mnuFileImportFromKeePassXML->isEnabled());
    EXPECT_TRUE(u.mnuFileExportToCSV->isEnabled());
    main->mnuFileCloseDatabaseClick();
    EXPECT_FALSE(u.mnuFileImportFromCSV->isEnabled());
    EXPECT_FALSE(u.mnuFileImportFromKeePassXML->isEnabled());
    EXPECT_FALSE(u.mnuFileExportToCSV->isEnabled());
}

// Worked counts: the combo holds 5 groups, the new database's 4 plus "Banking". The status bar
// says "2 items" for Bank and Card, and after switching groups "1 item" for Mail, in the singular.
// The current group is also saved in Options.
TEST_F(CsvCommandsTest, AnImportAsksWithItsSummaryAndTheWindowShowsWhatWasAdded)
{
    createDatabase("x.pdb", "secret1");
    dir.write("in.csv", kKeePassXcExport);
    importFile("in.csv", true);

    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(messages.boxes.back().kind, "confirm");
    EXPECT_EQ(messages.boxes.back().text,
              "3 accounts in 2 groups will be added; 0 rows skipped.\r\nNew groups: \"Banking\".");
    EXPECT_EQ(files.calls.back().title, "Import from CSV");
    EXPECT_EQ(files.calls.back().filter, "CSV files (*.csv)");
    // The window shows the group of the first account imported.
    auto& u = main->ui();
    EXPECT_EQ(u.cboGroup->count(), 5);
    EXPECT_EQ(u.cboGroup->currentText(), "Banking");
    EXPECT_EQ(scalar("select [Group] from Options").toString(), "Banking");
    EXPECT_EQ(u.SB->text(), "2 items in Banking");
    EXPECT_EQ(u.GridDescription->model()->index(0, 0).data().toString(), "Bank");
    EXPECT_EQ(u.txtID->text(), "me");
    // The import stamps each account with the test clock's date at midnight.
    EXPECT_EQ(main->DM().qryPasswords.value("AssignDate").toDateTime(), QDateTime(clock.time.date(), QTime(0, 0)));
    main->DM().ChooseGroup("Email Accounts");
    EXPECT_EQ(u.SB->text(), "1 item in Email Accounts");
}

// With No, nothing is written: still no accounts and only the database's 4 starting groups.
TEST_F(CsvCommandsTest, CancelInTheSummaryAddsNothing)
{
    createDatabase("x.pdb", "secret1");
    dir.write("in.csv", kKeePassXcExport);
    importFile("in.csv", false);
    EXPECT_EQ(accountCount(), 0);
    EXPECT_EQ(scalar("select count(*) from Groups").toInt(), 4);
}

// The third argument creates the database without groups, so the combo holds only the two imported
// ones, and the ID field is enabled because the shown group has accounts.
TEST_F(CsvCommandsTest, ADatabaseWithoutGroupsShowsTheImportedOnes)
{
    createDatabase("x.pdb", "secret1", false);
    dir.write("in.csv", kKeePassXcExport);
    importFile("in.csv", true);
    auto& u = main->ui();
    EXPECT_EQ(u.cboGroup->count(), 2);
    EXPECT_EQ(u.cboGroup->currentText(), "Banking");
    EXPECT_EQ(scalar("select [Group] from Options").toString(), "Banking");
    EXPECT_EQ(u.SB->text(), "2 items in Banking");
    EXPECT_TRUE(u.txtID->isEnabled());
}

// Rows count as records with the header as row 1, so the two-line notes count once: Bank is row 2,
// Mail row 3, Card row 4 and the unclosed quote row 5. The `Error` leaves the menu handler and is
// caught here, before any box is shown or account written.
TEST_F(CsvCommandsTest, ABrokenFileIsRefusedBeforeAnyQuestionAndNothingIsWritten)
{
    createDatabase("x.pdb", "secret1");
    dir.write("broken.csv", kKeePassXcExport + "\"Root/Banking\",\"Open quote,\"x\",\"\",\"\",\"\"\n");
    files.queueAnswer(dir.file("broken.csv"));
    try {
        main->mnuFileImportFromCSVClick();
        ADD_FAILURE() << "the broken file was imported";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("broken.csv")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("row 5")) << e.message().toStdString();
    }
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(accountCount(), 0);
}

// The one data row has only empty cells, so it is skipped as row 2, and an info box replaces the
// confirmation; no yes/no answer is queued because none is asked.
TEST_F(CsvCommandsTest, AFileWithNothingToAddIsSaidAndNotAsked)
{
    createDatabase("x.pdb", "secret1");
    dir.write("empty.csv", "name,url,username,password\n,,,\n");
    files.queueAnswer(dir.file("empty.csv"));
    main->mnuFileImportFromCSVClick();
    EXPECT_EQ(messages.texts(), QStringList{"0 accounts in 0 groups will be added; 1 row skipped.\r\nRow 2 is empty."});
    EXPECT_EQ(messages.boxes.back().kind, "info");
}

// The path "out" gains ".csv". The first box must mention "every password", and the second reports
// the count. Each row keeps the six imported columns and adds three of its own: the group, the
// assign date in ISO form, and an empty expiry.
TEST_F(CsvCommandsTest, AnExportWarnsFirstThenWritesEveryAccountForItsOwnerOnly)
{
    createDatabase("x.pdb", "secret1");
    dir.write("in.csv", kKeePassXcExport);
    importFile("in.csv", true);
    messages.boxes.clear();

    messages.queueAnswer(true);
    files.queueAnswer(dir.file("out"));
    main->mnuFileExportToCSVClick();

    const QString path = dir.file("out.csv");
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].kind, "confirm");
    EXPECT_TRUE(messages.boxes[0].text.contains("every password")) << messages.boxes[0].text.toStdString();
    EXPECT_EQ(messages.boxes[1].text, "3 accounts written to \"" + path + "\".");
    EXPECT_EQ(files.calls.back().kind, "save");
    EXPECT_EQ(files.calls.back().title, "Export to CSV");
    const QByteArray written = dir.read("out.csv");
    EXPECT_TRUE(written.startsWith("\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\","
                                   "\"Lockwell Group\",\"Lockwell Assigned\",\"Lockwell Expires\"\n"));
    EXPECT_TRUE(
        written.contains("\"Root/Banking\",\"Bank\",\"me\",\"pw,1\",\"https://bank.example\",\"\",\"Banking\",\"" +
                         clock.time.date().toString(Qt::ISODate).toUtf8() + "\",\"\"\n"));
    // POSIX `stat` reads the file's mode; masking with 0777 keeps only the permission bits, which
    // must be 0600.
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The entry under `History` and the entry in the group whose UUID matches `RecycleBinUUID` are
// both left out and counted in the summary. The root group's name is not part of the path, so the
// one account lands in "Work/Mail".
TEST_F(CsvCommandsTest, AKeePassXmlImportAsksWithItsSummaryThenAddsInOneGo)
{
    createDatabase("x.pdb", "secret1");
    dir.write("in.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KeePassFile><Meta><RecycleBinUUID>Ymlu"
                        "</RecycleBinUUID></Meta><Root><Group><UUID>cm9vdA==</UUID><Name>Passwords</Name>"
                        "<Group><UUID>aw==</UUID><Name>Work</Name><Group><UUID>bA==</UUID><Name>Mail</Name>"
                        "<Entry><String><Key>Title</Key><Value>Post</Value></String>"
                        "<String><Key>UserName</Key><Value>me</Value></String>"
                        "<History><Entry><String><Key>Title</Key><Value>Old</Value></String></Entry></History>"
                        "</Entry></Group></Group><Group><UUID>Ymlu</UUID><Name>Recycle Bin</Name>"
                        "<Entry><String><Key>Title</Key><Value>Gone</Value></String></Entry></Group>"
                        "</Group></Root></KeePassFile>\n");
    files.queueAnswer(dir.file("in.xml"));
    messages.queueAnswer(true);
    main->mnuFileImportFromKeePassXMLClick();

    EXPECT_EQ(files.calls.back().title, "Import from KeePass XML");
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(messages.boxes.back().kind, "confirm");
    EXPECT_EQ(messages.boxes.back().text,
              "1 account in 1 group will be added; 0 rows skipped.\r\nNew groups: \"Work/Mail\".\r\n"
              "1 earlier version of an entry (history) was left out.\r\n"
              "1 entry of the recycle bin was left out.");
    EXPECT_EQ(accountCount(), 1);
    EXPECT_EQ(main->ui().cboGroup->currentText(), "Work/Mail");
    EXPECT_EQ(main->ui().txtID->text(), "me");
}

// Refusing the warning stops the command before its save dialog, and no file is created.
TEST_F(CsvCommandsTest, NoToTheWarningWritesNothing)
{
    createDatabase("x.pdb", "secret1");
    messages.queueAnswer(false);
    main->mnuFileExportToCSVClick();
    EXPECT_TRUE(files.calls.size() == 1); // only File > New's
    EXPECT_FALSE(dir.exists("out.csv"));
}

} // namespace
