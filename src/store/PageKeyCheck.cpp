#include "PageKeyCheck.h"

#include "Connection.h"
#include "SecretWipe.h"

#include <QFile>
#include <QMessageAuthenticationCode>
#include <QtEndian>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace lw {
namespace {

// The engine's page format: a 16-byte salt opens the file; each page ends
// with its initialisation vector and an HMAC-SHA1 of the encrypted page and
// the vector, followed by the page number (4 bytes, little-endian), in a
// reserve rounded up to the cipher's block size.
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
constexpr int kIvBytes = 16;
constexpr int kMacBytes = 20;
constexpr int kReserveBytes = 48;
// The authentication key is derived from the encryption key with the salt
// masked by this byte, in this many rounds.
constexpr unsigned char kMacSaltMask = 0x3a;
constexpr int kMacKeyRounds = 2;
// Pages looked at after the first; any one that authenticates proves the key.
constexpr int kPagesLookedAt = 4;

// A derived key, wiped when it goes.
struct DerivedKey {
    unsigned char bytes[kKeyBytes] = {};
    ~DerivedKey() { OPENSSL_cleanse(bytes, sizeof bytes); }
};

bool derive(const char* secret, int secretBytes, const QByteArray& salt, int rounds, DerivedKey& out)
{
    return PKCS5_PBKDF2_HMAC_SHA1(secret, secretBytes, reinterpret_cast<const unsigned char*>(salt.constData()),
                                  int(salt.size()), rounds, kKeyBytes, out.bytes) == 1;
}

bool pageAuthenticates(const QByteArray& page, quint32 number, const QByteArray& macKey)
{
    const qsizetype covered = page.size() - kReserveBytes + kIvBytes;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha1, macKey);
    mac.addData(page.constData(), covered);
    char numberBytes[4];
    qToLittleEndian(number, numberBytes);
    mac.addData(numberBytes, 4);
    return mac.result() == page.mid(covered, kMacBytes);
}

} // namespace

bool PasswordFitsLaterPages(const QString& path, const QString& password, int kdfIterations)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray salt = file.read(kSaltBytes);
    if (salt.size() != kSaltBytes)
        return false;
    DerivedKey key, macKey;
    {
        const SecretBytes secret(password.toUtf8());
        if (!derive(secret.data(), secret.size(), salt, kdfIterations, key))
            return false;
    }
    QByteArray macSalt = salt;
    for (char& c : macSalt)
        c = char(c ^ kMacSaltMask);
    if (!derive(reinterpret_cast<const char*>(key.bytes), kKeyBytes, macSalt, kMacKeyRounds, macKey))
        return false;
    const SecretBytes macKeyBytes(QByteArray(reinterpret_cast<const char*>(macKey.bytes), kKeyBytes));
    const QByteArray macKeyView = QByteArray::fromRawData(macKeyBytes.data(), macKeyBytes.size());
    // Files of this program have one of two page sizes.
    for (const int pageSize : {kDatabasePageSize, kLegacyPageSize}) {
        for (quint32 number = 2; number < 2 + kPagesLookedAt; ++number) {
            if (!file.seek(qint64(number - 1) * pageSize))
                break;
            const QByteArray page = file.read(pageSize);
            if (page.size() != pageSize)
                break;
            if (pageAuthenticates(page, number, macKeyView))
                return true;
        }
    }
    return false;
}

} // namespace lw
