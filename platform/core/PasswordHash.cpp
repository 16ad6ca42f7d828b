// Password hashing through libsodium's crypto_pwhash_str.
#include "platform/core/PasswordHash.h"

#include <sodium.h>

#include <QByteArray>

#include <stdexcept>
#include <utility>

namespace platform {

namespace {

void initialiseSodium()
{
    static const int result = sodium_init();
    if (result < 0)
        throw std::runtime_error("libsodium cannot be initialised");
}

// A UTF-8 copy of a password, wiped when it goes.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text) : bytes_(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(bytes_.data(), size_t(bytes_.size())); }
    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};

// Argon2id with 12 MiB and 3 passes: one of the standard equivalent cost settings, cheap enough
// that a workbook of a thousand people is hashed in seconds on a few cores. Stored hashes carry
// their own settings, so older hashes still verify.
constexpr unsigned long long kPasses = 3;
constexpr size_t kMemoryBytes = 12u * 1024u * 1024u;

bool cheapForTesting = false;

} // namespace

QString hashPassword(const QString& password)
{
    initialiseSodium();
    const SecretBytes secret(password);
    char hash[crypto_pwhash_STRBYTES];
    const unsigned long long passes = cheapForTesting ? crypto_pwhash_OPSLIMIT_MIN : kPasses;
    const size_t memoryBytes = cheapForTesting ? crypto_pwhash_MEMLIMIT_MIN : kMemoryBytes;
    if (crypto_pwhash_str(hash, secret.data(), secret.size(), passes, memoryBytes) != 0)
        throw std::runtime_error("password hash cannot be made");
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& storedHash, const QString& password)
{
    initialiseSodium();
    const QByteArray hash = storedHash.toLatin1();
    // The hash must fit libsodium's buffer with its terminating zero.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES || hash.contains('\0'))
        return false;
    const SecretBytes secret(password);
    return crypto_pwhash_str_verify(hash.constData(), secret.data(), secret.size()) == 0;
}

bool setCheapPasswordHashForTesting(bool cheap)
{
    return std::exchange(cheapForTesting, cheap);
}

} // namespace platform
