// Stored password hashes: verification, salting and texts that are no hash.
#include "platform/core/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

// The password mixes non-ASCII characters with ASCII, and the stored hash must not contain even
// its ASCII part. Only the exact original verifies.
TEST(PasswordHash, VerifiesOnlyTheSamePassword)
{
    const QString hash = platform::hashPassword(QStringLiteral("密码 pw1"));
    EXPECT_FALSE(hash.contains(QStringLiteral("pw1")));
    EXPECT_TRUE(platform::verifyPassword(hash, QStringLiteral("密码 pw1")));
    // Each near miss differs in one way: another digit, a trailing space, a change of case, or a
    // null string. So verification compares the whole password case-sensitively and does not trim
    // it.
    for (const QString& other : {QStringLiteral("密码 pw2"), QStringLiteral("密码 pw1 "),
                                 QStringLiteral("密码 PW1"), QString()})
        EXPECT_FALSE(platform::verifyPassword(hash, other)) << other.toStdString();
}

TEST(PasswordHash, EqualPasswordsGetDifferentHashes)
{
    // Two hashes of the same password differ only if each carries its own salt.
    const QString first = platform::hashPassword(QStringLiteral("same"));
    const QString second = platform::hashPassword(QStringLiteral("same"));
    EXPECT_NE(first, second);
    // The second hash verifies without any salt being passed, so the salt travels inside the
    // stored text.
    EXPECT_TRUE(platform::verifyPassword(second, QStringLiteral("same")));
}

TEST(PasswordHash, AnEmptyPasswordIsHashedToo)
{
    // An empty password is hashed like any other value: the stored text is not empty, it verifies
    // the empty password, and a single space does not verify.
    const QString hash = platform::hashPassword(QString());
    EXPECT_FALSE(hash.isEmpty());
    EXPECT_TRUE(platform::verifyPassword(hash, QString()));
    EXPECT_FALSE(platform::verifyPassword(hash, QStringLiteral(" ")));
}

TEST(PasswordHash, TextsThatAreNoHashNeverVerify)
{
    const QString hash = platform::hashPassword(QStringLiteral("pw"));
    // None of these texts is a well-formed hash: null, the plaintext itself, a valid-looking
    // header with a bad body, the real hash shortened by four characters or lengthened by one,
    // long filler, and non-ASCII text. Verification must answer false for each, rather than throw,
    // even though the given password is the one that was hashed.
    for (const QString& stored :
         {QString(), QStringLiteral("pw"), QStringLiteral("$argon2id$v=19$garbage"),
          hash.left(hash.size() - 4), hash + QStringLiteral("x"), QString(200, QLatin1Char('a')),
          QStringLiteral("张三")})
        EXPECT_FALSE(platform::verifyPassword(stored, QStringLiteral("pw")))
            << stored.toStdString();
}

// The program hashes with Argon2id, 12 MiB and 3 passes; the test programs' cheap hashes verify
// the same way.
TEST(PasswordHash, TheProgramHashesWithTheStrongSettings)
{
    const bool cheap = platform::setCheapPasswordHashForTesting(false);
    const QString strong = platform::hashPassword(QStringLiteral("pw"));
    platform::setCheapPasswordHashForTesting(true);
    const QString quick = platform::hashPassword(QStringLiteral("pw"));
    platform::setCheapPasswordHashForTesting(cheap);
    // The encoded prefix carries the parameters: m=12288 KiB is the 12 MiB of memory, t=3 the
    // passes and p=1 the lanes. The cheap hash uses m=8,t=1, and both verify under the same mode,
    // so verification takes the parameters from the stored text.
    EXPECT_TRUE(strong.startsWith(QStringLiteral("$argon2id$v=19$m=12288,t=3,p=1$")))
        << strong.toStdString();
    EXPECT_TRUE(platform::verifyPassword(strong, QStringLiteral("pw")));
    EXPECT_TRUE(quick.startsWith(QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$")))
        << quick.toStdString();
    EXPECT_TRUE(platform::verifyPassword(quick, QStringLiteral("pw")));
}

} // namespace
