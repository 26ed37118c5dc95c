#include "shell/password_hash.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

TEST(PasswordHashTest, PlainRecordMatchesWithoutRegardToCase)
{
    EXPECT_FALSE(passwordhash::isHashRecord(QStringLiteral("qumbrelo")));
    EXPECT_TRUE(passwordhash::matches(QStringLiteral("qumbrelo"), QStringLiteral("QumBrelo")));
    EXPECT_TRUE(passwordhash::matches(QStringLiteral("QUMBRELO"), QStringLiteral("qumbrelo")));
    EXPECT_FALSE(passwordhash::matches(QStringLiteral("qumbrelo"), QStringLiteral("qumbrelo ")));
    EXPECT_FALSE(passwordhash::matches(QStringLiteral("qumbrelo"), QString()));
}

TEST(PasswordHashTest, HashRecordHoldsNoPlainTextAndMatchesWithoutRegardToCase)
{
    const QString record = passwordhash::makeRecord(QStringLiteral(u"Room5-\u00c9t\u00e9"));
    ASSERT_TRUE(passwordhash::isHashRecord(record)) << record.toStdString();
    EXPECT_FALSE(record.contains(QStringLiteral("room5"), Qt::CaseInsensitive));
    EXPECT_FALSE(record.contains(QLatin1Char('\n')));
    EXPECT_TRUE(passwordhash::matches(record, QStringLiteral(u"ROOM5-\u00e9T\u00c9")));
    EXPECT_FALSE(passwordhash::matches(record, QStringLiteral("room5")));
    EXPECT_NE(record, passwordhash::makeRecord(QStringLiteral(u"Room5-\u00c9t\u00e9"))) << "every record has its own salt";
}

TEST(PasswordHashTest, DamagedHashRecordMatchesNothing)
{
    const QString record = passwordhash::makeRecord(QStringLiteral("apple"));
    EXPECT_FALSE(passwordhash::matches(record.left(record.size() - 4), QStringLiteral("apple")));
    EXPECT_FALSE(passwordhash::matches(record + QString(200, QLatin1Char('A')), QStringLiteral("apple")));
}

// A genuine Argon2id record of "apple" at the given passes and libsodium's smallest memory.
QString recordWithPasses(unsigned long long passes)
{
    char out[crypto_pwhash_STRBYTES] = {};
    EXPECT_EQ(crypto_pwhash_str_alg(out, "apple", 5, passes, crypto_pwhash_argon2id_MEMLIMIT_MIN,
                                    crypto_pwhash_ALG_ARGON2ID13),
              0);
    return QString::fromLatin1(out);
}

// The settings line is outside input: a record asking for more work than the program ever spends is
// refused before hashing, even when the password is right.
TEST(PasswordHashTest, StoredCostBeyondTheLimitMatchesNothing)
{
    EXPECT_TRUE(passwordhash::matches(recordWithPasses(10), QStringLiteral("apple")));
    EXPECT_FALSE(passwordhash::matches(recordWithPasses(11), QStringLiteral("apple")));

    QString hugeMemory = recordWithPasses(2);
    hugeMemory.replace(QStringLiteral("$m=8,"), QStringLiteral("$m=4194304,"));
    ASSERT_TRUE(hugeMemory.contains(QStringLiteral("m=4194304"))) << hugeMemory.toStdString();
    EXPECT_FALSE(passwordhash::matches(hugeMemory, QStringLiteral("apple")));

    QString noCost = recordWithPasses(2);
    noCost.replace(QStringLiteral("m=8,t=2,p=1"), QStringLiteral("p=1"));
    EXPECT_FALSE(passwordhash::matches(noCost, QStringLiteral("apple")));
}

TEST(PasswordHashTest, RealCostParametersAreUsedOutsideTests)
{
    passwordhash::useFastHashingForTesting(false);
    const QString record = passwordhash::makeRecord(QStringLiteral("apple"));
    passwordhash::useFastHashingForTesting(true);
    EXPECT_TRUE(record.contains(QStringLiteral("$m=19456,t=2,p=1$"))) << record.toStdString();
    EXPECT_TRUE(passwordhash::matches(record, QStringLiteral("APPLE")));
}

// Settings lines written by the earlier build (libsodium's text form) are still accepted as they stand.
TEST(PasswordHashTest, RecordsWrittenBeforeTheHashingChangedStillMatch)
{
    for (const QString& record :
         {QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$EMEzc9VrV24rDvOEDmWlYQ$oq+J/jzpH+uYoE/JjGhQe/C2qir9CZYfPSnMjoOBtS8"),
          QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$W2OtEiVe1TiyCxoqsT/2Rw$HfNCxx/+KQ+T+z69vmm6T/5UFXJxT8AlMxspoDev/g0")}) {
        EXPECT_TRUE(passwordhash::matches(record, QStringLiteral("owl-4-RM5"))) << record.toStdString();
        EXPECT_FALSE(passwordhash::matches(record, QStringLiteral("owl-4-rm6"))) << record.toStdString();
    }
}

// The raw hash behind the student keys is computed by another library than the settings line's:
// both must be the same function, at every cost a key may state, or older keys would stop matching.
TEST(PasswordHashTest, RawHashIsLibsodiumsArgon2idAtEveryCost)
{
    const QByteArray salt = passwordhash::randomSalt();
    const QString password = QStringLiteral(u"Tiger7-\u00c9t\u00e9");
    const QByteArray folded = password.toLower().toUtf8();
    const passwordhash::Cost costs[] = {{1, 8 * 1024}, {2, 64 * 1024}, {3, 1000 * 1024 + 512}};
    passwordhash::ReusedHashMemory reused;  // grown from cost to cost, and back
    for (int round = 0; round < 2; ++round) {
        for (const passwordhash::Cost& cost : costs) {
            QByteArray expected(static_cast<qsizetype>(passwordhash::HashBytes), '\0');
            ASSERT_EQ(crypto_pwhash(reinterpret_cast<unsigned char*>(expected.data()), passwordhash::HashBytes,
                                    folded.constData(), static_cast<unsigned long long>(folded.size()),
                                    reinterpret_cast<const unsigned char*>(salt.constData()), cost.passes,
                                    cost.memoryBytes, crypto_pwhash_ALG_ARGON2ID13),
                      0);
            EXPECT_EQ(passwordhash::hashFolded(password, salt, cost), expected) << cost.memoryBytes;
            EXPECT_TRUE(passwordhash::verifyFolded(password.toUpper(), salt, cost, expected)) << cost.memoryBytes;
            EXPECT_FALSE(passwordhash::verifyFolded(QStringLiteral("tiger7"), salt, cost, expected)) << cost.memoryBytes;
        }
    }
}

}  // namespace
