// The password health dialog driven through the main window: what it lists
// and in which order, the breach file chosen and searched, Go to Account, and
// the printed list.
#include "MainWindowFixture.h"

#include "store/Connection.h"
#include "support/PdfText.h"
#include "ui/dialogs/TfrmHealth.h"
#include "ui/dialogs/TfrmPrintPreview.h"
#include "ui/main/MainControls.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <map>

using namespace lw;
using lw::test::MainWindowTest;

namespace {

// Upper-case hexadecimal SHA-1 of the UTF-8 bytes, the form written before the colon on each
// breach file line.
QByteArray sha1(const QString& password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
}

class HealthDialogTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The fake clock is set before the database is created so that News's expiry date already
        // lies behind it.
        clock.time = QDateTime(QDate(2026, 12, 11), QTime(9, 30));
        createDatabase("health.pdb", "Secret77");
        // The sample accounts are replaced by five chosen ones; the expectations show group IDs 1,
        // 3 and 4 as Email Accounts, Misc Accounts and Web Subscriptions.
        exec("DELETE FROM Passwords;");
        // Webmail is sound; Bank holds the master password; Gym and Shop share
        // a weak password across two groups; News expired.
        exec("INSERT INTO Passwords (GroupID, Description, ID, Password, ExpireDate) VALUES "
             "(1, 'Webmail', 'alice', 'Vq3#mZ8!rT2$wLk9', NULL), (3, 'Bank', 'bob', 'mysecret77', NULL), "
             "(3, 'Gym', 'carol', 'gym123', NULL), (1, 'Shop', 'erin', 'gym123', NULL), "
             "(4, 'News', 'dave', 'Hp7!xQ2#nW9$kR4m', '2026-12-01 00:00:00');");
        // The table was changed under the dataset by raw SQL, so the password query is refreshed
        // to see the new rows.
        main->DM().qryPasswords.refresh();
    }
    void exec(const QString& sql) { main->session().connection().exec(sql); }
    QString group() { return main->ui().cboGroup->currentText(); }
    QString account() { return main->DM().qryPasswords.value("Description").toString(); }

    // Renders each row as its first three columns joined by " | ", the form the expected strings
    // use.
    static QStringList lines(const TfrmHealth& d)
    {
        QStringList out;
        for (int r = 0; r < d.lstHealth->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 3; ++c)
                cells << d.lstHealth->model()->index(r, c).data().toString();
            out << cells.join(" | ");
        }
        return out;
    }
    static void waitForSearch(TfrmHealth& d)
    {
        // The breach search runs in the background; this polls at most 2000 times 5 ms, about ten
        // seconds, and then returns anyway, so a stuck search fails the expectations instead of
        // hanging.
        for (int i = 0; i < 2000 && d.BreachSearchRunning(); ++i)
            QTest::qWait(5);
    }
    // A breach file with the weak password among other hashes.
    QString breachFile()
    {
        // std::map keeps the keys sorted, so the file comes out in ascending hash order with the
        // weak password's hash, count 3861, among 500 others.
        std::map<QByteArray, int> hashes{{sha1("gym123"), 3861}};
        for (int i = 0; i < 500; ++i)
            hashes[sha1(QStringLiteral("other%1").arg(i))] = i + 1;
        QByteArray text;
        for (const auto& [hash, count] : hashes)
            text += hash + ':' + QByteArray::number(count) + "\r\n";
        dir.write("pwned.txt", text);
        return dir.file("pwned.txt");
    }
};

TEST_F(HealthDialogTest, ListsWorstFirstAndGoToAccountTakesTheWindowThere)
{
    QStringList listed;
    QString summary, state, title;
    modal.then<TfrmHealth>([&](TfrmHealth& d) {
        title = d.windowTitle();
        listed = lines(d);
        summary = d.lblSummary->text();
        state = d.lblBreachFile->text();
        // The first row starts current; two Down presses reach the third row, Gym, and Return runs
        // Go to Account.
        QTest::keyClick(d.lstHealth, Qt::Key_Down);
        QTest::keyClick(d.lstHealth, Qt::Key_Down);
        QTest::keyClick(d.lstHealth, Qt::Key_Return);
    });
    main->mnuPasswordsHealthClick();
    EXPECT_EQ(title, "Password Health");
    // Webmail has no reason to be listed and is left out, which gives 5 checked and 4 needing
    // attention.
    EXPECT_EQ(listed, (QStringList{"Bank | Misc Accounts | contains the master password; weak",
                                   "Shop | Email Accounts | reused in 1 other account; weak",
                                   "Gym | Misc Accounts | reused in 1 other account; weak",
                                   "News | Web Subscriptions | expired"}))
        << listed.join("\n").toStdString();
    EXPECT_EQ(summary, " 5 accounts checked, 4 need attention");
    EXPECT_EQ(state, "not chosen");
    // Go to Account moves the main window to Gym's group and to Gym's row, and stores the group.
    EXPECT_EQ(group(), "Misc Accounts");
    EXPECT_EQ(account(), "Gym");
    EXPECT_FALSE(main->DM().qryOptions.isEditing()) << "the group is stored";
}

TEST_F(HealthDialogTest, TheChosenBreachFileIsSearchedRememberedAndAForeignOneRefusedKeepingTheOtherReasons)
{
    const QString pwned = breachFile();
    dir.write("foreign.txt", "Name,Password\nGym,gym123\n");
    // The file dialog answers are used in order: the real breach file first, then the file in
    // another format.
    files.queueAnswer(pwned);
    files.queueAnswer(dir.file("foreign.txt"));
    QStringList checked, refused;
    QString checkedState, refusedState;
    bool progressShown = false;
    modal.then<TfrmHealth>([&](TfrmHealth& d) {
        d.cmdBreachFile->click();
        // This is read right after the click, while the search is still running in the background.
        progressShown = d.pbBreach->isVisible() && d.cmdCancel->isVisible();
        waitForSearch(d);
        checked = lines(d);
        checkedState = d.lblBreachFile->text();
        d.cmdBreachFile->click();
        waitForSearch(d);
        refused = lines(d);
        refusedState = d.lblBreachFile->text();
        d.reject();
    });
    main->mnuPasswordsHealthClick();
    EXPECT_TRUE(progressShown);
    // With breach counts, Shop moves ahead of Bank and Gym keeps its place after it.
    EXPECT_EQ(checked, (QStringList{"Shop | Email Accounts | breached 3,861 times; reused in 1 other account; weak",
                                    "Bank | Misc Accounts | contains the master password; weak",
                                    "Gym | Misc Accounts | breached 3,861 times; reused in 1 other account; weak",
                                    "News | Web Subscriptions | expired"}))
        << checked.join("\n").toStdString();
    EXPECT_EQ(checkedState, "checked against " + QDir::toNativeSeparators(pwned));
    // The refusal names the expected HASH:COUNT format, and the reasons other than breaches stay
    // listed.
    EXPECT_TRUE(refusedState.startsWith("cannot be read: ")) << refusedState.toStdString();
    EXPECT_TRUE(refusedState.contains("HASH:COUNT")) << refusedState.toStdString();
    EXPECT_EQ(refused.size(), 4) << "the other reasons are still listed";
    EXPECT_FALSE(refused.join('\n').contains("breached"));
    // Even the refused file is remembered as the chosen one.
    EXPECT_EQ(settings.readString("HealthOptions", "breachfile", ""), dir.file("foreign.txt"));

    // Opened again, the remembered file is searched at once.
    settings.writeString("HealthOptions", "breachfile", pwned);
    QString again;
    modal.then<TfrmHealth>([&](TfrmHealth& d) {
        waitForSearch(d);
        again = lines(d).value(0);
        d.reject();
    });
    main->mnuPasswordsHealthClick();
    EXPECT_TRUE(again.contains("breached 3,861 times")) << again.toStdString();
}

TEST_F(HealthDialogTest, ThePrintedListReadsBackFromThePdf)
{
    const QString pdf = dir.file("Health.pdf");
    files.queueAnswer(pdf);
    bool saved = false;
    modal.then<TfrmHealth>([&](TfrmHealth& d) {
        // The preview script is queued only once the health dialog is open, so it waits for the
        // preview that Print opens inside it.
        modal.then<TfrmPrintPreview>([&](TfrmPrintPreview& p) {
            p.cmdSavePdf->click();
            saved = true;
            p.cmdClose->click();
        });
        d.cmdPrint->click();
        d.reject();
    });
    main->mnuPasswordsHealthClick();
    ASSERT_TRUE(saved);
    // The saved PDF is read back as text per page; InOrder requires each fragment to appear after
    // the one before it.
    const QStringList pages = lw::test::PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(lw::test::InOrder(
        pages[0], {"Password Health", "5 accounts checked, 4 need attention", "Critical", "Account", "Group", "Reasons",
                   "Bank", "Misc Accounts", "contains the master password", "High", "Shop", "Email Accounts",
                   "reused in 1 other account; weak", "Gym", "News", "Web Subscriptions", "expired"}))
        << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains("gym123")) << "no password is printed";
    EXPECT_FALSE(pages[0].contains("mysecret77"));
}

} // namespace
