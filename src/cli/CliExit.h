#pragma once

#include "base/Error.h"

namespace lw::cli {

// The exit codes of lockwell-cli.
enum ExitCode : int {
    kSuccess = 0,
    kFailure = 1,
    kUsage = 2,
    kWrongPassword = 3,
    kInUse = 4,
};

// A failure that ends the command with its own exit code and text (printed
// on standard error).
class CliError : public Error {
public:
    CliError(ExitCode code, const QString& text) : Error(text), code_(code) { }
    ExitCode code() const { return code_; }

private:
    ExitCode code_;
};

} // namespace lw::cli
