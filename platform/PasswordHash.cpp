// Password hashing through libsodium's crypto_pwhash_str.
#include "platform/PasswordHash.h"

#include <sodium.h>

#include <QByteArray>

#include <stdexcept>

namespace platform {

namespace {

// sodium_init runs once, on the first call, through the static local; a failing result is kept, so
// every later call throws as well.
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
    // The UTF-8 copy of the password is zeroed when the object goes, also when a throw leaves the
    // function.
    ~SecretBytes() { sodium_memzero(bytes_.data(), size_t(bytes_.size())); }
    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};

} // namespace

QString hashPassword(const QString& password)
{
    initialiseSodium();
    const SecretBytes secret(password);
    // Sized for the hash text with its terminating zero; the text is plain ASCII, which is why
    // fromLatin1 reads it back.
    char hash[crypto_pwhash_STRBYTES];
    // Interactive limits; any nonzero result becomes an exception instead of an empty hash.
    if (crypto_pwhash_str(hash, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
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
    // Zero means the password matches the stored hash; any other result, including a malformed
    // hash, reads as false.
    return crypto_pwhash_str_verify(hash.constData(), secret.data(), secret.size()) == 0;
}

} // namespace platform
