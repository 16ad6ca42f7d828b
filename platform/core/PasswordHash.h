// Password hashing for stored passwords: a salted, slow hash in libsodium's text form.
#pragma once

#include <QString>

namespace platform {

// The hash text of a password (Argon2, interactive limits). Throws std::runtime_error when
// the hash cannot be made (libsodium unavailable or out of memory).
QString hashPassword(const QString& password);

// True when password matches storedHash; false for a text that is no hash.
bool verifyPassword(const QString& storedHash, const QString& password);

// With true, hashPassword uses libsodium's minimum cost, for tests whose subject is not the
// hash's strength. Stored hashes carry their own settings, so both kinds verify. Returns the
// previous setting.
bool setCheapPasswordHashForTesting(bool cheap);

} // namespace platform
