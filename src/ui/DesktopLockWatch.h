#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

namespace lw {

// Tells when the desktop locks its screen or the computer is about to sleep,
// from the signals of the desktop's buses: ActiveChanged(true) of the screen
// savers on the session bus (org.freedesktop.ScreenSaver, which KDE Plasma
// and most desktops send, and GNOME's org.gnome.ScreenSaver) and
// PrepareForSleep(true) of org.freedesktop.login1.Manager on the system bus.
// A bus that is not there is left out without a message.
//
// So that the lock is done before the computer sleeps, the watch holds a
// delay lock of the login manager (Inhibit "sleep", "delay") while the
// computer is awake, and lets it go once the lock it asked for has run.
class DesktopLockWatch : public QObject {
    Q_OBJECT
public:
    DesktopLockWatch(const QDBusConnection& sessionBus, const QDBusConnection& systemBus, QObject* parent = nullptr);

    // Whether either bus is listened to.
    bool isWatching() const { return watching_; }

signals:
    // The screen has locked or the computer is going to sleep.
    void lockRequested();

private slots:
    void screenSaverActiveChanged(bool active);
    void prepareForSleep(bool sleeping);

private:
    void holdSleepDelay();

    bool watching_ = false;
    QDBusConnection system_;
    QDBusUnixFileDescriptor sleepDelay_; // the login manager waits while it is open
};

} // namespace lw
