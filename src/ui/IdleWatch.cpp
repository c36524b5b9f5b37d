/*
 * Emits idle() once when no key, mouse, wheel, touch or tablet input has reached the program for
 * the set number of minutes. An application-wide event filter stamps each input with the clock's
 * time, and a single-shot timer wakes check(), which measures the time since that stamp and either
 * waits out the rest or emits. A limit of zero turns the watch off.
 */
#include "IdleWatch.h"

#include "interfaces/Clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

namespace lw {
namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

} // namespace

IdleWatch::IdleWatch(const Clock& clock, QObject* parent) : QObject(parent), clock_(clock)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &IdleWatch::check);
    // Every event of the program passes here first.
    QCoreApplication::instance()->installEventFilter(this);
}

// Any limit, new or the same, restarts the count from now and allows a fresh idle(); a negative
// one counts as zero.
void IdleWatch::setLimit(int minutes)
{
    minutes_ = std::max(minutes, 0);
    lastInput_ = clock_.now();
    told_ = false;
    if (minutes_ == 0)
        timer_.stop();
    else
        timer_.start(int(limitMs()));
}

void IdleWatch::check()
{
    if (minutes_ == 0 || told_)
        return;
    const qint64 idleMs = lastInput_.msecsTo(clock_.now());
    if (idleMs < limitMs()) {
        // Input since the timer started has moved the stamp, so the wait is only what is left:
        // with a 5-minute limit and input 2 minutes ago, 3 minutes. A clock set back gives a
        // negative idle time, counted as none.
        timer_.start(int(limitMs() - std::max<qint64>(idleMs, 0)));
        return;
    }
    timer_.stop();
    // told_ keeps idle() to one emission until the next input or setLimit.
    told_ = true;
    emit idle();
}

bool IdleWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (isInput(event->type())) {
        lastInput_ = clock_.now();
        told_ = false;
        if (minutes_ > 0 && !timer_.isActive())
            timer_.start(int(limitMs()));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lw
