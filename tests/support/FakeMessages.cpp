/*
 * Answers the program's questions from the queue that FakeMessages' queue methods fill, and
 * records every box shown. Each box is first appended to boxes, so texts() lists it even when it
 * is unexpected. It then takes the front of answers_ only if that entry holds the matching kind.
 * Otherwise the test gets a non-fatal failure and a fixed fallback: false, Cancel, or nothing.
 */
#include "FakeMessages.h"

#include <gtest/gtest.h>

namespace lw::test {

bool FakeMessages::nextBool(const QString& kind, const QString& text)
{
    boxes.push_back({kind, text});
    // A front entry of another kind stays queued, so a later box of the right kind can still take
    // it.
    if (answers_.empty() || !std::holds_alternative<bool>(answers_.front())) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return false;
    }
    bool a = std::get<bool>(answers_.front());
    answers_.pop_front();
    return a;
}

SaveAnswer FakeMessages::AskSave(const QString& text)
{
    boxes.push_back({"save", text});
    if (answers_.empty() || !std::holds_alternative<SaveAnswer>(answers_.front())) {
        ADD_FAILURE() << "unexpected save question: " << text.toStdString();
        return SaveAnswer::Cancel;
    }
    SaveAnswer a = std::get<SaveAnswer>(answers_.front());
    answers_.pop_front();
    return a;
}

void FakeMessages::ShowError(QObject*, const QString& text)
{
    boxes.push_back({"error", text});
    if (answers_.empty() || !std::holds_alternative<ErrorExpected>(answers_.front())) {
        ADD_FAILURE() << "unexpected error box: " << text.toStdString();
        return;
    }
    answers_.pop_front();
}

// The texts come back in the order the boxes were shown, whatever their kind.
QStringList FakeMessages::texts() const
{
    QStringList out;
    for (const Box& b : boxes)
        out << b.text;
    return out;
}

} // namespace lw::test
