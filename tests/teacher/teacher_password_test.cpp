/*
 * Checks the teacher password rules on record strings, then the rewriting of the password line in
 * `stvdata.dat`. The table-driven suites build a stored record with recordFor, as plain text or as
 * a hash, and hand it to the match, default and change checks, so both forms are held to their
 * rules. UpgradeTest works on a real file in a temporary folder and lets nothing but the first
 * line change.
 */
#include "shell/password_hash.h"
#include "support/param_name.h"
#include "support/temp_program_folder.h"
#include "teacher/teacher_password.h"

#include <gtest/gtest.h>

namespace {

// A record row names the password it stands for and whether it is stored as a hash or in plain.
struct RecordOf {
    QString password;
    bool hashed;
};

// Hash records are made by the same function the program uses, so the tables hold readable
// passwords and no hash text that would go stale if the format changed.
QString recordFor(const RecordOf& r)
{
    return r.hashed ? MakeTeacherPasswordRecord(r.password) : r.password;
}

struct MatchCase {
    std::string name;
    RecordOf record;
    QString typed;
    bool opens;
};

class TeacherPasswordMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(TeacherPasswordMatchTest, OpensTheAreaForThePasswordInAnyLetterCase)
{
    const MatchCase& c = GetParam();
    const QString record = recordFor(c.record);
    // Guards the set-up: if a plain record were taken for a hash, or the reverse, a row could pass
    // without testing the form it names.
    ASSERT_EQ(passwordhash::isHashRecord(record), c.record.hashed);
    EXPECT_EQ(TeacherPasswordMatches(record, c.typed), c.opens);
}

// Only letter case is forgiven. A missing last letter or an added blank fails, so typed text is
// not trimmed. An empty record stays shut even for an empty entry, although the two strings are
// equal. The accented row needs folding beyond ASCII, since É and é must match as well.
INSTANTIATE_TEST_SUITE_P(
    Records, TeacherPasswordMatchTest,
    ::testing::Values(
        MatchCase{"HashTypedInLowerCase", {QStringLiteral("BlueSky"), true}, QStringLiteral("bluesky"), true},
        MatchCase{"HashTypedInUpperCase", {QStringLiteral("BlueSky"), true}, QStringLiteral("BLUESKY"), true},
        MatchCase{"HashWrongPassword", {QStringLiteral("BlueSky"), true}, QStringLiteral("bluesk"), false},
        MatchCase{"HashEmptyTyped", {QStringLiteral("BlueSky"), true}, QString(), false},
        MatchCase{
            "PlainFromEarlierVersionOtherCase", {QStringLiteral("Apple7"), false}, QStringLiteral("aPPLE7"), true},
        MatchCase{"PlainWrongPassword", {QStringLiteral("Apple7"), false}, QStringLiteral("apple"), false},
        MatchCase{"HashTrailingBlankTyped", {QStringLiteral("Apple7"), true}, QStringLiteral("Apple7 "), false},
        MatchCase{"BlankLineWithEmptyTyped", {QString(), false}, QString(), false},
        MatchCase{"AccentedLettersFolded", {QStringLiteral("Émile"), true}, QStringLiteral("éMILE"), true}),
    ParamName());

struct DefaultCase {
    std::string name;
    RecordOf record;
    bool isDefault;
};

class DefaultPasswordTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultPasswordTest, TellsTheShippedPasswordApart)
{
    EXPECT_EQ(IsDefaultTeacherPassword(recordFor(GetParam().record)), GetParam().isDefault);
}

// The two forms follow different rules. A plain record is the default only when it matches
// exactly, so a capital or a trailing blank makes it another password. A hash opens in any letter
// case, so one made from the default in capitals still counts as the default.
INSTANTIATE_TEST_SUITE_P(
    Records, DefaultPasswordTest,
    ::testing::Values(DefaultCase{"ShippedPlain", {QStringLiteral("qumbrelo"), false}, true},
                      DefaultCase{"PlainInOtherCase", {QStringLiteral("Qumbrelo"), false}, false},
                      DefaultCase{"PlainWithTrailingBlank", {QStringLiteral("qumbrelo "), false}, false},
                      DefaultCase{"HashOfDefault", {QStringLiteral("qumbrelo"), true}, true},
                      DefaultCase{"HashOfDefaultTypedInCapitals", {QStringLiteral("QUMBRELO"), true}, true},
                      DefaultCase{"HashOfAnotherPassword", {QStringLiteral("BlueSky"), true}, false},
                      DefaultCase{"BlankLine", {QString(), false}, false}),
    ParamName());

struct ChangeCase {
    std::string name;
    QString oldTyped;
    QString newTyped;
    QString confirmTyped;
    bool allowed;
};

class PasswordChangeRuleTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PasswordChangeRuleTest, NeedsEveryBoxMatchingConfirmationAndTheOldPassword)
{
    const ChangeCase& c = GetParam();
    // Each row runs against both stored forms of the same password, and the answer must not depend
    // on which one is in the file.
    for (const bool hashed : {false, true}) {
        const QString stored = recordFor({QStringLiteral("Rocket9"), hashed});
        EXPECT_EQ(PasswordChangeAllowed(stored, c.oldTyped, c.newTyped, c.confirmTyped), c.allowed)
            << "hashed " << hashed;
    }
}

// The old password is matched without regard to case, but the new one and its confirmation must be
// identical: "tulip" with "TULIP" is refused even though either would open the same record later.
// Two empty boxes agree with each other and are still refused, as an empty password could never
// open the area.
INSTANTIATE_TEST_SUITE_P(
    Tries, PasswordChangeRuleTest,
    ::testing::Values(
        ChangeCase{"AllRight", QStringLiteral("rocket9"), QStringLiteral("Tulip"), QStringLiteral("Tulip"), true},
        ChangeCase{"OldInCapitals", QStringLiteral("ROCKET9"), QStringLiteral("tulip"), QStringLiteral("tulip"), true},
        ChangeCase{"ConfirmationInOtherCase", QStringLiteral("rocket9"), QStringLiteral("tulip"),
                   QStringLiteral("TULIP"), false},
        ChangeCase{"ConfirmationDiffers", QStringLiteral("rocket9"), QStringLiteral("tulip"), QStringLiteral("tulips"),
                   false},
        ChangeCase{"OldWrong", QStringLiteral("rocket8"), QStringLiteral("tulip"), QStringLiteral("tulip"), false},
        ChangeCase{"OldEmpty", QString(), QStringLiteral("tulip"), QStringLiteral("tulip"), false},
        ChangeCase{"NewAndConfirmationEmpty", QStringLiteral("rocket9"), QString(), QString(), false},
        ChangeCase{"ConfirmationEmpty", QStringLiteral("rocket9"), QStringLiteral("tulip"), QString(), false}),
    ParamName());

class UpgradeTest : public ::testing::Test {
protected:
    TempProgramFolder dir;
};

TEST_F(UpgradeTest, PlainRecordBecomesAHashRecordThatStillOpensAndKeepsTheOtherLines)
{
    dir.write(QStringLiteral("stvdata.dat"), "Apple7\r\nreserved \xe9t\xe9\r\nSound Off\r\nfour\r\n\r\n");
    // The second argument is the record as it was read earlier and the third is what was typed,
    // which may differ from it in case.
    ASSERT_TRUE(UpgradePlainTeacherPassword(dir.folder(), QStringLiteral("Apple7"), QStringLiteral("APPLE7")).ok);

    const QByteArray bytes = dir.read(QStringLiteral("stvdata.dat"));
    // The length of a hash record is not assumed: the comparison starts at the first CRLF, and
    // everything from there on must be identical.
    const qsizetype firstEnd = bytes.indexOf("\r\n");
    EXPECT_EQ(bytes.mid(firstEnd), QByteArray("\r\nreserved \xe9t\xe9\r\nSound Off\r\nfour\r\n\r\n"));
    const QString record = ReadTeacherPasswordRecord(dir.folder());
    EXPECT_TRUE(passwordhash::isHashRecord(record));
    EXPECT_TRUE(TeacherPasswordMatches(record, QStringLiteral("apple7")));
    // Shows that the new record still turns a wrong password away and does not simply open for
    // everything.
    EXPECT_FALSE(TeacherPasswordMatches(record, QStringLiteral("apple")));
}

TEST_F(UpgradeTest, LeavesAHashRecordOrAChangedLineAlone)
{
    const QString hash = MakeTeacherPasswordRecord(QStringLiteral("Apple7"));
    const QByteArray hashed = hash.toLatin1() + "\r\n\r\nSound On\r\n";
    dir.write(QStringLiteral("stvdata.dat"), hashed);
    // The typed password fits this hash, but there is nothing to upgrade. The file must keep its
    // exact bytes rather than receive a newly made hash.
    EXPECT_TRUE(UpgradePlainTeacherPassword(dir.folder(), hash, QStringLiteral("apple7")).ok);
    EXPECT_EQ(dir.read(QStringLiteral("stvdata.dat")), hashed);

    // Line 1 changed since the prompt read it: the prompt's copy is out of date, so nothing is written.
    const QByteArray changed = "Tulip\r\n\r\nSound On\r\n";
    dir.write(QStringLiteral("stvdata.dat"), changed);
    // `ok` is true although nothing was written: a skipped upgrade is not a failure, so callers
    // cannot use it to learn whether the file changed.
    EXPECT_TRUE(UpgradePlainTeacherPassword(dir.folder(), QStringLiteral("Apple7"), QStringLiteral("apple7")).ok);
    EXPECT_EQ(dir.read(QStringLiteral("stvdata.dat")), changed);
}

} // namespace
