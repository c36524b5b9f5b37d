#pragma once

#include <QByteArray>
#include <QString>

#include <future>

namespace lw {

// The master password of the database opened last, as the program keeps it.
//
// While its database is open the password is held as bytes, which a close
// needs (the scramble's key text, the key of a compacted copy) and which are
// wiped when the close has done. What may stay after that is only what the
// check on the way back from the tray needs: a salted hash, as slow to guess
// from as the database file's own key, from which the password cannot be
// read back. The hash is worked out on a thread of its own while the
// database is open, so that neither the unlock nor the close waits for it.
class MasterPassword {
public:
    MasterPassword() = default;
    ~MasterPassword();
    MasterPassword(const MasterPassword&) = delete;
    MasterPassword& operator=(const MasterPassword&) = delete;
    // Moves the bytes without a copy; the one it replaces is wiped.
    MasterPassword(MasterPassword&& other) noexcept;
    MasterPassword& operator=(MasterPassword&& other) noexcept;

    // Holds `password` (a copy of its own) in place of the one before; with
    // `keepCheck`, forget() leaves a hash of it.
    void set(const QString& password, bool keepCheck);
    // Wipes the held bytes, leaving the hash when set() asked for one.
    void forget();

    // Whether `typed` is the password: exactly, case included. Against the
    // held bytes, or the hash once they are forgotten; when nothing is known
    // only the empty text matches.
    bool matches(const QString& typed) const;

    bool isHeld() const { return state_ == State::Held; }
    // A copy of the held password, for the caller to wipe; empty once it is
    // forgotten.
    QString text() const;

private:
    void dropPendingHash() noexcept;

    enum class State { None, Held, Hashed };
    State state_ = State::None;
    QByteArray bytes_;
    QByteArray salt_;
    QByteArray hash_;
    std::future<QByteArray> pendingHash_;
};

} // namespace lw
