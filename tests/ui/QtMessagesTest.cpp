/*
 * Checks the message boxes that QtMessages shows. A table of cases gives each box's icon, buttons
 * and the answers that Enter and Escape lead to. Two parameterised tests drive every case through
 * ModalDriver, which runs a queued step on each box once it is up. The ask lambdas turn void, bool
 * and SaveAnswer results into text, so all cases compare the same way. Two further tests check the
 * save box's No button and that text is shown literally, line breaks included.
 */
#include "ui/QtMessages.h"

#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace lw {
namespace {

using test::ModalDriver;
using B = QMessageBox;

// What one kind of box looks like and how it answers Enter and Escape.
struct BoxCase {
    const char* name;
    // Boxes that only inform have no answer, so their lambdas give back "done".
    std::function<QString(QtMessages&, const QString&)> ask; // the answer, as text
    B::Icon icon;
    B::StandardButtons buttons;
    // The text that ask returns when Return closes the box; onEscape is the same for Escape. For
    // example, the save box answers "yes" to Return and "cancel" to Escape.
    QString onEnter;
    QString onEscape;
};

// Yes and No map to their own words, and any other value maps to "cancel".
QString answerText(SaveAnswer a)
{
    return a == SaveAnswer::Yes ? "yes" : a == SaveAnswer::No ? "no" : "cancel";
}

const BoxCase kCases[] = {
    {"info",
     [](QtMessages& m, const QString& t) {
         m.ShowInfo(t);
         return QString("done");
     },
     B::Information, B::Ok, "done", "done"},
    {"plain",
     [](QtMessages& m, const QString& t) {
         m.ShowPlain(t);
         return QString("done");
     },
     B::NoIcon, B::Ok, "done", "done"},
    {"confirm", [](QtMessages& m, const QString& t) { return QString(m.Confirm(t) ? "yes" : "no"); }, B::Question,
     B::Yes | B::Cancel, "yes", "no"},
    {"yesno", [](QtMessages& m, const QString& t) { return QString(m.AskYesNo(t) ? "yes" : "no"); }, B::Warning,
     B::Yes | B::No, "yes", "no"},
    {"save", [](QtMessages& m, const QString& t) { return answerText(m.AskSave(t)); }, B::Question,
     B::Yes | B::No | B::Cancel, "yes", "cancel"},
    {"okcancel", [](QtMessages& m, const QString& t) { return QString(m.AskOkCancel(t) ? "ok" : "cancel"); },
     B::Question, B::Ok | B::Cancel, "ok", "cancel"},
    {"error",
     [](QtMessages& m, const QString& t) {
         // ShowError takes its parent explicitly, and m.parent() is passed so that the owner check
         // below still holds for this case.
         m.ShowError(m.parent(), t);
         return QString("done");
     },
     B::Critical, B::Ok, "done", "done"},
};

class QtMessagesKinds : public ::testing::TestWithParam<BoxCase> { };

TEST_P(QtMessagesKinds, ShowsItsIconButtonsAndCaption)
{
    const BoxCase& c = GetParam();
    QWidget owner;
    QtMessages messages(&owner);
    B::Icon icon{};
    B::StandardButtons buttons;
    QString title, text;
    QWidget* parent = nullptr;
    ModalDriver modal;
    // The step records what the box showed, then presses Escape so that the box closes and ask can
    // return.
    modal.then<B>([&](B& box) {
        icon = box.icon();
        buttons = box.standardButtons();
        title = box.windowTitle();
        text = box.text();
        parent = box.parentWidget();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    c.ask(messages, "Delete the group \"Mail\"?\nAll of it?");
    // No steps left means the box really opened and the step ran.
    ASSERT_EQ(modal.stepsLeft(), 0);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(title, "Lockwell");
    EXPECT_EQ(text, "Delete the group \"Mail\"?\nAll of it?");
    // The box must be parented to the widget given to the QtMessages constructor.
    EXPECT_EQ(parent, &owner);
}

TEST_P(QtMessagesKinds, EnterTakesTheDefaultAndEscapeTheWayOut)
{
    const BoxCase& c = GetParam();
    QtMessages messages;
    // Each key gets its own ModalDriver, so every box that opens is answered by exactly one step.
    for (auto [key, expected] : {std::pair{Qt::Key_Return, c.onEnter}, std::pair{Qt::Key_Escape, c.onEscape}}) {
        ModalDriver modal;
        // The key is copied through an init-capture because C++17 lambdas cannot capture a
        // structured binding directly.
        modal.then<B>([key = key](B& box) { QTest::keyClick(&box, key); });
        EXPECT_EQ(c.ask(messages, "Question"), expected) << "key " << key;
        EXPECT_EQ(modal.stepsLeft(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, QtMessagesKinds, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(QtMessages, SaveQuestionAnswersNoWithItsButton)
{
    QtMessages messages;
    ModalDriver modal;
    // The button is clicked because, for the save box, neither Return nor Escape gives No.
    modal.then<B>([](B& box) { box.button(B::No)->click(); });
    EXPECT_EQ(messages.AskSave("Save Changes to this account?"), SaveAnswer::No);
}

TEST(QtMessages, TextIsShownAsTypedWithItsLineBreaks)
{
    // An account description may look like markup; it is shown literally.
    QtMessages messages;
    QString shown;
    ModalDriver modal;
    modal.then<B>([&](B& box) {
        // shown stays empty unless the box uses PlainText, so text treated as markup fails the
        // check.
        shown = box.textFormat() == Qt::PlainText ? box.text() : QString();
        box.button(B::Ok)->click();
    });
    messages.ShowInfo("Delete <b>Bank</b>?\r\nAll passwords in this group will also be deleted!");
    // The "\r\n" typed by the caller is expected to appear as a single "\n".
    EXPECT_EQ(shown, "Delete <b>Bank</b>?\nAll passwords in this group will also be deleted!");
}

} // namespace
} // namespace lw
