/*
 * Tests the file chooser against Qt's own file dialogs, driving each one through the modal driver.
 * The handler fills the name box and accepts or rejects, and the test checks the path the chooser
 * returns. The tests cover saving with the filter's extension added, the replace question,
 * cancelling, opening files and picking folders, and the pattern the name box starts with. A
 * separate test checks how firstExtension reads a filter string.
 */
#include "ui/QtFileChooser.h"

#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lw {
namespace {

using test::ModalDriver;

// Its only pattern gives the pdb extension that is added to saved names.
const QString kFilter = "Password databases (*.pdb)";

class QtFileChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialogs under test are Qt's own, whatever the desktop offers.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        // Each test works in this temporary folder.
        ASSERT_TRUE(dir.isValid());
    }
    void touch(const QString& name)
    {
        // Opening for writing creates an empty file of that name.
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    QtFileChooser chooser;
};

// Types `name` into the dialog's name box, as a user does. (selectFile
// leaves alone a name box that has the focus, as it has once the dialog is
// up.)
void typeName(QFileDialog& d, const QString& name)
{
    auto* box = d.findChild<QLineEdit*>("fileNameEdit");
    // Fails the test when the dialog has no name box.
    ASSERT_NE(box, nullptr);
    box->setText(name);
}

TEST_F(QtFileChooserTest, SaveAddsTheFiltersExtensionInTheStartFolder)
{
    QString title, start;
    ModalDriver modal;
    modal.then<QFileDialog>([&](QFileDialog& d) {
        title = d.windowTitle();
        start = d.directory().absolutePath();
        // Typed without an extension; the chooser adds .pdb from the filter.
        typeName(d, "Family");
        static_cast<QDialog&>(d).accept(); // protected in QFileDialog
    });
    const QString chosen = chooser.saveFile(nullptr, "New Password Database", dir.path(), kFilter);
    ASSERT_EQ(modal.stepsLeft(), 0);
    EXPECT_EQ(title, "New Password Database");
    EXPECT_EQ(start, QDir(dir.path()).absolutePath());
    EXPECT_EQ(chosen, QDir(dir.path()).absoluteFilePath("Family.pdb"));
}

TEST_F(QtFileChooserTest, SaveAsksBeforeReplacingAFile)
{
    touch("Work.pdb");
    QString question;
    ModalDriver modal;
    modal.then<QFileDialog>([&](QFileDialog& d) {
        typeName(d, "Work.pdb");
        static_cast<QDialog&>(d).accept(); // protected in QFileDialog
    });
    // Second step: the replace question for the existing Work.pdb, answered Yes.
    modal.then<QMessageBox>([&](QMessageBox& box) {
        question = box.text();
        box.button(QMessageBox::Yes)->click();
    });
    const QString chosen = chooser.saveFile(nullptr, "New Password Database", dir.path(), kFilter);
    EXPECT_EQ(modal.stepsLeft(), 0);
    EXPECT_TRUE(question.contains("Work.pdb")) << question.toStdString();
    EXPECT_EQ(chosen, QDir(dir.path()).absoluteFilePath("Work.pdb"));
}

TEST_F(QtFileChooserTest, CancelAnswersEmpty)
{
    touch("Work.pdb");
    using Ask = std::function<QString()>;
    // Open, save and folder choice share one check, each run with its own driver.
    const Ask asks[] = {
        [&] { return chooser.openFile(nullptr, "Open Password Database", dir.path(), kFilter); },
        [&] { return chooser.saveFile(nullptr, "New Password Database", dir.path(), kFilter); },
        [&] { return chooser.chooseFolder(nullptr, "Select a Backup Directory", dir.path()); },
    };
    for (const Ask& ask : asks) {
        ModalDriver modal;
        modal.then<QFileDialog>([](QFileDialog& d) {
            // A name is selected before rejecting, so the empty answer comes from Cancel and not
            // from an empty selection.
            d.selectFile("Work.pdb");
            d.reject();
        });
        EXPECT_EQ(ask(), QString());
        EXPECT_EQ(modal.stepsLeft(), 0);
    }
}

TEST_F(QtFileChooserTest, OpenAndFolderAnswerFullPaths)
{
    touch("Work.pdb");
    QDir(dir.path()).mkdir("Backups");
    {
        ModalDriver modal;
        modal.then<QFileDialog>([](QFileDialog& d) {
            typeName(d, "Work.pdb");
            static_cast<QDialog&>(d).accept(); // protected in QFileDialog
        });
        EXPECT_EQ(chooser.openFile(nullptr, "Open Password Database", dir.path(), kFilter),
                  QDir(dir.path()).absoluteFilePath("Work.pdb"));
    }
    {
        bool foldersOnly = false;
        ModalDriver modal;
        modal.then<QFileDialog>([&](QFileDialog& d) {
            // The folder choice must use directory mode.
            foldersOnly = d.fileMode() == QFileDialog::Directory;
            // A full path in the name box picks the Backups folder.
            typeName(d, QDir(dir.path()).absoluteFilePath("Backups"));
            static_cast<QDialog&>(d).accept(); // protected in QFileDialog
        });
        EXPECT_EQ(chooser.chooseFolder(nullptr, "Select a Backup Directory", dir.path()),
                  QDir(dir.path()).absoluteFilePath("Backups"));
        EXPECT_TRUE(foldersOnly);
    }
}

TEST_F(QtFileChooserTest, OpenStartsWithTheFiltersPatternInTheNameBox)
{
    QString nameBox;
    ModalDriver modal;
    modal.then<QFileDialog>([&](QFileDialog& d) {
        if (auto* edit = d.findChild<QLineEdit*>("fileNameEdit"))
            nameBox = edit->text();
        d.reject();
    });
    EXPECT_EQ(chooser.openFile(nullptr, "Open Password Database", dir.path(), kFilter), QString());
    // The name box starts with the filter's pattern, not a file name.
    EXPECT_EQ(nameBox, "*.pdb");
}

TEST(QtFileChooser, FirstExtensionOfAFilter)
{
    // A filter with several patterns gives the first one; filters split by ";;" give the first
    // filter's extension; a bare "*" and an empty filter give no extension.
    const std::pair<QString, QString> cases[] = {
        {"Password databases (*.pdb)", "pdb"},
        {"Databases (*.pdb *.bak)", "pdb"},
        {"Text (*.txt);;All files (*)", "txt"},
        {"All files (*)", ""},
        {"", ""},
    };
    for (const auto& [filter, ext] : cases)
        EXPECT_EQ(QtFileChooser::firstExtension(filter), ext) << filter.toStdString();
}

} // namespace
} // namespace lw
