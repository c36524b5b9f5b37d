/*
 * Keeps the password in one of three states: None, Held (UTF-8 bytes) or Hashed (PBKDF2-SHA256
 * with a random 16-byte salt). set stores the bytes and may start the hash on an async thread that
 * reads bytes_ directly. forget collects that result and wipes the bytes, and matches compares
 * against whichever form is kept. Every step that wipes or replaces bytes_ first waits for the
 * pending hash.
 */
#include "MasterPassword.h"

#include "Connection.h"
#include "SecretWipe.h"

#include <QRandomGenerator>
#include <utility>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace lw {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // Sizes are compared first; CRYPTO_memcmp then takes the same time whatever the contents.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

QByteArray hashOf(const char* utf8, qsizetype size, const QByteArray& salt)
{
    QByteArray hash(kHashBytes, Qt::Uninitialized);
    // On a PBKDF2 failure the hash comes back empty, which forget() then treats as no hash (state
    // None).
    if (PKCS5_PBKDF2_HMAC(utf8, int(size), reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                          KdfIterations(), EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char*>(hash.data())) != 1)
        hash.clear();
    return hash;
}

} // namespace

MasterPassword::~MasterPassword()
{
    dropPendingHash();
    WipeSecret(bytes_);
}

// The hashing thread reads the bytes' buffer, which a move hands on as it is.
MasterPassword::MasterPassword(MasterPassword&& other) noexcept
    : state_(std::exchange(other.state_, State::None)), bytes_(std::move(other.bytes_)), salt_(std::move(other.salt_)),
      hash_(std::move(other.hash_)), pendingHash_(std::move(other.pendingHash_))
{
}

MasterPassword& MasterPassword::operator=(MasterPassword&& other) noexcept
{
    if (this != &other) {
        dropPendingHash();
        WipeSecret(bytes_);
        state_ = std::exchange(other.state_, State::None);
        bytes_ = std::move(other.bytes_);
        salt_ = std::move(other.salt_);
        hash_ = std::move(other.hash_);
        pendingHash_ = std::move(other.pendingHash_);
    }
    return *this;
}

// Waits for the hashing thread, which reads the bytes, and drops its result.
void MasterPassword::dropPendingHash() noexcept
{
    if (pendingHash_.valid())
        pendingHash_.wait();
    pendingHash_ = {};
}

void MasterPassword::set(const QString& password, bool keepCheck)
{
    dropPendingHash();
    WipeSecret(bytes_);
    bytes_ = password.toUtf8();
    salt_.clear();
    hash_.clear();
    state_ = State::Held;
    if (keepCheck) {
        salt_.resize(kSaltBytes);
        QRandomGenerator::system()->generate(salt_.begin(), salt_.end());
        // hashOf gets a pointer into bytes_, not a copy, so that buffer must stay unchanged until
        // the future is waited on.
        pendingHash_ = std::async(std::launch::async, hashOf, bytes_.constData(), bytes_.size(), salt_);
    }
}

void MasterPassword::forget()
{
    if (state_ == State::Held) {
        // Without keepCheck, or after a failed hash, the state falls to None.
        hash_ = pendingHash_.valid() ? pendingHash_.get() : QByteArray();
        state_ = hash_.isEmpty() ? State::None : State::Hashed;
    }
    WipeSecret(bytes_);
}

bool MasterPassword::matches(const QString& typed) const
{
    QByteArray utf8 = typed.toUtf8();
    // In state None this starting value decides: only the empty text matches.
    bool same = typed.isEmpty();
    if (state_ == State::Held)
        same = sameBytes(utf8, bytes_);
    else if (state_ == State::Hashed)
        same = sameBytes(hashOf(utf8.constData(), utf8.size(), salt_), hash_);
    WipeSecret(utf8);
    return same;
}

QString MasterPassword::text() const
{
    return isHeld() ? QString::fromUtf8(bytes_) : QString();
}

} // namespace lw
