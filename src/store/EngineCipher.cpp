#include "EngineCipher.h"

#include "EngineMemory.h"

#include <sqlite3.h>

// The low-level SHA-1 calls are deprecated in OpenSSL 3 but kept; they are
// the only ones that take a prepared hash state without an allocation.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstring>
#include <memory>

// The engine's interface for a cipher, as its library exports it without a
// header (SQLCipher 3.4).
extern "C" {
struct sqlcipher_provider {
    int (*activate)(void* ctx);
    int (*deactivate)(void* ctx);
    const char* (*get_provider_name)(void* ctx);
    int (*add_random)(void* ctx, void* buffer, int length);
    int (*random)(void* ctx, void* buffer, int length);
    int (*hmac)(void* ctx, unsigned char* hmac_key, int key_sz, unsigned char* in, int in_sz, unsigned char* in2,
                int in2_sz, unsigned char* out);
    int (*kdf)(void* ctx, const unsigned char* pass, int pass_sz, unsigned char* salt, int salt_sz, int workfactor,
               int key_sz, unsigned char* key);
    int (*cipher)(void* ctx, int mode, unsigned char* key, int key_sz, unsigned char* iv, unsigned char* in, int in_sz,
                  unsigned char* out);
    int (*set_cipher)(void* ctx, const char* cipher_name);
    const char* (*get_cipher)(void* ctx);
    int (*get_key_sz)(void* ctx);
    int (*get_iv_sz)(void* ctx);
    int (*get_block_sz)(void* ctx);
    int (*get_hmac_sz)(void* ctx);
    int (*ctx_copy)(void* target_ctx, void* source_ctx);
    int (*ctx_cmp)(void* c1, void* c2);
    int (*ctx_init)(void** ctx);
    int (*ctx_free)(void** ctx);
    int (*fips_status)(void* ctx);
    const char* (*get_provider_version)(void* ctx);
};
int sqlcipher_register_provider(sqlcipher_provider* p);
sqlcipher_provider* sqlcipher_get_provider();
}

namespace lw {
namespace {

constexpr int kEncrypt = 1; // the engine's mode for encryption; 0 decrypts
constexpr int kMaxKey = 64;

// HMAC-SHA1 with the key's inner and outer hash states prepared once.
class PreparedHmac {
public:
    ~PreparedHmac() { forget(); }

    void forget() { OPENSSL_cleanse(this, sizeof *this); }

    void sign(const unsigned char* key, int keySize, const unsigned char* in, int inSize, const unsigned char* in2,
              int in2Size, unsigned char* out)
    {
        if (!prepared_ || keySize != keySize_ || std::memcmp(key, key_, size_t(keySize)) != 0)
            prepare(key, keySize);
        SHA_CTX hash = inner_;
        unsigned char digest[SHA_DIGEST_LENGTH];
        SHA1_Update(&hash, in, size_t(inSize));
        SHA1_Update(&hash, in2, size_t(in2Size));
        SHA1_Final(digest, &hash);
        hash = outer_;
        SHA1_Update(&hash, digest, sizeof digest);
        SHA1_Final(out, &hash);
        OPENSSL_cleanse(&hash, sizeof hash);
        OPENSSL_cleanse(digest, sizeof digest);
    }

private:
    void prepare(const unsigned char* key, int keySize)
    {
        forget();
        unsigned char block[SHA_CBLOCK] = {};
        if (keySize > SHA_CBLOCK)
            SHA1(key, size_t(keySize), block); // a long key is hashed first
        else
            std::memcpy(block, key, size_t(keySize));
        unsigned char pad[SHA_CBLOCK];
        for (int i = 0; i < SHA_CBLOCK; ++i)
            pad[i] = block[i] ^ 0x36;
        SHA1_Init(&inner_);
        SHA1_Update(&inner_, pad, sizeof pad);
        for (int i = 0; i < SHA_CBLOCK; ++i)
            pad[i] = block[i] ^ 0x5c;
        SHA1_Init(&outer_);
        SHA1_Update(&outer_, pad, sizeof pad);
        OPENSSL_cleanse(pad, sizeof pad);
        OPENSSL_cleanse(block, sizeof block);
        if (keySize <= kMaxKey) { // a longer key is prepared again each time
            std::memcpy(key_, key, size_t(keySize));
            keySize_ = keySize;
            prepared_ = true;
        }
    }

    SHA_CTX inner_;
    SHA_CTX outer_;
    unsigned char key_[kMaxKey];
    int keySize_ = 0;
    bool prepared_ = false;
};

// One direction of the block cipher with its key schedule kept.
class PreparedCipher {
public:
    ~PreparedCipher() { forget(); }

    void forget()
    {
        EVP_CIPHER_CTX_free(ctx_);
        ctx_ = nullptr;
        OPENSSL_cleanse(key_, sizeof key_);
        keySize_ = 0;
    }

    bool run(const EVP_CIPHER* cipher, int mode, const unsigned char* key, int keySize, const unsigned char* iv,
             const unsigned char* in, int inSize, unsigned char* out)
    {
        if (ctx_ && keySize == keySize_ && std::memcmp(key, key_, size_t(keySize)) == 0) {
            if (EVP_CipherInit_ex(ctx_, nullptr, nullptr, nullptr, iv, mode) != 1)
                return false;
        } else if (!prepare(cipher, mode, key, keySize, iv)) {
            return false;
        }
        int written = 0;
        int last = 0;
        return EVP_CipherUpdate(ctx_, out, &written, in, inSize) == 1 &&
               EVP_CipherFinal_ex(ctx_, out + written, &last) == 1 && written + last == inSize;
    }

private:
    bool prepare(const EVP_CIPHER* cipher, int mode, const unsigned char* key, int keySize, const unsigned char* iv)
    {
        forget();
        if (keySize > kMaxKey)
            return false;
        ctx_ = EVP_CIPHER_CTX_new();
        if (!ctx_ || EVP_CipherInit_ex(ctx_, cipher, nullptr, nullptr, nullptr, mode) != 1 ||
            EVP_CIPHER_CTX_set_padding(ctx_, 0) != 1 || EVP_CipherInit_ex(ctx_, nullptr, nullptr, key, iv, mode) != 1) {
            forget();
            return false;
        }
        std::memcpy(key_, key, size_t(keySize));
        keySize_ = keySize;
        return true;
    }

    EVP_CIPHER_CTX* ctx_ = nullptr;
    unsigned char key_[kMaxKey] = {};
    int keySize_ = 0;
};

// What one of the engine's cipher contexts keeps: the cipher chosen and the
// prepared keys. The engine gives each context to one connection at a time.
struct CipherState {
    const EVP_CIPHER* cipher = EVP_aes_256_cbc();
    PreparedHmac hmac;
    PreparedCipher encrypt;
    PreparedCipher decrypt;

    void forgetKeys()
    {
        hmac.forget();
        encrypt.forget();
        decrypt.forget();
    }
};

CipherState& state(void* ctx)
{
    return *static_cast<CipherState*>(ctx);
}

int ok(bool done)
{
    return done ? SQLITE_OK : SQLITE_ERROR;
}

const char* providerName(void*)
{
    return kEngineCipherName;
}

int nothing(void*)
{
    return SQLITE_OK;
}

int addRandom(void*, void* buffer, int length)
{
    RAND_add(buffer, length, 0);
    return SQLITE_OK;
}

int randomBytes(void*, void* buffer, int length)
{
    return ok(RAND_bytes(static_cast<unsigned char*>(buffer), length) == 1);
}

int hmac(void* ctx, unsigned char* key, int keySize, unsigned char* in, int inSize, unsigned char* in2, int in2Size,
         unsigned char* out)
{
    if (keySize < 0 || inSize < 0 || in2Size < 0)
        return SQLITE_ERROR;
    state(ctx).hmac.sign(key, keySize, in, inSize, in2, in2Size, out);
    return SQLITE_OK;
}

int kdf(void*, const unsigned char* pass, int passSize, unsigned char* salt, int saltSize, int workfactor, int keySize,
        unsigned char* key)
{
    return ok(PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(pass), passSize, salt, saltSize, workfactor, keySize,
                                     key) == 1);
}

int cipher(void* ctx, int mode, unsigned char* key, int keySize, unsigned char* iv, unsigned char* in, int inSize,
           unsigned char* out)
{
    CipherState& s = state(ctx);
    PreparedCipher& prepared = mode == kEncrypt ? s.encrypt : s.decrypt;
    return ok(prepared.run(s.cipher, mode == kEncrypt ? 1 : 0, key, keySize, iv, in, inSize, out));
}

int setCipher(void* ctx, const char* name)
{
    const EVP_CIPHER* chosen = EVP_get_cipherbyname(name);
    if (!chosen)
        return SQLITE_ERROR;
    CipherState& s = state(ctx);
    if (chosen != s.cipher) {
        s.cipher = chosen;
        s.forgetKeys();
    }
    return SQLITE_OK;
}

const char* cipherName(void* ctx)
{
    return EVP_CIPHER_name(state(ctx).cipher);
}

int keySize(void* ctx)
{
    return EVP_CIPHER_key_length(state(ctx).cipher);
}

int ivSize(void* ctx)
{
    return EVP_CIPHER_iv_length(state(ctx).cipher);
}

int blockSize(void* ctx)
{
    return EVP_CIPHER_block_size(state(ctx).cipher);
}

int hmacSize(void*)
{
    return SHA_DIGEST_LENGTH;
}

// A copy takes the cipher chosen; its keys are its own.
int copyContext(void* target, void* source)
{
    CipherState& t = state(target);
    t.forgetKeys();
    t.cipher = state(source).cipher;
    return SQLITE_OK;
}

int sameContext(void* one, void* other)
{
    return state(one).cipher == state(other).cipher;
}

int initContext(void** ctx)
{
    *ctx = new (std::nothrow) CipherState;
    return *ctx ? SQLITE_OK : SQLITE_NOMEM;
}

int freeContext(void** ctx)
{
    delete static_cast<CipherState*>(*ctx);
    *ctx = nullptr;
    return SQLITE_OK;
}

int fipsStatus(void*)
{
    return 0;
}

const char* providerVersion(void*)
{
    return OpenSSL_version(OPENSSL_VERSION);
}

} // namespace

void UseEngineCipher()
{
    UseWipingEngineMemory(); // before the engine's first allocation
    // The interface above is that of SQLCipher 3 (SQLite 3.15 to 3.25); a
    // library other than the one built against keeps its stock cipher.
    if (SQLITE_VERSION_NUMBER >= 3026000 || sqlite3_libversion_number() != SQLITE_VERSION_NUMBER)
        return;
    // The engine takes this lock when it frees its cipher as its last keyed
    // connection closes: the one in place cannot go while it is looked at.
    if (sqlite3_initialize() != SQLITE_OK) // takes that lock itself the first time
        return;
    sqlite3_mutex* engine = sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_MASTER);
    sqlite3_mutex_enter(engine);
    const std::unique_ptr<sqlite3_mutex, void (*)(sqlite3_mutex*)> unlock(engine, sqlite3_mutex_leave);
    const sqlcipher_provider* current = sqlcipher_get_provider();
    if (current && current->get_provider_name == providerName)
        return;
    // The engine owns what it is given and frees it with its own allocator.
    auto* ours = static_cast<sqlcipher_provider*>(sqlite3_malloc(int(sizeof(sqlcipher_provider))));
    if (!ours)
        return; // the stock cipher stays, which reads the same files
    *ours = sqlcipher_provider{
        nothing,     nothing,     providerName, addRandom,       randomBytes, hmac,     kdf,         cipher,
        setCipher,   cipherName,  keySize,      ivSize,          blockSize,   hmacSize, copyContext, sameContext,
        initContext, freeContext, fipsStatus,   providerVersion,
    };
    sqlcipher_register_provider(ours);
}

} // namespace lw
