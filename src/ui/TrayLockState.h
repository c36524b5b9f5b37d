#pragma once

#include <QString>
#include <QVariant>
#include <utility>

namespace lw {

// Where the main window stands: on the screen or hidden in the tray, and
// whether a lock has closed the database. The locks, the tray commands and
// the unlock dialog ask this, and nothing else carries these facts.
class TrayLockState {
public:
    // Where a lock left the database: its current group by name and its
    // current account by number (null when there was none).
    struct Place {
        QString group;
        QVariant account;
    };

    // Hidden in the tray (or, on a desktop without one, hidden until the
    // program is started again).
    bool hiddenInTray() const { return hidden_; }
    // Locked: a lock has closed the database; the master password opens it
    // again at the place the lock left it.
    bool locked() const { return locked_; }
    const Place& place() const { return place_; }

    void hideInTray() { hidden_ = true; }
    // Called once the lock has closed the database.
    void lock(Place place)
    {
        locked_ = true;
        place_ = std::move(place);
    }
    // The window is back on the screen: neither hidden nor locked.
    void shown()
    {
        hidden_ = false;
        unlocked();
    }
    // The database is open again (or another one is): the lock is over.
    void unlocked()
    {
        locked_ = false;
        place_ = {};
    }

private:
    bool hidden_ = false;
    bool locked_ = false;
    Place place_;
};

} // namespace lw
