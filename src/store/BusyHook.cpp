/*
 * Holds one process-wide busy callback in a function-local static. BusyScope calls it around a
 * long step, and nothing happens while none is set.
 */
#include "BusyHook.h"

#include <QCoreApplication>

namespace lw {
namespace {

BusyHook& hook()
{
    static BusyHook theHook;
    return theHook;
}

} // namespace

void setBusyHook(BusyHook h)
{
    hook() = std::move(h);
}

BusyScope::BusyScope()
{
    if (hook())
        hook()(true);
}

BusyScope::~BusyScope()
{
    if (hook())
        hook()(false);
}

void processPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace lw
