#pragma once

#include "base/Error.h"

#include <QString>
#include <functional>

class QWidget;

namespace lw {

class Messages;

// The standard error box over `parent`: critical icon, an OK button,
// captioned "Lockwell". Shown through `messages`, like every other box.
void ShowErrorBox(QWidget* parent, Messages& messages, const QString& text);

// Runs one user command. A SilentAbort ends it without a word; any other
// std::exception (an lw::Error among them) ends it and its text is shown in
// the error box, after which the program goes on. Returns true when the
// command ran to its end.
bool RunCommand(QWidget* parent, Messages& messages, const std::function<void()>& command);

} // namespace lw
