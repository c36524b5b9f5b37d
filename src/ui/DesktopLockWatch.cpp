#include "DesktopLockWatch.h"

namespace lw {
namespace {

const char* const kScreenSavers[] = {"org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver", "org.mate.ScreenSaver",
                                     "org.cinnamon.ScreenSaver"};

} // namespace

DesktopLockWatch::DesktopLockWatch(const QDBusConnection& sessionBus, const QDBusConnection& systemBus, QObject* parent)
    : QObject(parent)
{
    // Any sender and any path: the screen savers publish their signal under
    // more than one object.
    QDBusConnection session = sessionBus;
    if (session.isConnected())
        for (const char* iface : kScreenSavers)
            watching_ |= session.connect(QString(), QString(), QString::fromLatin1(iface),
                                         QStringLiteral("ActiveChanged"), this, SLOT(screenSaverActiveChanged(bool)));
    QDBusConnection system = systemBus;
    if (system.isConnected())
        watching_ |= system.connect(QString(), QStringLiteral("/org/freedesktop/login1"),
                                    QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                    this, SLOT(prepareForSleep(bool)));
}

void DesktopLockWatch::screenSaverActiveChanged(bool active)
{
    if (active)
        emit lockRequested();
}

void DesktopLockWatch::prepareForSleep(bool sleeping)
{
    if (sleeping)
        emit lockRequested();
}

} // namespace lw
