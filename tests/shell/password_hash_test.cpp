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

}  // namespace
