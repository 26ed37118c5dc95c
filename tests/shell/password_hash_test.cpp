#include "shell/password_hash.h"

#include "support/fast_hashing.h"
#include "support/param_name.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <functional>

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

// Records of "owl-4-RM5" as the program wrote them: at its real cost and at the tests' cheap one.
const QString TodaysRecord =
    QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$EMEzc9VrV24rDvOEDmWlYQ$oq+J/jzpH+uYoE/JjGhQe/C2qir9CZYfPSnMjoOBtS8");
const QString TestSwitchRecord =
    QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$W2OtEiVe1TiyCxoqsT/2Rw$HfNCxx/+KQ+T+z69vmm6T/5UFXJxT8AlMxspoDev/g0");

// Today's record with its parameters field replaced: what someone who can write the settings file makes.
QString withParameters(const char* parameters)
{
    QString record = TodaysRecord;
    return record.replace(QStringLiteral("m=19456,t=2,p=1"), QLatin1String(parameters));
}

struct StoredCostCase {
    std::string name;
    std::function<QString()> record; // of "owl-4-RM5", or stating a cost without being its hash
    bool fastHashing;                // the tests' switch while the record is checked
    bool accepted;
};

class StoredCostTest : public ::testing::TestWithParam<StoredCostCase> {};

// The settings line is outside input: only a record at a cost the program writes is verified; any
// other matches nothing, even with the right password, and is refused before anything is hashed.
TEST_P(StoredCostTest, OnlyCostsTheProgramWritesAreVerified)
{
    const StoredCostCase& row = GetParam();
    const QString record = row.record();
    const FastHashing fast(row.fastHashing);
    const std::uint64_t before = passwordhash::hashesComputed();
    EXPECT_EQ(passwordhash::matches(record, QStringLiteral("OWL-4-rm5")), row.accepted) << record.toStdString();
    EXPECT_EQ(passwordhash::hashesComputed() - before, row.accepted ? 1u : 0u) << "hashes computed";
    EXPECT_EQ(passwordhash::hashRecordFault(record).has_value(), !row.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Records, StoredCostTest,
    ::testing::Values(
        StoredCostCase{"TodaysCost", [] { return TodaysRecord; }, false, true},
        StoredCostCase{"TodaysCostWhileTesting", [] { return TodaysRecord; }, true, true},
        StoredCostCase{"TestSwitchCostWhileTheSwitchIsOn", [] { return TestSwitchRecord; }, true, true},
        StoredCostCase{"TestSwitchCostWithTheSwitchOff", [] { return TestSwitchRecord; }, false, false},
        StoredCostCase{"GenuineHashAtTenPasses",
                       [] {
                           char out[crypto_pwhash_STRBYTES] = {};
                           EXPECT_EQ(crypto_pwhash_str_alg(out, "owl-4-rm5", 9, 10, crypto_pwhash_argon2id_MEMLIMIT_MIN,
                                                           crypto_pwhash_ALG_ARGON2ID13),
                                     0);
                           return QString::fromLatin1(out);
                       },
                       true, false},
        StoredCostCase{"Memory256MiBTenPasses", [] { return withParameters("m=262144,t=10,p=1"); }, true, false},
        StoredCostCase{"Memory4GiB", [] { return withParameters("m=4194304,t=2,p=1"); }, true, false},
        StoredCostCase{"ThreePasses", [] { return withParameters("m=19456,t=3,p=1"); }, false, false},
        StoredCostCase{"FourLanes", [] { return withParameters("m=19456,t=2,p=4"); }, false, false},
        StoredCostCase{"NoLanes", [] { return withParameters("m=19456,t=2"); }, false, false},
        StoredCostCase{"NoCostAtAll", [] { return withParameters("p=1"); }, false, false},
        StoredCostCase{"ParametersOutOfOrder", [] { return withParameters("t=2,m=19456,p=1"); }, false, false},
        StoredCostCase{"SignedNumber", [] { return withParameters("m=+19456,t=2,p=1"); }, false, false},
        StoredCostCase{"NoVersion",
                       [] {
                           QString record = TodaysRecord;
                           return record.remove(QStringLiteral("v=19$"));
                       },
                       false, false}),
    ParamName());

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
    for (const QString& record : {TodaysRecord, TestSwitchRecord}) {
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
