/*
 * Checks how RunCommand ends a command: it returns whether the command finished. An Error or a
 * std::exception shows a critical box titled "Lockwell" over the owner widget with the exception's
 * text as plain text, and SilentAbort shows nothing. With the tests' FakeMessages, an error box
 * that was not expected fails the test with its text, while an expected one is only recorded.
 */
#include "ui/ErrorBox.h"

#include "base/Error.h"
#include "support/FakeMessages.h"
#include "support/ModalDriver.h"
#include "ui/QtMessages.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace lw {
namespace {

using test::ModalDriver;

// One command: whether RunCommand should report it finished, whether a box should appear and the
// box's expected text.
struct CommandCase {
    const char* name;
    std::function<void()> command;
    bool finishes;
    bool showsBox;
    QString text;
};

// The std_exception case expects "\r\n" in the message to come out as "\n", and "<try again>" to
// stay as literal text.
const CommandCase kCommands[] = {
    {"completes", [] {}, true, false, {}},
    {"lw_error", [] { throw Error("Sorry, the file could not be read."); }, false, true,
     "Sorry, the file could not be read."},
    {"std_exception", [] { throw std::runtime_error("disk full\r\n<try again>"); }, false, true,
     "disk full\n<try again>"},
    {"silent_abort", [] { throw SilentAbort(); }, false, false, {}},
};

class RunCommandCases : public ::testing::TestWithParam<CommandCase> { };

// The program's own boxes: the error box over the window whose command failed.
TEST_P(RunCommandCases, EndsTheCommandAsItsFailureRequires)
{
    const CommandCase& c = GetParam();
    QWidget owner, mainWindow;
    QtMessages messages(&mainWindow);
    QString text, title;
    QMessageBox::Icon icon{};
    QWidget* parent = nullptr;
    ModalDriver modal;
    // Text is only read from a plain-text box; a rich-text box would yield an empty string and
    // fail the comparison, for example by treating <try again> as markup.
    modal.then<QMessageBox>([&](QMessageBox& b) {
        text = b.textFormat() == Qt::PlainText ? b.text() : QString();
        title = b.windowTitle();
        icon = b.icon();
        parent = b.parentWidget();
        b.button(QMessageBox::Ok)->click();
    });

    EXPECT_EQ(RunCommand(&owner, messages, c.command), c.finishes);

    // No steps left means the scripted step was used up by a box; one left means no box opened.
    EXPECT_EQ(modal.stepsLeft(), c.showsBox ? 0 : 1);
    if (c.showsBox) {
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(title, "Lockwell");
        EXPECT_EQ(icon, QMessageBox::Critical);
        // The box belongs to the window whose command failed, not to the window handed to
        // QtMessages.
        EXPECT_EQ(parent, &owner);
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, RunCommandCases, ::testing::ValuesIn(kCommands),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// After one command fails with an error box, a later RunCommand still runs its command and reports
// it finished.
TEST(RunCommand, TheProgramGoesOnAfterAnError)
{
    int ran = 0;
    QtMessages messages;
    ModalDriver modal;
    modal.then<QMessageBox>([](QMessageBox& b) { b.button(QMessageBox::Ok)->click(); });
    RunCommand(nullptr, messages, [&] {
        ++ran;
        throw Error("first");
    });
    EXPECT_TRUE(RunCommand(nullptr, messages, [&] { ++ran; }));
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(modal.stepsLeft(), 0);
}

// Under the tests' scripted boxes an error box fails the test with its text
// at once, instead of waiting for a click that never comes.
void failUnexpectedly()
{
    // No error is expected here, so FakeMessages turns the box into a test failure.
    test::FakeMessages messages;
    RunCommand(nullptr, messages, [] { throw Error("The disk is full"); });
}

TEST(RunCommand, AnUnexpectedErrorBoxFailsTheTestWithItsText)
{
    // The failing call sits in its own function because the statement given to
    // EXPECT_NONFATAL_FAILURE cannot refer to local non-static variables.
    EXPECT_NONFATAL_FAILURE(failUnexpectedly(), "unexpected error box: The disk is full");
}

// expectError lets exactly one error box through. It is recorded with its kind and text, and
// afterwards no expectation is left over.
TEST(RunCommand, AnExpectedErrorBoxIsRecorded)
{
    test::FakeMessages messages;
    messages.expectError();
    EXPECT_FALSE(RunCommand(nullptr, messages, [] { throw Error("The disk is full"); }));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, "error");
    EXPECT_EQ(messages.boxes[0].text, "The disk is full");
    EXPECT_FALSE(messages.answersLeft());
}

} // namespace
} // namespace lw
