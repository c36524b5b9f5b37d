#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace lw {

// A maximum length for what the user types or pastes into an edit, in place
// of QLineEdit::setMaxLength, which also cuts a text the program sets. A
// stored value longer than the limit is shown whole and stays whole unless
// the user deletes from it; the user can never make the text longer than the
// limit, or than the stored value where that is longer. A paste that does not
// fit goes in as far as it fits.
void SetTypingLimit(QLineEdit* edit, int limit);
void SetTypingLimit(QPlainTextEdit* edit, int limit);

// Shows a stored value whole in an edit that may carry a typing limit.
void ShowStoredText(QLineEdit* edit, const QString& text);
void ShowStoredText(QPlainTextEdit* edit, const QString& text);

} // namespace lw
