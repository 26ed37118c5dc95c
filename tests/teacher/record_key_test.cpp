#include "teacher/record_key.h"

#include "shell/password_hash.h"
#include "support/fast_hashing.h"
#include "support/param_name.h"
#include "support/temp_program_folder.h"
#include "teacher/sign_in.h"
#include "teacher/stated_cost_keys.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(RecordKeyTest, HashedKeyIsAFileNameOfFixedFormAndHoldsNoPassword)
{
    const QRegularExpression fileNameSafe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    for (const QString& password :
         {QStringLiteral("a"), QStringLiteral("Tiger7"), QStringLiteral(u"R\u00f6\u00f6m 5/\\:*?"), QString(300, u'x')}) {
        const QString key = MakeRecordKey(password);
        EXPECT_TRUE(key.startsWith(HashedKeyPrefix)) << key.toStdString();
        EXPECT_EQ(key.size(), HashedKeyLength);
        EXPECT_TRUE(fileNameSafe.match(key).hasMatch()) << key.toStdString();
        EXPECT_TRUE(isHashedKey(key));
        if (password.size() > 1) {
            EXPECT_FALSE(key.contains(password, Qt::CaseInsensitive)) << key.toStdString();
        }
    }
}

TEST(RecordKeyTest, EveryKeyHasAFreshSaltAndAllMatchTheirPasswordInAnyCase)
{
    const QString first = MakeRecordKey(QStringLiteral("Tiger7"));
    const QString second = MakeRecordKey(QStringLiteral("Tiger7"));
    EXPECT_NE(first, second);
    for (const QString& key : {first, second}) {
        for (const char* typed : {"tiger7", "TIGER7", "Tiger7", "tIgEr7"})
            EXPECT_TRUE(KeyMatches(key, QString::fromLatin1(typed))) << typed;
        for (const char* typed : {"tiger", "tiger7 ", " tiger7", "tiger8", ""})
            EXPECT_FALSE(KeyMatches(key, QString::fromLatin1(typed))) << typed;
    }
}

struct PlainKeyCase {
    std::string name;
    QString key;
    QString typed;
    bool matches;
};

class PlainKeyTest : public ::testing::TestWithParam<PlainKeyCase> {};

TEST_P(PlainKeyTest, MatchesThePasswordItselfWithoutRegardToCase)
{
    EXPECT_FALSE(isHashedKey(GetParam().key));
    EXPECT_EQ(KeyMatches(GetParam().key, GetParam().typed), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PlainKeyTest,
    ::testing::Values(PlainKeyCase{"AllLowerCase", "BlueFish", "bluefish", true},
                      PlainKeyCase{"AllUpperCase", "BlueFish", "BLUEFISH", true},
                      PlainKeyCase{"AsWritten", "BlueFish", "BlueFish", true},
                      PlainKeyCase{"AccentedLetters", QStringLiteral(u"\u00c9t\u00e9"), QStringLiteral(u"\u00e9T\u00c9"), true},
                      PlainKeyCase{"OtherPassword", "BlueFish", "bluefis", false},
                      PlainKeyCase{"TrailingBlank", "BlueFish", "bluefish ", false},
                      PlainKeyCase{"EmptyPasswordNeverMatches", "", "", false},
                      PlainKeyCase{"LooksLikeAPrefixOnly", "argon2id_abc", "ARGON2ID_ABC", true}),
    ParamName());

// A key with the prefix and the length of a hashed key is one; damage to it must not let any
// password in, nor make a check hang on a cost nobody chose.
TEST(RecordKeyTest, DamagedHashedKeyMatchesNothing)
{
    const QString key = MakeRecordKey(QStringLiteral("apple"));
    ASSERT_TRUE(isHashedKey(key));

    QString flipped = key;
    flipped[HashedKeyLength - 5] = flipped.at(HashedKeyLength - 5) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_TRUE(isHashedKey(flipped));
    EXPECT_FALSE(KeyMatches(flipped, QStringLiteral("apple")));

    // The cost fields are the first nine bytes: 512 MiB, 100 passes, one lane would take minutes.
    QString greedy = key;
    greedy.replace(HashedKeyPrefix.size(), 12, QStringLiteral("AAgAAAAAAGQB"));
    EXPECT_TRUE(isHashedKey(greedy));
    EXPECT_FALSE(KeyMatches(greedy, QStringLiteral("apple")));

    EXPECT_FALSE(isHashedKey(key.chopped(1)));
    EXPECT_FALSE(isHashedKey(key.chopped(1) + QLatin1Char('.')));
    EXPECT_FALSE(KeyMatches(key.chopped(1), QStringLiteral("apple")));
}

TEST(RecordKeyTest, RealCostIsUsedOutsideTests)
{
    passwordhash::useFastHashingForTesting(false);
    const QString key = MakeRecordKey(QStringLiteral("Apple"));
    passwordhash::useFastHashingForTesting(true);
    // 19456 KiB (19 MiB), 2 passes, one lane: the first nine bytes after the prefix
    EXPECT_EQ(key.mid(HashedKeyPrefix.size(), 12), QStringLiteral("AABMAAAAAAIB")) << key.toStdString();
    EXPECT_TRUE(KeyMatches(key, QStringLiteral("aPPLE")));
}

// Keys written by the earlier build, which hashed with libsodium; the records on the classroom's
// disk carry such keys, so every one of them must still sign its student in, and only its student.
TEST(RecordKeyTest, KeysWrittenBeforeTheHashingChangedStillMatch)
{
    struct Written {
        const char* costs;
        QString key;
    };
    const Written keys[] = {
        {"19 MiB, 2 passes",
         QStringLiteral("argon2id_AABMAAAAAAIBMUML-4ZQXvwm1fbxW3c9C0HxCJ7HXQ_yuTd-xtW1-tZbZR5hXe2_SxW3S7iWzNUV")},
        {"8 KiB, 1 pass",
         QStringLiteral("argon2id_AAAACAAAAAEByqcaIe_dMiTN-0jeI0H78aAcGlGjGVTgTxc2uzKT1OlQVdoBUY0sJA70lvXRV0YP")},
    };
    for (const Written& written : keys) {
        ASSERT_TRUE(isHashedKey(written.key)) << written.costs;
        EXPECT_TRUE(KeyMatches(written.key, QStringLiteral("Pupil7"))) << written.costs;
        EXPECT_TRUE(KeyMatches(written.key, QStringLiteral("PUPIL7"))) << written.costs;
        EXPECT_FALSE(KeyMatches(written.key, QStringLiteral("Pupil8"))) << written.costs;
    }
}

const passwordhash::Cost TodaysCost{2, 19 * MiB, 1};
const passwordhash::Cost TestSwitchCost{1, 8 * 1024, 1};

struct KeyCostCase {
    std::string name;
    std::function<QString()> key;
    bool fastHashing; // the tests' switch while the key is checked
    bool accepted;
};

class KeyCostTest : public ::testing::TestWithParam<KeyCostCase> {};

// A record's file name is outside input: anyone who can write the class folder can name a file.
// Only a key at a cost the program writes is hashed; any other matches nothing, not even its own
// password, and is refused before anything is hashed.
TEST_P(KeyCostTest, OnlyCostsTheProgramWritesAreHashed)
{
    const KeyCostCase& row = GetParam();
    const QString key = row.key();
    const FastHashing fast(row.fastHashing);
    const std::uint64_t before = passwordhash::hashesComputed();
    EXPECT_EQ(KeyMatches(key, QStringLiteral("PUPIL7")), row.accepted) << key.toStdString();
    EXPECT_EQ(passwordhash::hashesComputed() - before, row.accepted ? 1u : 0u) << "hashes computed";
    EXPECT_EQ(hashedKeyFault(key).has_value(), !row.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCostTest,
    ::testing::Values(
        KeyCostCase{"TodaysCost", [] { return keyStating(TodaysCost, true); }, false, true},
        KeyCostCase{"TodaysCostWhileTesting", [] { return keyStating(TodaysCost, true); }, true, true},
        KeyCostCase{"EarlierBuildsKeyAtTodaysCost",
                    [] {
                        return QStringLiteral(
                            "argon2id_AABMAAAAAAIBMUML-4ZQXvwm1fbxW3c9C0HxCJ7HXQ_yuTd-xtW1-tZbZR5hXe2_SxW3S7iWzNUV");
                    },
                    false, true},
        KeyCostCase{"TestSwitchCostWhileTheSwitchIsOn", [] { return keyStating(TestSwitchCost, true); }, true, true},
        KeyCostCase{"TestSwitchCostWithTheSwitchOff", [] { return keyStating(TestSwitchCost, true); }, false, false},
        KeyCostCase{"GenuineHashAtTenPasses", [] { return keyStating({10, 8 * 1024, 1}, true); }, true, false},
        KeyCostCase{"GenuineHashAt64KiB", [] { return keyStating({1, 64 * 1024, 1}, true); }, true, false},
        KeyCostCase{"Memory256MiBTenPasses", [] { return keyStating({10, 256 * MiB, 1}, false); }, true, false},
        KeyCostCase{"ThreePasses", [] { return keyStating({3, 19 * MiB, 1}, false); }, false, false},
        KeyCostCase{"FourLanes", [] { return keyStating({2, 19 * MiB, 4}, false); }, false, false},
        KeyCostCase{"MalformedNoMemoryNoLanes", [] { return keyStating({2, 0, 0}, false); }, false, false}),
    ParamName());

// 24 files named as keys stating 256 MiB and ten passes once made a wrong password at the sign-in
// take 17 s and a gigabyte. A sign-in over such a class hashes only the keys the program wrote: a
// wrong password none, the student's own password the one key it tries before it matches.
TEST(HostileKeysTest, SignInOverAClassOfHostileKeysHashesOnlyTheProgramsKeys)
{
    TempProgramFolder dir;
    const StudentsFolder students(dir.folder());
    const QString room = QStringLiteral("Room 5");
    for (int i = 0; i < 24; ++i)
        dir.write(QStringLiteral("students/Room 5/") + keyStating({10, 256 * MiB, 1}, false) + RecordExtension,
                  "*****\r\nNo\r\nBody\r\n");
    dir.write(QStringLiteral("students/Room 5/BlueFish.stu"), "*****\r\nBo\r\nKim\r\n");
    const QString own = MakeRecordKey(QStringLiteral("Pupil7")) + RecordExtension;
    dir.write(QStringLiteral("students/Room 5/") + own, "*****\r\nAnn\r\nLee\r\n");
    ASSERT_EQ(students.ListRecords(room).size(), 26);

    std::uint64_t before = passwordhash::hashesComputed();
    EXPECT_FALSE(findStudentRecord(students, room, QStringLiteral("wrong"), 2));
    EXPECT_EQ(passwordhash::hashesComputed() - before, 1u) << "only Ann's key is hashed";

    before = passwordhash::hashesComputed();
    const std::optional<StudentRecordMatch> ann = findStudentRecord(students, room, QStringLiteral("PUPIL7"), 2);
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->fileName, own);
    EXPECT_EQ(passwordhash::hashesComputed() - before, 1u);
    EXPECT_TRUE(findStudentRecord(students, room, QStringLiteral("bluefish"), 2)) << "plain keys still sign in";
}

}  // namespace
