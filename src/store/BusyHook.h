#pragma once

#include <functional>

namespace lw {

// The store's long steps (a compaction, a backup copy) say that they are
// busy through this hook; a window shows its hourglass meanwhile. Without a
// hook nothing is shown, as on the command line.
using BusyHook = std::function<void(bool busy)>;
void setBusyHook(BusyHook hook);

// Calls the hook with true at its start and false at its end.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Lets the event loop handle what is waiting (a repaint), when there is one.
void processPendingEvents();

} // namespace lw
