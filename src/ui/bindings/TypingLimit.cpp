#include "TypingLimit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QValidator>
#include <algorithm>

namespace lw {
namespace {

// What the user may bring the text up to: the limit, or the length of a
// longer text the program has shown, shrinking as the user deletes from it.
struct Room {
    int limit = 0;
    int allowed = 0;
    bool showing = false; // the program is setting the text
    void follow(qsizetype length) { allowed = std::max<qsizetype>(limit, length); }
};

// For a line edit the check runs as a validator, so that the toolkit takes
// back a keystroke that does not fit instead of the text being set anew.
class LineRoom : public QValidator {
public:
    LineRoom(QLineEdit* edit, int limit) : QValidator(edit)
    {
        room.limit = limit;
        room.follow(edit->text().size());
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            room.follow(text.size());
            previous = text;
        });
        previous = edit->text();
    }

    State validate(QString& input, int& pos) const override
    {
        if (room.showing || input.size() <= room.allowed)
            return Acceptable;
        // What was typed or pasted ends at the caret: keep the part that fits.
        const qsizetype excess = input.size() - room.allowed;
        if (pos >= excess) {
            input.remove(pos - excess, excess);
            pos -= int(excess);
        } else {
            input.truncate(room.allowed);
            pos = std::min<int>(pos, int(input.size()));
        }
        return input == previous ? Invalid : Acceptable;
    }

    Room room;
    QString previous;
};

LineRoom* roomOf(QLineEdit* edit)
{
    return dynamic_cast<LineRoom*>(const_cast<QValidator*>(edit->validator()));
}

} // namespace

void SetTypingLimit(QLineEdit* edit, int limit)
{
    Q_ASSERT(!edit->validator());
    edit->setValidator(new LineRoom(edit, limit));
}

void ShowStoredText(QLineEdit* edit, const QString& text)
{
    LineRoom* room = roomOf(edit);
    if (!room) {
        edit->setText(text);
        return;
    }
    const QScopedValueRollback showing(room->room.showing, true);
    room->room.follow(text.size());
    edit->setText(text);
}

void ShowStoredText(QPlainTextEdit* edit, const QString& text)
{
    if (auto* memo = dynamic_cast<LimitedMemo*>(edit))
        memo->showStoredText(text);
    else
        edit->setPlainText(text);
}

LimitedMemo::LimitedMemo(int limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit), allowed_(limit)
{
    // What the user deletes from a longer stored text cannot be typed again.
    connect(this, &QPlainTextEdit::textChanged, this,
            [this] { allowed_ = std::max<qsizetype>(limit_, std::min(allowed_, toPlainText().size())); });
}

void LimitedMemo::showStoredText(const QString& text)
{
    allowed_ = std::max<qsizetype>(limit_, text.size());
    setPlainText(text);
}

qsizetype LimitedMemo::room() const
{
    const QTextCursor cursor = textCursor();
    return allowed_ - (toPlainText().size() - (cursor.selectionEnd() - cursor.selectionStart()));
}

void LimitedMemo::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool types =
        !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\r') || text.at(0) == QLatin1Char('\t'));
    if (types && !isReadOnly() && room() < text.size()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedMemo::inputMethodEvent(QInputMethodEvent* event)
{
    const qsizetype space = std::max<qsizetype>(room(), 0);
    if (event->commitString().size() > space)
        event->setCommitString(event->commitString().left(space), event->replacementStart(),
                               event->replacementLength());
    QPlainTextEdit::inputMethodEvent(event);
}

void LimitedMemo::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData fitting;
    fitting.setText(source->text().left(std::max<qsizetype>(room(), 0)));
    QPlainTextEdit::insertFromMimeData(&fitting);
}

} // namespace lw
