#pragma once

#include "interfaces/Messages.h"

#include <QStringList>
#include <deque>
#include <variant>

namespace lw::test {

// Records every box shown and answers questions from a queue. A question with
// no queued answer, and an error box that was not expected, fail the test
// with the box's text (at once: no box waits for a click).
class FakeMessages : public Messages {
public:
    struct Box {
        QString kind; // "info", "plain", "confirm", "yesno", "save", "okcancel", "error"
        QString text;
    };

    void queueAnswer(bool yes) { answers_.push_back(yes); }
    void queueSave(SaveAnswer a) { answers_.push_back(a); }
    // The next box in the queue is an error box the test means to cause.
    void expectError() { answers_.push_back(ErrorExpected{}); }

    void ShowInfo(const QString& text) override { boxes.push_back({"info", text}); }
    void ShowPlain(const QString& text) override { boxes.push_back({"plain", text}); }
    bool Confirm(const QString& text) override { return nextBool("confirm", text); }
    bool AskYesNo(const QString& text) override { return nextBool("yesno", text); }
    SaveAnswer AskSave(const QString& text) override;
    bool AskOkCancel(const QString& text) override { return nextBool("okcancel", text); }
    void ShowError(QObject* owner, const QString& text) override;

    QStringList texts() const;
    bool answersLeft() const { return !answers_.empty(); }

    std::vector<Box> boxes;

private:
    bool nextBool(const QString& kind, const QString& text);
    struct ErrorExpected { };
    std::deque<std::variant<bool, SaveAnswer, ErrorExpected>> answers_;
};

} // namespace lw::test
