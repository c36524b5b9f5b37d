/*
 * Tests the report selection dialog opened by the Reports command. They check what it shows from
 * stored PrintOptions, when it refuses to print, and what a report run puts in the print preview.
 * inDialog drives the selection dialog through a ModalDriver while runReports runs, and report
 * nests a second driver for the preview inside it. So a test can act in the dialog, start a report
 * and get a ReportRun back after the preview closes. Shown and ReportRun hold values taken while
 * the modal windows are open, because the assertions run only after those windows have closed.
 */
#include "ReportFixture.h"

#include "report/BeforePrint.h"
#include "support/ModalDriver.h"
#include "ui/dialogs/TfrmPrintPreview.h"
#include "ui/dialogs/TfrmSelectReport.h"
#include "ui/widgets/RadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace lw;
using lw::test::ModalDriver;

namespace {

// What the selection dialog showed.
struct Shown {
    // -1 marks a value not yet read; shownBy fills every field.
    int reportType = -1;
    int type = -1;
    bool one = false;
    bool continuous = false;
    bool date = false;
    QString title;
};

Shown shownBy(TfrmSelectReport* d)
{
    // The values are listed in the order of Shown's fields, which this brace initialisation
    // depends on, so reordering the fields would swap them silently.
    return {d->RGReportType->itemIndex(), d->RGType->itemIndex(),  d->RBOne->isChecked(),
            d->RBContinuous->isChecked(), d->chkDate->isChecked(), d->txtTitle->text()};
}

// What a report run showed in its preview.
struct ReportRun {
    bool previewShown = false;
    // Starts true so that a run whose preview never appeared cannot pass a check that the normal
    // cursor was shown.
    bool busyWhileShown = true;
    bool maximised = false;
    int pages = 0;
    QString status;
    QStringList groups;
    QStringList descriptions;
    // Set once start() has returned, which is after the preview has closed.
    bool dialogOpenAfter = false;
};

QStringList texts(const ReportLayout& layout, const QString& element)
{
    QStringList out;
    // Walks pages and then items in order, so the list keeps the report's own order; for example,
    // element "txtName" yields one group name per group header.
    for (const ReportPage& page : layout.pages)
        for (const PlacedItem& item : page.items)
            if (item.element == element)
                out << item.text;
    return out;
}

class SelectReportTest : public lw::test::ReportFixture {
protected:
    // Three groups get accounts. "Home mail" is added after "Work mail" so that the ordering tests
    // can show sorting by description rather than by insertion.
    void addSamples()
    {
        add("Web Subscriptions", "News", "reader", "n3ws");
        add("Email Accounts", "Work mail", "me@work", "w0rk", "https://mail.work.example");
        add("Email Accounts", "Home mail", "me@home", "h0me");
        add("Misc Accounts", "Alarm code", "", "1234");
    }

    // Runs the Reports command; `act` works in the selection dialog.
    void inDialog(const std::function<void(TfrmSelectReport*)>& act)
    {
        ModalDriver selection;
        // The step runs while the dialog is modal; if act leaves it open, rejecting it ends the
        // modal loop so runReports can return.
        selection.then<TfrmSelectReport>([&](TfrmSelectReport& d) {
            act(&d);
            if (d.isVisible())
                d.reject();
        });
        runReports();
        // Zero steps left proves the step ran, which means the dialog really appeared.
        ASSERT_EQ(selection.stepsLeft(), 0) << "the selection dialog did not open";
    }

    // Starts a report with `start` in the open dialog and records its preview.
    ReportRun report(TfrmSelectReport* d, const std::function<void()>& start)
    {
        ReportRun run;
        ModalDriver preview;
        // Records the preview's state and then clicks Close, which ends the preview's modal loop
        // and lets start() return.
        preview.then<TfrmPrintPreview>([&](TfrmPrintPreview& p) {
            run.previewShown = true;
            // Read while the preview is on screen, so it shows whether a busy cursor stayed set
            // during display.
            run.busyWhileShown = QApplication::overrideCursor() != nullptr;
            run.maximised = p.windowState() & Qt::WindowMaximized;
            run.pages = p.PageCount();
            run.status = p.pnlStatus->text();
            run.groups = texts(p.Pages(), "txtName");
            run.descriptions = texts(p.Pages(), "txtDescription");
            p.cmdClose->click();
        });
        start();
        run.dialogOpenAfter = d->isVisible();
        return run;
    }

    // "(none)" tells an absent key apart from one stored as an empty string.
    QString stored(const QString& key) { return settings.readString("PrintOptions", key, "(none)"); }
};

TEST_F(SelectReportTest, WithoutPrintOptionsTheDialogShowsItsDefaults)
{
    open();
    Shown shown;
    QString caption;
    inDialog([&](TfrmSelectReport* d) {
        shown = shownBy(d);
        caption = d->windowTitle();
        // Escape closes the dialog; the check below confirms that this path stores no options.
        QTest::keyClick(d->txtTitle, Qt::Key_Escape);
    });
    EXPECT_EQ(caption, "Select Report");
    EXPECT_EQ(shown.reportType, 0);
    EXPECT_EQ(shown.type, 0);
    EXPECT_TRUE(shown.one);
    EXPECT_FALSE(shown.continuous);
    EXPECT_TRUE(shown.date);
    EXPECT_EQ(shown.title, "Account Summary");
    EXPECT_EQ(stored("title"), "(none)") << "Escape writes no options";
}

TEST_F(SelectReportTest, StoredOptionsComeBack)
{
    // Stored "ERROR" shows as the default title, an empty title stays empty, and blanks around a
    // title are lost on reading.
    struct Case {
        QString title;
        QString shownTitle;
    } cases[] = {{"ERROR", "Account Summary"},
                 {"", ""},
                 {"Family", "Family"},
                 {"  Family ", "Family"}}; // the settings file keeps no blanks at a value's ends
    open();
    for (const Case& c : cases) {
        settings.writeString("PrintOptions", "title", c.title);
        // The other options are stored away from their defaults: concise 1 selects report type 1,
        // type 1 selects RGType item 1, and one false checks RBContinuous.
        settings.writeBool("PrintOptions", "date", false);
        settings.writeBool("PrintOptions", "one", false);
        settings.writeInt("PrintOptions", "type", 1);
        settings.writeInt("PrintOptions", "concise", 1);
        Shown shown;
        inDialog([&](TfrmSelectReport* d) { shown = shownBy(d); });
        EXPECT_EQ(shown.title, c.shownTitle) << "stored \"" << c.title.toStdString() << "\"";
        EXPECT_EQ(shown.reportType, 1);
        EXPECT_EQ(shown.type, 1);
        EXPECT_FALSE(shown.one);
        EXPECT_TRUE(shown.continuous);
        EXPECT_FALSE(shown.date);
    }
}

TEST_F(SelectReportTest, WithoutGroupsTheCommandOnlySaysSo)
{
    // With no groups, the command shows a single plain message and never opens the dialog, so
    // never.stepsLeft() stays 1.
    db->exec("DELETE FROM Groups;");
    open();
    ModalDriver never;
    never.then<TfrmSelectReport>([](TfrmSelectReport& d) { d.reject(); });
    runReports();
    EXPECT_EQ(never.stepsLeft(), 1);
    EXPECT_EQ(messages.texts(), QStringList{"No account Information to print!"});
    EXPECT_EQ(messages.boxes.at(0).kind, "plain");
}

TEST_F(SelectReportTest, NothingToPrintLeavesTheDialogOpenAndWritesNothing)
{
    struct Case {
        // An account only in "Misc Accounts" leaves the current group, named in the message, empty
        // for report type 0. The other case empties Passwords so that type 1, all groups, has
        // nothing to print.
        bool withAccounts; // in another group than the current one
        int reportType;
        QString message;
    } cases[] = {
        {true, 0, "No Accounts to Print in \"Email Accounts\" !"},
        {false, 1, "No accounts to print!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        if (c.withAccounts)
            add("Misc Accounts", "Alarm code", "", "1234");
        else
            db->exec("DELETE FROM Passwords;");
        // Queries are closed and the database is opened again in each case, so the rows just
        // changed are the ones read.
        dm.CloseQueries();
        open();
        // Earlier cases' messages are dropped so that texts() holds only this case's message.
        messages.boxes.clear();
        bool openAfter = false;
        inDialog([&](TfrmSelectReport* d) {
            d->RGReportType->setItemIndex(c.reportType);
            d->cmdOK->click();
            openAfter = d->isVisible();
        });
        EXPECT_TRUE(openAfter);
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        ASSERT_FALSE(messages.boxes.empty());
        EXPECT_EQ(messages.boxes.at(0).kind, "plain");
        // Refusing to print happens before any option is stored.
        EXPECT_EQ(stored("title"), "(none)");
    }
}

TEST_F(SelectReportTest, AReportOpensTheMaximisedPreviewAndTheOptionsAreWrittenAfterIt)
{
    addSamples();
    open();
    ReportRun run;
    inDialog([&](TfrmSelectReport* d) {
        d->RGReportType->setItemIndex(1);
        d->RGType->setItemIndex(1);
        d->RBContinuous->setChecked(true);
        d->chkDate->setChecked(false);
        // Blanks around the title are kept when it is written, unlike on reading, as
        // StoredOptionsComeBack shows.
        d->txtTitle->setText("  My title ");
        run = report(d, [&] { d->cmdOK->click(); });
    });
    EXPECT_TRUE(run.previewShown);
    EXPECT_TRUE(run.maximised);
    EXPECT_FALSE(run.busyWhileShown) << "the normal cursor while the preview is shown";
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_TRUE(run.dialogOpenAfter);
    // Continuous output puts both Email Accounts rows on one page; with one group per page the
    // same data gives 3 pages, as the ordering test shows.
    EXPECT_EQ(run.pages, 1);
    EXPECT_EQ(run.status, " Page 1 of 1");
    // The raw file is read because reading the value through settings would drop the blanks.
    EXPECT_TRUE(QString::fromUtf8(dir.read("lw.ini")).contains("title=  My title \n"))
        << "the title is written as typed";
    EXPECT_EQ(stored("date"), "0");
    EXPECT_EQ(stored("one"), "0");
    EXPECT_EQ(stored("type"), "1");
    EXPECT_EQ(stored("concise"), "1");
}

TEST_F(SelectReportTest, EnterRunsTheReportFromAnyControl)
{
    addSamples();
    open();
    QStringList ran;
    inDialog([&](TfrmSelectReport* d) {
        // RGType is given focus through its second item. Even cmdCancel, when focused, runs the
        // report on Return.
        const std::pair<const char*, QWidget*> controls[] = {{"txtTitle", d->txtTitle},
                                                             {"RBContinuous", d->RBContinuous},
                                                             {"chkDate", d->chkDate},
                                                             {"RGType", d->RGType->item(1)},
                                                             {"cmdCancel", d->cmdCancel}};
        for (const auto& [name, control] : controls) {
            control->setFocus();
            // The dialog stays open after a report, so each control is tried in the same dialog.
            if (report(d, [&] { QTest::keyClick(control, Qt::Key_Return); }).previewShown)
                ran << name;
        }
    });
    EXPECT_EQ(ran, QStringList({"txtTitle", "RBContinuous", "chkDate", "RGType", "cmdCancel"}));
}

TEST_F(SelectReportTest, AllGroupsInOrderOfNameAndAccountsInOrderOfDescription)
{
    addSamples();
    open();
    ReportRun all, current;
    inDialog([&](TfrmSelectReport* d) {
        d->RGReportType->setItemIndex(1);
        // Both runs share one dialog: all groups first, then only the current group.
        all = report(d, [&] { d->cmdOK->click(); });
        d->RGReportType->setItemIndex(0);
        current = report(d, [&] { d->cmdOK->click(); });
    });
    // "Web Discussion Boards" has no accounts and is left out.
    EXPECT_EQ(all.groups, QStringList({"Email Accounts", "Misc Accounts", "Web Subscriptions"}));
    // Groups come in name order and each group's accounts in description order: Email (Home,
    // Work), Misc (Alarm), Web (News).
    EXPECT_EQ(all.descriptions, QStringList({"Home mail", "Work mail", "Alarm code", "News"}));
    EXPECT_EQ(all.pages, 3) << "one group per page";
    EXPECT_EQ(current.groups, QStringList({"Email Accounts"}));
    EXPECT_EQ(current.descriptions, QStringList({"Home mail", "Work mail"}));
    // After the current-group run, the query holds that run's two Email Accounts rows.
    EXPECT_EQ(dm.qryRptPasswords.recordCount(), 2) << "the query keeps the last run's rows";
}

TEST_F(SelectReportTest, BeforePrintTakesTheDialogsChoices)
{
    open();
    BeforePrintChoices choices;
    inDialog([&](TfrmSelectReport* d) {
        d->txtTitle->setText(" Title ");
        d->chkDate->setChecked(false);
        d->RBContinuous->setChecked(true);
        // PrintChoices is read while the dialog is open; the title is passed untrimmed and the
        // date comes from the fixture's clock.
        choices = d->PrintChoices();
    });
    EXPECT_EQ(choices.title, " Title ");
    EXPECT_FALSE(choices.printDate);
    EXPECT_FALSE(choices.onePerPage);
    EXPECT_EQ(choices.today, clock.time.date());
    EXPECT_EQ(choices.dateSeparator, SystemDateSeparator());
}

} // namespace
