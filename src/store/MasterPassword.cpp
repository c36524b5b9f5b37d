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
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

MasterPassword::~MasterPassword()
{
    WipeSecret(bytes_);
}

MasterPassword::MasterPassword(MasterPassword&& other) noexcept
    : state_(std::exchange(other.state_, State::None)), bytes_(std::move(other.bytes_)), salt_(std::move(other.salt_)),
      hash_(std::move(other.hash_))
{
}

MasterPassword& MasterPassword::operator=(MasterPassword&& other) noexcept
{
    if (this != &other) {
        WipeSecret(bytes_);
        state_ = std::exchange(other.state_, State::None);
        bytes_ = std::move(other.bytes_);
        salt_ = std::move(other.salt_);
        hash_ = std::move(other.hash_);
    }
    return *this;
}

void MasterPassword::set(const QString& password)
{
    WipeSecret(bytes_);
    bytes_ = password.toUtf8();
    salt_.clear();
    hash_.clear();
    state_ = State::Held;
}

void MasterPassword::forget(bool keepCheck)
{
    if (keepCheck && state_ == State::Held) {
        salt_.resize(kSaltBytes);
        QRandomGenerator::system()->generate(salt_.begin(), salt_.end());
        hash_ = hashOf(bytes_);
        state_ = hash_.isEmpty() ? State::None : State::Hashed;
    } else if (!keepCheck) {
        salt_.clear();
        hash_.clear();
        state_ = State::None;
    }
    WipeSecret(bytes_);
}

// As slow to guess from as the database file's own key.
QByteArray MasterPassword::hashOf(const QByteArray& utf8) const
{
    QByteArray hash(kHashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()), reinterpret_cast<const unsigned char*>(salt_.constData()),
                          int(salt_.size()), KdfIterations(), EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char*>(hash.data())) != 1)
        hash.clear();
    return hash;
}

bool MasterPassword::matches(const QString& typed) const
{
    QByteArray utf8 = typed.toUtf8();
    bool same = typed.isEmpty();
    if (state_ == State::Held)
        same = sameBytes(utf8, bytes_);
    else if (state_ == State::Hashed)
        same = sameBytes(hashOf(utf8), hash_);
    WipeSecret(utf8);
    return same;
}

QString MasterPassword::text() const
{
    return isHeld() ? QString::fromUtf8(bytes_) : QString();
}

} // namespace lw
