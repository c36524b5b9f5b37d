#pragma once

#include <QByteArray>
#include <QString>

namespace lw {

// The master password of the database opened last, as the program keeps it.
//
// While its database is open the password is held as bytes, which a close
// needs (the scramble's key text, the key of a compacted copy) and which are
// wiped when the close has done. What is left after that is only what the
// check on the way back from the tray needs: a salted hash, from which the
// password cannot be read back.
class MasterPassword {
public:
    MasterPassword() = default;
    ~MasterPassword();
    MasterPassword(const MasterPassword&) = delete;
    MasterPassword& operator=(const MasterPassword&) = delete;
    // Moves the bytes without a copy; the one it replaces is wiped.
    MasterPassword(MasterPassword&& other) noexcept;
    MasterPassword& operator=(MasterPassword&& other) noexcept;

    // Holds `password` (a copy of its own), in place of the one before.
    void set(const QString& password);
    // Wipes the held bytes; with `keepCheck`, a salted hash of them stays
    // for matches(), otherwise (and for a hash) nothing.
    void forget(bool keepCheck);

    // Whether `typed` is the password: exactly, case included. Against the
    // held bytes, or the hash once they are forgotten; before any password
    // was set only the empty text matches.
    bool matches(const QString& typed) const;

    bool isHeld() const { return state_ == State::Held; }
    // A copy of the held password, for the caller to wipe; empty once it is
    // forgotten.
    QString text() const;

private:
    QByteArray hashOf(const QByteArray& utf8) const;

    enum class State { None, Held, Hashed };
    State state_ = State::None;
    QByteArray bytes_;
    QByteArray salt_;
    QByteArray hash_;
};

} // namespace lw
