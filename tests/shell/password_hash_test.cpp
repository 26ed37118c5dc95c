#include "shell/password_hash.h"

#include <gtest/gtest.h>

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

TEST(PasswordHashTest, RealCostParametersAreUsedOutsideTests)
{
    passwordhash::useFastHashingForTesting(false);
    const QString record = passwordhash::makeRecord(QStringLiteral("apple"));
    passwordhash::useFastHashingForTesting(true);
    EXPECT_TRUE(record.contains(QStringLiteral("$m=19456,t=2,p=1$"))) << record.toStdString();
    EXPECT_TRUE(passwordhash::matches(record, QStringLiteral("APPLE")));
}

}  // namespace
