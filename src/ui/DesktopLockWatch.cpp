#include "DesktopLockWatch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace lw {
namespace {

const char* const kScreenSavers[] = {"org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver", "org.mate.ScreenSaver",
                                     "org.cinnamon.ScreenSaver"};

} // namespace

DesktopLockWatch::DesktopLockWatch(const QDBusConnection& sessionBus, const QDBusConnection& systemBus, QObject* parent)
    : QObject(parent), system_(systemBus)
{
    // Any sender and any path: the screen savers publish their signal under
    // more than one object.
    QDBusConnection session = sessionBus;
    if (session.isConnected())
        for (const char* iface : kScreenSavers)
            watching_ |= session.connect(QString(), QString(), QString::fromLatin1(iface),
                                         QStringLiteral("ActiveChanged"), this, SLOT(screenSaverActiveChanged(bool)));
    if (system_.isConnected() &&
        system_.connect(QString(), QStringLiteral("/org/freedesktop/login1"),
                        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                        SLOT(prepareForSleep(bool)))) {
        watching_ = true;
        holdSleepDelay();
    }
}

// Asked without waiting: a bus without a login manager answers with an
// error, and the sleep lock then works without the delay.
void DesktopLockWatch::holdSleepDelay()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Lockwell")
         << QStringLiteral("Locking the password database before the computer sleeps") << QStringLiteral("delay");
    auto* pending = new QDBusPendingCallWatcher(system_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answered) {
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *answered;
        if (reply.isValid())
            sleepDelay_ = reply.value();
        answered->deleteLater();
    });
}

void DesktopLockWatch::screenSaverActiveChanged(bool active)
{
    if (active)
        emit lockRequested();
}

void DesktopLockWatch::prepareForSleep(bool sleeping)
{
    if (sleeping) {
        emit lockRequested(); // the lock runs to its end here
        sleepDelay_ = QDBusUnixFileDescriptor(); // and the computer may sleep
    } else {
        holdSleepDelay(); // for the next sleep
    }
}

} // namespace lw
