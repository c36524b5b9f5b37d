#pragma once

#include <QString>

namespace lw::cli {

// Reads a secret: from the terminal without echo, after the prompt on
// standard error, when standard input is a terminal; otherwise one line of
// standard input (without its line end). Throws CliError when the input
// ends before a line was given. Every buffer on the way is wiped.
QString readSecret(const QString& prompt);

} // namespace lw::cli
