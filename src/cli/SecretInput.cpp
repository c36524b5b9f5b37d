#include "SecretInput.h"

#include "CliExit.h"
#include "store/SecretWipe.h"

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace lw::cli {
namespace {

// Echo off for its lifetime, when standard input is a terminal.
class NoEcho {
public:
    NoEcho()
    {
        if (tcgetattr(STDIN_FILENO, &saved_) != 0)
            return;
        termios quiet = saved_;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~NoEcho()
    {
        if (active_)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

} // namespace

QString readSecret(const QString& prompt)
{
    const bool terminal = isatty(STDIN_FILENO) != 0;
    std::string line;
    bool ended = true;
    {
        std::unique_ptr<NoEcho> quiet;
        if (terminal) {
            std::fputs(qPrintable(prompt), stderr);
            std::fflush(stderr);
            quiet = std::make_unique<NoEcho>();
        }
        // Read byte by byte, so that nothing past the line stays in a buffer
        // of ours and a second secret can follow on the next line.
        char c = 0;
        while (read(STDIN_FILENO, &c, 1) == 1) {
            if (c == '\n') {
                ended = false;
                break;
            }
            line.push_back(c);
        }
        c = 0;
        if (terminal)
            std::fputs("\n", stderr);
    }
    if (ended && line.empty()) {
        WipeSecret(line);
        throw CliError(kFailure, QStringLiteral("No password was given: the input ended."));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    QString secret = QString::fromUtf8(line.data(), qsizetype(line.size()));
    WipeSecret(line);
    return secret;
}

} // namespace lw::cli
