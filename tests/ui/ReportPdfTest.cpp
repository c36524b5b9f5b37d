/*
 * Tests turning reports into PDF files in three ways: through the selection dialog and the
 * preview, by calling SaveReportPdf directly, and by PrintReport to a QPrinter in PDF mode. The
 * fixture fills a database with add and open, and files answers the save dialog. savePdf queues
 * one step for each of the two modal dialogs in the order they open. The output is read back
 * through PdfPageTexts and checked for text order, page count and owner-only permissions. On a
 * failed write the tests expect an Error that names the file, with any older file left as it was
 * and no temporary file beside it.
 */
#include "ReportFixture.h"

#include "base/Error.h"
#include "report/BeforePrint.h"
#include "report/ReportTemplates.h"
#include "support/FileSizeLimit.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/ReportTestRows.h"
#include "ui/dialogs/ReportPdf.h"
#include "ui/dialogs/TfrmPrintPreview.h"
#include "ui/dialogs/TfrmSelectReport.h"
#include "ui/widgets/RadioGroup.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace lw;
using lw::test::InOrder;
using lw::test::ModalDriver;
using lw::test::PdfPageTexts;

namespace {

// Runs the pdfinfo tool, waits up to 30 seconds, and returns the trimmed text after "Title:". The
// result is empty when the tool fails or prints no title line.
QString pdfTitle(const QString& path)
{
    QProcess p;
    p.start("pdfinfo", {path});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Title:"))
            return line.mid(6).trimmed();
    return {};
}

class ReportPdfTest : public lw::test::ReportFixture {
protected:
    // Runs a report through the selection dialog and saves it from the preview.
    void savePdf(const std::function<void(TfrmSelectReport*)>& choose, const QString& target)
    {
        // The queued name is what the faked save dialog returns, so the preview writes to target
        // without a real dialog.
        files.queueAnswer(target);
        bool saved = false;
        ModalDriver modal;
        // Clicking OK brings up the preview, which the next step handles. reject then closes the
        // selection dialog so that runReports can return.
        modal.then<TfrmSelectReport>([&](TfrmSelectReport& d) {
            choose(&d);
            d.cmdOK->click();
            d.reject();
        });
        modal.then<TfrmPrintPreview>([&](TfrmPrintPreview& p) {
            clock.time = clock.time.addDays(1); // the PDF is made afresh, with its own date
            p.cmdSavePdf->click();
            saved = true;
            p.cmdClose->click();
        });
        // saved and a step count of zero together show that both dialogs opened and the save ran.
        runReports();
        ASSERT_TRUE(saved);
        EXPECT_EQ(modal.stepsLeft(), 0);
        // Setting this variable keeps a copy of each PDF so it can be looked at by hand.
        if (qEnvironmentVariableIsSet("LW_KEEP_PDF_DIR"))
            QFile::copy(target, QDir(qEnvironmentVariable("LW_KEEP_PDF_DIR")).filePath(QFileInfo(target).fileName()));
    }
};

TEST_F(ReportPdfTest, TheFullReportOfAllGroupsAsPdf)
{
    // Only Work mail has dates, a link and notes, so only its block shows the Assigned, Expires,
    // Internet and Notes labels.
    add("Email Accounts", "Work mail", "me@work.example", "w0rk-Pass", "https://mail.work.example",
        "Second factor on the phone.", QDate(2025, 2, 3), QDate(2027, 4, 5));
    add("Email Accounts", "Home mail", "me@home.example", "h0me-Pass");
    add("Misc Accounts", "Alarm code", "", "1234");
    open();
    const QString pdf = dir.file("Passwords.pdf");
    savePdf(
        [](TfrmSelectReport* d) {
            d->RGReportType->setItemIndex(1);
            d->txtTitle->setText("Family accounts");
        },
        pdf);

    // The save dialog is asked exactly once, with a save title, a start path ending in the file
    // name, and a PDF filter.
    ASSERT_EQ(files.calls.size(), 1u);
    EXPECT_EQ(files.calls[0].kind, "save");
    EXPECT_EQ(files.calls[0].title, "Save as PDF");
    EXPECT_TRUE(files.calls[0].startDir.endsWith("/Passwords.pdf")) << files.calls[0].startDir.toStdString();
    EXPECT_TRUE(files.calls[0].filter.contains("*.pdf"));

    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 2) << "one group per page";
    const QChar sep = SystemDateSeparator();
    // The clock has already moved one day forward inside savePdf, so this is the date the fresh
    // PDF must carry.
    const QString printed = ReportDateText(clock.time.date(), sep);
    // Home mail is expected before Work mail, even though it was added second.
    EXPECT_TRUE(InOrder(pages[0], {"Family accounts",
                                   printed,
                                   "Email Accounts",
                                   "Home mail",
                                   "ID:",
                                   "me@home.example",
                                   "Password:",
                                   "h0me-Pass",
                                   "Work mail",
                                   "ID:",
                                   "me@work.example",
                                   "Assigned:",
                                   ReportDateText(QDate(2025, 2, 3), sep),
                                   "Password:",
                                   "w0rk-Pass",
                                   "Expires:",
                                   ReportDateText(QDate(2027, 4, 5), sep),
                                   "Internet:",
                                   "https://mail.work.example",
                                   "Notes:",
                                   "Second factor on the phone."}))
        << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains("Alarm code"));
    EXPECT_TRUE(InOrder(pages[1], {"Misc Accounts", "Alarm code", "Password:", "1234"})) << pages[1].toStdString();
    EXPECT_FALSE(pages[1].contains("Family accounts")) << "the title is on the first page only";

    // Only the owner may read and write the file. Qt reports the User bits for the owner alongside
    // the Owner bits.
    EXPECT_EQ(QFileInfo(pdf).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
        << "0600";
    // The document's metadata title is "Passwords", not the caption typed into the dialog.
    EXPECT_EQ(pdfTitle(pdf), "Passwords");
    // QStringList::filter matches substrings, so a hidden temporary name containing ".pdf" also
    // counts against the single expected file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".pdf").size(), 1)
        << "no temporary file is left";
}

TEST_F(ReportPdfTest, TheConciseReportOfTheCurrentGroupAsPdf)
{
    add("Email Accounts", "Work mail", "me@work.example", "w0rk-Pass", "", "", QDate(2025, 2, 3));
    add("Email Accounts", "Home mail", "me@home.example", "h0me-Pass");
    add("Misc Accounts", "Alarm code", "", "1234");
    open();
    const QString pdf = dir.file("Concise.pdf");
    savePdf(
        [](TfrmSelectReport* d) {
            // Concise type, with no printed date and an empty title.
            d->RGType->setItemIndex(1);
            d->chkDate->setChecked(false);
            d->txtTitle->clear();
        },
        pdf);
    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QChar sep = SystemDateSeparator();
    EXPECT_TRUE(InOrder(pages[0], {"Email Accounts", "ID", "Password", "Assigned", "Expires", "Home mail",
                                   "me@home.example", "h0me-Pass", "Work mail", "me@work.example", "w0rk-Pass",
                                   ReportDateText(QDate(2025, 2, 3), sep)}))
        << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains("Alarm code"));
    // With chkDate unchecked, today's date must not appear anywhere on the page.
    EXPECT_FALSE(pages[0].contains(ReportDateText(clock.time.date(), sep))) << "no date asked for";
}

TEST_F(ReportPdfTest, AFailedWriteNamesTheFileAndKeepsTheOldOne)
{
    // A one-page layout is enough here, because only the writing is under test.
    const ReportLayout layout = LayOutReport(ppRptConcise(), lw::test::accountsIn("Bank", 1));
    // The folder does not exist, so the write must fail.
    const QString missing = dir.file("no such folder/Passwords.pdf");
    try {
        SaveReportPdf(layout, missing);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        // The message carries the path in the platform's native separators.
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(missing))) << e.message().toStdString();
    }
    // A good write replaces an older file in one step.
    const QString pdf = dir.file("Old.pdf");
    dir.write("Old.pdf", "old");
    // The old file is readable by group and others, so the test can see whether the new file
    // inherits that.
    QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    SaveReportPdf(layout, pdf);
    EXPECT_TRUE(dir.read("Old.pdf").startsWith("%PDF"));
    // The replacement does not keep the old file's wider read permissions.
    EXPECT_FALSE(QFileInfo(pdf).permissions() & (QFile::ReadGroup | QFile::ReadOther));
}

// Printing to a PDF file: the file is made for its owner only, new or
// replaced, with the pages and copies the print dialog asked for.
TEST_F(ReportPdfTest, APrintFileIsMadeForItsOwnerOnly)
{
    // Thirty accounts give at least three pages, so a range of pages 2 to 3 exists.
    const ReportLayout layout =
        LayOutReport(lw::test::prepared(ppRptPasswords(), false), lw::test::accountsIn("Bank", 30));
    ASSERT_GE(layout.pageCount(), 3);
    auto print = [&](const QString& file, int from, int to, int copies) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // A start page of 0 leaves no range set, so the whole report is printed.
        if (from > 0)
            printer.setFromTo(from, to);
        printer.setCopyCount(copies);
        PrintReport(layout, printer);
    };
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    dir.write("Shared.pdf", "old");
    QFile::setPermissions(dir.file("Shared.pdf"), ownerOnly | QFile::ReadGroup | QFile::ReadOther);
    print(dir.file("New.pdf"), 0, 0, 1);
    print(dir.file("Shared.pdf"), 2, 3, 2);
    for (const char* name : {"New.pdf", "Shared.pdf"})
        EXPECT_EQ(QFileInfo(dir.file(name)).permissions(), ownerOnly) << name;
    EXPECT_EQ(PdfPageTexts(dir.file("New.pdf")).size(), layout.pageCount());
    const QStringList twice = PdfPageTexts(dir.file("Shared.pdf"));
    // Two pages times two copies gives 4 pages. twice[0] equal to twice[2] and different from
    // twice[1] means the order is 2, 3, 2, 3.
    ASSERT_EQ(twice.size(), 4) << "pages 2 and 3, twice";
    EXPECT_EQ(twice[0], twice[2]);
    EXPECT_NE(twice[0], twice[1]);
    // "*.pdf*" also catches temporary names that add a suffix after ".pdf".
    EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf*"}, QDir::Files | QDir::Hidden),
              (QStringList{"New.pdf", "Shared.pdf"}));
    // Printing into a missing folder throws Error just as saving does.
    EXPECT_THROW(print(dir.file("no such folder/x.pdf"), 0, 0, 1), Error);
}

// A report of many pages, as a large database gives.
ReportLayout manyPages()
{
    // Three hundred accounts in one group give a long layout.
    return LayOutReport(lw::test::prepared(ppRptPasswords(), false), lw::test::accountsIn("Bank", 300));
}

// The disk fills while the report is written, saved or printed to a file:
// the old file stays as it was, nothing else is left beside it, and the
// message names the file and the reason.
TEST_F(ReportPdfTest, AFullDiskKeepsTheOldFileAndTheMessageNamesTheFileAndWhy)
{
    const ReportLayout layout = manyPages();
    ASSERT_GT(layout.pageCount(), 13);
    const QString pdf = dir.file("Passwords.pdf");
    auto save = [&] { SaveReportPdf(layout, pdf); };
    auto printToFile = [&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        PrintReport(layout, printer);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> ways{{"saved", save},
                                                                          {"printed to a file", printToFile}};
    // Each way starts from the same old file, which is written fresh at the top of each round.
    for (const auto& [way, write] : ways) {
        SCOPED_TRACE(way);
        dir.write("Passwords.pdf", "the report of last week");
        try {
            // The limit object is destroyed when the try block is left, before the handler runs,
            // so the checks after it are not limited.
            test::FileSizeLimit limit(30000);
            write();
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(pdf))) << e.message().toStdString();
            // Besides the path, the message must give the reason.
            EXPECT_TRUE(e.message().contains("The disk is full")) << e.message().toStdString();
        }
        // The old contents survive byte for byte, and no other PDF-like file is left beside them.
        EXPECT_EQ(dir.read("Passwords.pdf"), "the report of last week");
        EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf*"}, QDir::Files | QDir::Hidden), QStringList{"Passwords.pdf"});
    }
}

} // namespace
