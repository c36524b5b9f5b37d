/*
 * Tests the welcome dialog shown at start-up. Execute shows it modally over a parent and, on Yes,
 * calls the given action to start a new database. pressInWelcome drives a single key press through
 * a ModalDriver and fills an Outcome: how often the action ran, whether the dialog was already
 * hidden by then, and whether it was freed. A QPointer that turns null once the dialog is deleted
 * tracks the freeing. The remaining tests check the dialog's texts, fonts, buttons, window flags,
 * fixed size and centring over its parent.
 */
#include "ui/TfrmWelcome.h"

#include "support/ModalDriver.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace lw {
namespace {

using test::ModalDriver;

const QString kWelcomeText = "Lockwell Supports multiple databases!\n\n"
                             "If this is your first time running the program, a database needs to be specified.\n\n"
                             "Would you like to create a password database now?";

struct Outcome {
    int newRuns = 0;
    bool hiddenWhileNewRan = false;
    bool freed = false;
};

// Shows the dialog modally, as start-up does, and presses one key in it.
Outcome pressInWelcome(Qt::Key key)
{
    QWidget mainWindow;
    Outcome out;
    QPointer<TfrmWelcome> shown;
    ModalDriver modal;
    modal.then<TfrmWelcome>([&](TfrmWelcome& dlg) {
        shown = &dlg;
        QTest::keyClick(&dlg, key);
    });
    TfrmWelcome::Execute(&mainWindow, [&] {
        ++out.newRuns;
        // True only if the dialog still exists, is no longer visible and is not the active modal
        // widget, meaning the action runs after the dialog has been taken down.
        out.hiddenWhileNewRan = shown && !shown->isVisible() && QApplication::activeModalWidget() != shown;
    });
    EXPECT_EQ(modal.stepsLeft(), 0);
    // A null QPointer after Execute returns shows that the dialog deleted itself.
    out.freed = shown.isNull();
    return out;
}

TEST(TfrmWelcome, EnterAnswersYesAndStartsANewDatabaseOnceHidden)
{
    const Outcome out = pressInWelcome(Qt::Key_Return);
    EXPECT_EQ(out.newRuns, 1);
    EXPECT_TRUE(out.hiddenWhileNewRan);
    EXPECT_TRUE(out.freed);
}

TEST(TfrmWelcome, EscapeAnswersNo)
{
    const Outcome out = pressInWelcome(Qt::Key_Escape);
    EXPECT_EQ(out.newRuns, 0);
    EXPECT_TRUE(out.freed);
}

TEST(TfrmWelcome, NoButtonClosesWithoutANewDatabase)
{
    bool ranNew = false;
    ModalDriver modal;
    modal.then<TfrmWelcome>([](TfrmWelcome& dlg) { dlg.cmdNo->click(); });
    // A null parent is accepted.
    TfrmWelcome::Execute(nullptr, [&] { ranNew = true; });
    EXPECT_EQ(modal.stepsLeft(), 0);
    EXPECT_FALSE(ranNew);
}

TEST(TfrmWelcome, LooksAsDesigned)
{
    QWidget mainWindow;
    // Created on the heap because closing it deletes it, as the guard check at the end confirms.
    auto* dlg = new TfrmWelcome(&mainWindow, [] {});
    QPointer<TfrmWelcome> guard(dlg);
    EXPECT_EQ(dlg->windowTitle(), "Welcome");
    EXPECT_EQ(dlg->lblInfo->text(), kWelcomeText);
    EXPECT_TRUE(dlg->lblInfo->wordWrap());
    EXPECT_TRUE(dlg->lblInfo->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(dlg->lblInfo->font().bold());
    EXPECT_EQ(dlg->Label1->text(), "Welcome to Lockwell!");
    EXPECT_TRUE(dlg->Label1->font().bold());
    EXPECT_GT(dlg->Label1->font().pointSizeF(), dlg->font().pointSizeF());
    EXPECT_EQ(dlg->cmdYes->text(), "&Yes");
    EXPECT_EQ(dlg->cmdNo->text(), "&No");
    EXPECT_TRUE(dlg->cmdYes->isDefault());
    EXPECT_EQ(dlg->Image1->size(), QSize(32, 32));
    EXPECT_FALSE(dlg->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dlg->windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_FALSE(dlg->windowFlags() & (Qt::WindowMinMaxButtonsHint));

    dlg->show();
    const QSize designed = dlg->size();
    // Equal minimum and maximum sizes mean the shown size cannot be changed.
    EXPECT_EQ(dlg->minimumSize(), designed);
    EXPECT_EQ(dlg->maximumSize(), designed);
    dlg->close();
    // Flushes pending deferred deletes so the deletion queued by close takes effect before the
    // guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST(TfrmWelcome, IsCentredOverTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.setGeometry(200, 100, 612, 464);
    TfrmWelcome dlg(&mainWindow, [] {});
    // The dialog lives on the stack, so delete-on-close is turned off for it.
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    const QRect r = dlg.frameGeometry();
    // Centred on the parent's frame: 200 + 306 = 506, minus half the dialog's width; the top is
    // 100 + 232 = 332, minus half its height.
    EXPECT_EQ(r.left(), 200 + 612 / 2 - r.width() / 2);
    EXPECT_EQ(r.top(), 100 + 464 / 2 - r.height() / 2);
}

} // namespace
} // namespace lw
