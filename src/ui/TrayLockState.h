#pragma once

namespace lw {

// Where the main window stands: on the screen or hidden in the tray, and
// whether a lock makes the way back ask for the master password. The idle
// lock, the tray commands and the unlock dialog ask this, and nothing else
// carries these two facts.
class TrayLockState {
public:
    // Hidden in the tray (or, on a desktop without one, hidden until the
    // program is started again).
    bool hiddenInTray() const { return hidden_; }
    // Locked: the way back asks for the master password, whatever the
    // database's own choice.
    bool locked() const { return locked_; }

    void hideInTray() { hidden_ = true; }
    void lock() { locked_ = true; }
    // The window is back on the screen: neither hidden nor locked.
    void shown()
    {
        hidden_ = false;
        locked_ = false;
    }
    // A lock goes with its database; the window stays where it is.
    void databaseClosed() { locked_ = false; }

private:
    bool hidden_ = false;
    bool locked_ = false;
};

} // namespace lw
