#pragma once

#include <QObject>

class QSocketNotifier;

namespace lw {

// Turns SIGTERM, SIGINT and SIGHUP into a signal of the event loop: the
// handler only writes the signal's number into a pipe, and the loop reads it
// back and emits quitRequested(). One instance per program; the signals get
// their default handling back when it is destroyed.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

signals:
    // Emitted for every signal that arrives; the receiver decides what a
    // second one means.
    void quitRequested(int signal);

private:
    void readPipe();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace lw
