#pragma once

#include <QPlainTextEdit>
#include <QString>

class QLineEdit;

namespace lw {

// A maximum length for what the user types or pastes into an edit, in place
// of QLineEdit::setMaxLength, which also cuts a text the program sets. A
// stored value longer than the limit is shown whole and stays whole unless
// the user deletes from it; the user can never make the text longer than the
// limit, or than the stored value where that is longer. A paste that does not
// fit goes in as far as it fits.
void SetTypingLimit(QLineEdit* edit, int limit);

// A memo with a typing limit. It refuses what does not fit before it goes
// in: the document is never cut while it reports a change.
class LimitedMemo : public QPlainTextEdit {
public:
    LimitedMemo(int limit, QWidget* parent = nullptr);
    void showStoredText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Characters that may still go in in place of the selection.
    qsizetype room() const;

    int limit_;
    qsizetype allowed_;
};

// Shows a stored value whole in an edit that may carry a typing limit.
void ShowStoredText(QLineEdit* edit, const QString& text);
void ShowStoredText(QPlainTextEdit* edit, const QString& text);

} // namespace lw
