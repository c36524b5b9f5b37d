/*
 * Relays SIGTERM, SIGINT and SIGHUP to the event loop through a non-blocking pipe: the handler
 * writes one byte holding the signal number, a QSocketNotifier on the read end calls readPipe, and
 * readPipe emits quitRequested for each byte. The pipe lives at file scope because the handler can
 * reach nothing else.
 */
#include "QuitSignals.h"

#include "base/Error.h"
#include "base/SystemError.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace lw {
namespace {

// [0] is read by the event loop, [1] written by the handler.
int quitPipe[2] = {-1, -1};
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onQuitSignal(int number)
{
    // write() may change errno, and the handler can interrupt code that is about to read it.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a request; nothing else may happen here.
    [[maybe_unused]] const ssize_t written = ::write(quitPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent)
{
    if (::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw Error(
            QStringLiteral("The program cannot watch for the signals that end it: %1").arg(SystemReason(errno)));
    notifier_ = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::readPipe);
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by one of these signals resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    // Default handling returns before the pipe closes, so no handler writes to a closed
    // descriptor.
    for (const int number : kSignals)
        std::signal(number, SIG_DFL);
    delete notifier_;
    ::close(quitPipe[0]);
    ::close(quitPipe[1]);
    quitPipe[0] = quitPipe[1] = -1;
}

void QuitSignals::readPipe()
{
    unsigned char byte = 0;
    // The read end is non-blocking: the loop takes every queued byte and ends when read finds
    // none.
    while (::read(quitPipe[0], &byte, 1) == 1)
        emit quitRequested(byte);
}

} // namespace lw
