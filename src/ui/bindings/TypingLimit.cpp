#include "TypingLimit.h"

#include <QLineEdit>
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

class MemoRoom : public QObject {
public:
    MemoRoom(QPlainTextEdit* edit, int limit) : QObject(edit)
    {
        room.limit = limit;
        room.follow(edit->toPlainText().size());
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] { checkLength(edit); });
    }

    void checkLength(QPlainTextEdit* edit)
    {
        const qsizetype length = edit->toPlainText().size();
        if (room.showing || length <= room.allowed) {
            room.follow(length);
            return;
        }
        // Cut what does not fit from what was just typed or pasted, which
        // ends at the caret.
        const int excess = int(length - room.allowed);
        QTextCursor cursor = edit->textCursor();
        const int end = cursor.position() >= excess ? cursor.position() : int(length);
        cursor.setPosition(end - excess);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        edit->setTextCursor(cursor);
    }

    Room room;
};

LineRoom* roomOf(QLineEdit* edit)
{
    return dynamic_cast<LineRoom*>(const_cast<QValidator*>(edit->validator()));
}

MemoRoom* roomOf(QPlainTextEdit* edit)
{
    return edit->findChild<MemoRoom*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void SetTypingLimit(QLineEdit* edit, int limit)
{
    Q_ASSERT(!edit->validator());
    edit->setValidator(new LineRoom(edit, limit));
}

void SetTypingLimit(QPlainTextEdit* edit, int limit)
{
    new MemoRoom(edit, limit);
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
    MemoRoom* room = roomOf(edit);
    if (!room) {
        edit->setPlainText(text);
        return;
    }
    const QScopedValueRollback showing(room->room.showing, true);
    room->room.follow(text.size());
    edit->setPlainText(text);
}

} // namespace lw
