/*
 * Checks how the result of a finished quest reaches a student's record: the treasure becomes a
 * percentage, the percentage is merged into the record's lines, and the lines are written back to
 * the file. The merge and the percentage are tested on plain values, without any file. The file
 * tests work in a temporary program folder and compare the record's bytes after RecordQuestResult.
 * A record must exist before a result can be saved, since a missing one gives Gone and is not
 * created. The last cases go through RecordQuestResultOf, which can follow a renamed record by the
 * student's names and then updates the owner's path.
 */
#include "teacher/record_quest_result.h"

#include "platform/atomic_file.h"
#include "support/param_name.h"
#include "support/temp_program_folder.h"
#include "teacher/record_fixtures.h"

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

// Date, first name and last name. The merge looks for groups only below these three lines, so a
// first name that reads "*Nouns" is not taken for a group and a real one is added at the end.
const QStringList Header = {"10/2/2006", "Ann", "Lee"};

QStringList record(const QStringList& results) { return Header + results; }

// A record's lines before and after one merge. The new result is the same in every case, so it is
// not a field.
struct MergeCase {
    std::string name;
    QStringList before;
    QString topic;
    QString lesson;
    QStringList after;
};

class MergeQuestResultTest : public ::testing::TestWithParam<MergeCase> {};

// Every case merges 75%, a value that none of the starting records contains, so the new line can't
// be confused with one that was already there.
TEST_P(MergeQuestResultTest, MergesTheResultUnderItsTopicAndLesson)
{
    const MergeCase& c = GetParam();
    EXPECT_EQ(mergeQuestResult(c.before, c.topic, c.lesson, QStringLiteral("75%")), c.after);
}

// A new topic goes to the end of the record, a new lesson to the top of its group, and a replay
// changes only the result line, whether the score rises or falls. Names are compared with letter
// case, so "*nouns" and "*Nouns" are two groups. Lessons and results are told apart by position: a
// lesson called "50%" must not match the result of Fifty. When an entry lacks its result, the line
// after it is the next group's header, which has to be kept, so 75% is inserted and "*Verbs" moves
// down.
INSTANTIATE_TEST_SUITE_P(
    Records, MergeQuestResultTest,
    ::testing::Values(
        MergeCase{"FirstQuestAppendsTheGroup", Header, "Nouns", "Plurals", record({"*Nouns", "Plurals", "75%"})},
        MergeCase{"NewTopicGoesAtTheEnd",
                  record({"*Nouns", "Plurals", "50%"}), "Verbs", "Action verbs",
                  record({"*Nouns", "Plurals", "50%", "*Verbs", "Action verbs", "75%"})},
        MergeCase{"NewLessonGoesFirstInItsGroup",
                  record({"*Nouns", "Proper nouns", "85%", "Common nouns", "100%", "*Verbs", "Action verbs", "60%"}),
                  "Nouns", "Plurals",
                  record({"*Nouns", "Plurals", "75%", "Proper nouns", "85%", "Common nouns", "100%", "*Verbs",
                          "Action verbs", "60%"})},
        MergeCase{"ReplayWithALowerScoreReplacesInPlace",
                  record({"*Nouns", "Proper nouns", "85%", "Common nouns", "100%"}), "Nouns", "Common nouns",
                  record({"*Nouns", "Proper nouns", "85%", "Common nouns", "75%"})},
        MergeCase{"ReplayWithAHigherScoreReplacesInPlace",
                  record({"*Nouns", "Common nouns", "5%", "*Verbs", "Action verbs", "60%"}), "Nouns", "Common nouns",
                  record({"*Nouns", "Common nouns", "75%", "*Verbs", "Action verbs", "60%"})},
        MergeCase{"SameLessonNameInAnotherTopicIsLeftAlone",
                  record({"*Nouns", "Review", "10%", "*Verbs", "Review", "20%"}), "Verbs", "Review",
                  record({"*Nouns", "Review", "10%", "*Verbs", "Review", "75%"})},
        MergeCase{"SameLessonNameOnlyInAnotherTopicAddsAnEntry",
                  record({"*Nouns", "Review", "10%", "*Verbs", "Action verbs", "20%"}), "Verbs", "Review",
                  record({"*Nouns", "Review", "10%", "*Verbs", "Review", "75%", "Action verbs", "20%"})},
        MergeCase{"HeaderDifferingOnlyInCaseStartsANewGroup",
                  record({"*nouns", "Plurals", "50%"}), "Nouns", "Plurals",
                  record({"*nouns", "Plurals", "50%", "*Nouns", "Plurals", "75%"})},
        MergeCase{"LessonDifferingOnlyInCaseIsAnotherLesson",
                  record({"*Nouns", "plurals", "50%"}), "Nouns", "Plurals",
                  record({"*Nouns", "Plurals", "75%", "plurals", "50%"})},
        MergeCase{"AResultLineIsNeverTakenForALesson",
                  record({"*Scores", "Fifty", "50%"}), "Scores", "50%",
                  record({"*Scores", "50%", "75%", "Fifty", "50%"})},
        MergeCase{"FirstNameLikeAHeaderIsNoGroup", {"*****", "*Nouns", "Lee"}, "Nouns", "Plurals",
                  {"*****", "*Nouns", "Lee", "*Nouns", "Plurals", "75%"}},
        MergeCase{"ShortRecordKeepsItsLinesAndGetsEmptyNames", {"*****"}, "Nouns", "Plurals",
                  {"*****", "", "", "*Nouns", "Plurals", "75%"}},
        MergeCase{"EntryWithoutItsResultLineGetsOne", record({"*Nouns", "Plurals", "*Verbs", "Be", "5%"}), "Nouns",
                  "Plurals", record({"*Nouns", "Plurals", "75%", "*Verbs", "Be", "5%"})}),
    ParamName());

struct PercentCase {
    std::string name;
    // Signed, and not limited to the full treasure: the cases include values below zero and near
    // the top of the type.
    std::int32_t treasure;
    QString line;
};

class ResultPercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(ResultPercentTest, ShareOfTheFullTreasureRoundedDown)
{
    // Runs both steps, treasure to percentage and percentage to the text written in the record.
    EXPECT_EQ(resultLine(ResultPercent(GetParam().treasure)), GetParam().line);
}

// The full treasure is 200000, so one percent is 2000: 19999 is just under ten percent and gives
// 9%. Results are held between 0 and 100. The largest case is close to the 32-bit limit, so
// multiplying it by 100 in 32 bits would overflow before any upper limit could apply.
INSTANTIATE_TEST_SUITE_P(Treasures, ResultPercentTest,
                         ::testing::Values(PercentCase{"Nothing", 0, "0%"}, PercentCase{"AllTwentyChests", 200000, "100%"},
                                           PercentCase{"NineteenChests", 190000, "95%"},
                                           PercentCase{"TenPerfectChestsOfTen", 100000, "50%"},
                                           PercentCase{"OneChest", 10000, "5%"},
                                           PercentCase{"RoundsDown", 19999, "9%"},
                                           PercentCase{"NeverNegative", -10000, "0%"},
                                           PercentCase{"NeverAboveAHundred", 2147480000, "100%"}),
                         ParamName());

// Googletest builds a new fixture for each test, so every test starts with its own folder and no
// record in it.
class RecordQuestResultTest : public ::testing::Test {
protected:
    // Must stay above path, which is initialised from it; members are initialised in the order
    // they are declared.
    TempProgramFolder dir;
    // The folder's own helpers take this relative name, while the code under test gets the full
    // path below.
    const QString relative = QStringLiteral("students/Room 5/k.stu");
    const QString path = dir.path(relative);
};

// The example of a record after two topics: a quest on Nouns, Plurals with 15 perfect chests
// inserts the entry first in the group; a replay with 10 replaces it; a new topic goes last.
TEST_F(RecordQuestResultTest, WritesTheMergedRecordAndKeepsTheNamesByteForByte)
{
    dir.write(relative, recordFixture("ann_lee_two_topics.stu"));
    // Each save builds on the file the one before it left, so the test stops at the first that
    // fails. 150000 inserts Plurals with 75%, then 100000 lowers it to 50%; only the 50% may
    // remain in the file.
    ASSERT_EQ(RecordQuestResult(path, QStringLiteral("Nouns"), QStringLiteral("Plurals"), 150000), RecordUpdate::Saved);
    ASSERT_EQ(RecordQuestResult(path, QStringLiteral("Nouns"), QStringLiteral("Plurals"), 100000), RecordUpdate::Saved);
    ASSERT_EQ(RecordQuestResult(path, QStringLiteral("Adjectives"), QStringLiteral("Colours"), 200000), RecordUpdate::Saved);
    EXPECT_EQ(dir.read(relative), QByteArray("10/2/2006\r\nAnn\r\nLee\r\n"
                                             "*Nouns\r\nPlurals\r\n50%\r\nProper nouns\r\n85%\r\nCommon nouns\r\n100%\r\n"
                                             "*Verbs\r\nAction verbs\r\n60%\r\n"
                                             "*Adjectives\r\nColours\r\n100%\r\n"));
}

TEST_F(RecordQuestResultTest, AnsiNamesComeOutByteForByte)
{
    const QByteArray before = recordFixture("names_windows_1252.stu");
    dir.write(relative, before);
    ASSERT_EQ(RecordQuestResult(path, QStringLiteral(u"Pr\u00e9dicats"), QStringLiteral("Lesson1"), 50000), RecordUpdate::Saved);
    // The accented letter must be written as the single byte E9, not as the two bytes of UTF-8.
    // The literal is split after it because the following "d" is also a hex digit and would be
    // read as part of the escape.
    EXPECT_EQ(dir.read(relative), before + "*Pr\xe9" "dicats\r\nLesson1\r\n25%\r\n");
}

TEST_F(RecordQuestResultTest, ShortRecordLosesNoLine)
{
    dir.write(relative, recordFixture("short_date_only.stu"));
    ASSERT_EQ(RecordQuestResult(path, QStringLiteral("Nouns"), QStringLiteral("Plurals"), 0), RecordUpdate::Saved);
    // The two missing names become empty lines, so the group starts on the fourth line, where a
    // later read looks for it. A treasure of 0 is still recorded, as 0%.
    EXPECT_EQ(dir.read(relative), QByteArray("*****\r\n\r\n\r\n*Nouns\r\nPlurals\r\n0%\r\n"));
}

TEST_F(RecordQuestResultTest, RecordThatIsGoneIsNotMadeAgain)
{
    EXPECT_EQ(RecordQuestResult(path, QStringLiteral("Nouns"), QStringLiteral("Plurals"), 100000), RecordUpdate::Gone);
    EXPECT_FALSE(dir.exists(relative));
    // Not even the folders leading to the record may be created.
    EXPECT_FALSE(dir.exists(QStringLiteral("students")));
    // Renamed since the sign-in (another computer signed the student in, or the teacher set a new
    // password): the result is not written under the old name, and no second record appears.
    dir.write(QStringLiteral("students/Room 5/new.stu"), "*****\r\nAnn\r\nLee\r\n");
    // The new record holds the same student's names, but this function knows only the path and so
    // reports Gone. Following a rename needs the names, which RecordQuestResultOf is given.
    EXPECT_EQ(RecordQuestResult(path, QStringLiteral("Nouns"), QStringLiteral("Plurals"), 100000), RecordUpdate::Gone);
    EXPECT_EQ(StudentsFolder(dir.folder()).ListRecords(QStringLiteral("Room 5")), QStringList({"new.stu"}));
}

TEST_F(RecordQuestResultTest, FailedWriteLeavesTheRecordAsItWas)
{
    const QByteArray before = recordFixture("ann_lee_two_topics.stu");
    dir.write(relative, before);
    // Set after the record is on disk, so that the write that fails is the one made by the call
    // below. It breaks off after 20 bytes; written straight into the record, that would leave it
    // cut short.
    atomicfile::failNextWriteAfterBytesForTesting(20);
    EXPECT_EQ(RecordQuestResult(path, QStringLiteral("Nouns"), QStringLiteral("Plurals"), 100000), RecordUpdate::Failed);
    EXPECT_EQ(dir.read(relative), before);
}

// The teacher gave the signed-in student a new password while the quest ran: the record was renamed.
// The result follows it only when exactly one record of the class holds the student's names.
struct RenamedCase {
    std::string name;
    // File name to contents. Where k.stu is not among them, the record the student signed in to is
    // gone.
    QMap<QString, QByteArray> recordsNow;  // the class folder when the quest ends
    QString savedIn;                        // empty: nothing saved
    QString why;                            // when nothing was saved
};

// Takes the folder and path from the fixture above and adds the case as a parameter.
class RenamedRecordTest : public RecordQuestResultTest, public ::testing::WithParamInterface<RenamedCase> {};

TEST_P(RenamedRecordTest, TheResultGoesToTheOneRecordWithTheStudentsNames)
{
    const RenamedCase& row = GetParam();
    for (auto record = row.recordsNow.begin(); record != row.recordsNow.end(); ++record)
        dir.write(QStringLiteral("students/Room 5/") + record.key(), record.value());
    const QMap<QString, QByteArray> before = row.recordsNow;
    // Still names k.stu, as at the sign-in. Not const, because a save into another record changes
    // its path.
    ResultOwner ann{path, QStringLiteral("Ann"), QStringLiteral("Lee")};
    QString why;
    const RecordUpdate update = RecordQuestResultOf(ann, QStringLiteral("Nouns"), QStringLiteral("Plurals"), 150000, &why);
    // Gone and Failed both count as not saved here; the reason text tells the cases apart.
    EXPECT_EQ(update == RecordUpdate::Saved, !row.savedIn.isEmpty());
    // Looks at every record of the class, so a result that lands in the wrong student's file is
    // caught even when the right one was written too.
    for (auto record = before.begin(); record != before.end(); ++record) {
        const QByteArray now = dir.read(QStringLiteral("students/Room 5/") + record.key());
        if (record.key() == row.savedIn)
            EXPECT_EQ(now, record.value() + "*Nouns\r\nPlurals\r\n75%\r\n");
        else
            EXPECT_EQ(now, record.value()) << record.key().toStdString() << " was written";
    }
    if (row.savedIn.isEmpty()) {
        EXPECT_EQ(why, row.why);
        // Without a save the owner keeps the old path and is not moved to a record that may be
        // someone else's.
        EXPECT_EQ(ann.recordPath, path);
    } else {
        EXPECT_EQ(ann.recordPath, dir.path(QStringLiteral("students/Room 5/") + row.savedIn)) << "signed in to it from now on";
    }
}

// While k.stu exists it is used, even though b.stu holds the same names; the names matter only
// once the path is gone. Both names must match in full: Bo Lee shares only the last name, and Anne
// is not Ann. With two Ann Lees nothing is written, as there is no way to tell whose result it is.
INSTANTIATE_TEST_SUITE_P(
    Renamed, RenamedRecordTest,
    ::testing::Values(
        RenamedCase{"StillThere", {{"k.stu", "1/2/2027\r\nAnn\r\nLee\r\n"}, {"b.stu", "*****\r\nAnn\r\nLee\r\n"}}, "k.stu", {}},
        RenamedCase{"RenamedOnce",
                    {{"new.stu", "1/2/2027\r\nAnn\r\nLee\r\n"}, {"bo.stu", "*****\r\nBo\r\nLee\r\n"}},
                    "new.stu",
                    {}},
        RenamedCase{"TwoAnnLees",
                    {{"a1.stu", "1/2/2027\r\nAnn\r\nLee\r\n"}, {"a2.stu", "*****\r\nAnn\r\nLee\r\n"}},
                    {},
                    QStringLiteral("your password was changed and more than one student of your class has your name")},
        RenamedCase{"Removed",
                    {{"bo.stu", "*****\r\nBo\r\nLee\r\n"}, {"ann.stu", "*****\r\nAnne\r\nLee\r\n"}},
                    {},
                    QStringLiteral("your record was removed or changed on another computer")}),
    ParamName());

}  // namespace
