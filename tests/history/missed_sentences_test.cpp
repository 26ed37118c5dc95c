// The Missed Sentences report: which sentences of a topic a class missed at the first try, ranked by
// the share of the students who tried them, the most common wrong pick, and what each student still
// has to practise.
#include "history/missed_sentences.h"

#include "support/param_name.h"
#include "support/temp_program_folder.h"
#include "teacher/described_document.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace missed_sentences_test {

// The quest fixture's topic: Lesson One holds "Cats nap.", "Dogs run.", "Lions roar.".
const QString Topic = QStringLiteral("Adventure Verbs");
const QString One = QStringLiteral("Lesson One");
const QString Two = QStringLiteral("Lesson Two");
constexpr auto R = ItemOutcome::Result::Right;
constexpr auto W = ItemOutcome::Result::Wrong;
constexpr auto S = ItemOutcome::Result::Skipped;

// One attempt of student `student` (a row of the class), `minute` minutes into October 5th unless
// `day` says another day.
struct Try {
    // Counts from 0 and must be below the number of students given to `classOf`, which uses it as
    // an index.
    int student;
    QString lesson;
    QString sentence;
    ItemOutcome::Result result;
    // The defaults from here on let a case spell out only what it is about; a try is in the
    // report's topic unless it names another.
    QString pick = {};
    int minute = 0;
    int day = 5;
    QString topic = Topic;
};

// Builds a class in memory, without student files. `readable` and `histories` run side by side:
// entry i of both belongs to the same student, so every student gets a history, if only an empty
// one.
ClassRecords classOf(const QList<Try>& tries, int students = 3)
{
    ClassRecords records;
    for (int i = 0; i < students; ++i) {
        records.readable.append({QStringLiteral("*****"), QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i)});
        records.histories.append(QList<Attempt>());
    }
    // As many files as readable records, so the class has no unreadable ones.
    records.fileCount = students;
    for (const Try& t : tries) {
        // Tries join their student's history in the order listed, at nine o'clock plus `minute`. A
        // case that depends on time therefore has to set the minutes or the day itself. The line
        // number is 1 throughout, so sentences differ by their text alone.
        records.histories[t.student].append(Attempt{QDateTime(QDate(2026, 10, t.day), QTime(9, 0).addSecs(60 * t.minute), Qt::UTC),
                                                    t.topic, t.lesson, 1, t.sentence, AttemptMode::Quest,
                                                    QStringLiteral("find"), ItemOutcome{t.result, t.pick}});
    }
    return records;
}

// A lesson as "<lesson>: <sentence> <missed>/<tried> [<pick>]; ...; +<tried without a miss>", or
// "<lesson>: -" when nobody tried it.
QStringList describedLessons(const MissedSentences& misses)
{
    QStringList lessons;
    for (const LessonMisses& lesson : misses.lessons) {
        QStringList parts;
        for (const MissedSentence& s : lesson.missed) {
            QString part = QStringLiteral("%1 %2/%3").arg(s.sentence).arg(s.missedBy).arg(s.triedBy);
            // A sentence whose wrong tries named no pick is shown without brackets, which lets a
            // case tell "no pick" from a pick.
            if (!s.commonPick.isEmpty())
                part += QStringLiteral(" [") + s.commonPick + QLatin1Char(']');
            parts << part;
        }
        // Counts sentences, not students: a sentence that several students got right adds one.
        if (lesson.triedWithoutMiss > 0)
            parts << QStringLiteral("+%1").arg(lesson.triedWithoutMiss);
        // The dash is for a lesson without any try. A lesson tried without a miss shows "+1" or
        // the like, so the two cannot be confused.
        lessons << lesson.lesson + QStringLiteral(": ") + (lesson.tried() ? parts.join(QStringLiteral("; ")) : QStringLiteral("-"));
    }
    return lessons;
}

// `lessons` is the expected result in the notation of `describedLessons`, one entry for each
// lesson, untried ones included.
struct MissCase {
    std::string name;
    QList<Try> tries;
    QStringList lessons;
};

class MissedSentencesTest : public ::testing::TestWithParam<MissCase> {
protected:
    void SetUp() override { dir.copyFixture(QStringLiteral("quest")); }
    TempProgramFolder dir;
};

TEST_P(MissedSentencesTest, RanksTheSentencesOfEachLesson)
{
    const MissedSentences misses = summariseMissedSentences(dir.folder(), Topic, classOf(GetParam().tries));
    EXPECT_EQ(describedLessons(misses), GetParam().lessons);
    // Holds for every case because each has at least one try in the topic.
    EXPECT_TRUE(misses.anyAttempt);
}

// In the first case "Lions roar." was missed by 2 of 2 and "Cats nap." by 1 of 1. Both are 100%,
// so the larger number of students puts the lions first. "Dogs run." was missed by 1 of 3 and
// comes last, although as many students missed it as missed the cats. In the second case student 0
// misses twice and then gets it right, and student 1 is right twice: five tries, but 1 of 2
// students.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissedSentencesTest,
    ::testing::Values(
        MissCase{"ByTheShareOfTheStudentsWhoTriedThenByHowMany",
                 {{0, One, "Dogs run.", W, "run"}, {1, One, "Dogs run.", R}, {2, One, "Dogs run.", R},
                  {0, One, "Cats nap.", W, "nap"},
                  {0, One, "Lions roar.", W, "roar"}, {1, One, "Lions roar.", W, "roar"},
                  {0, Two, "Dogs bark.", R}},
                 {"Lesson One: Lions roar. 2/2 [roar]; Cats nap. 1/1 [nap]; Dogs run. 1/3 [run]", "Lesson Two: +1"}},
        MissCase{"AStudentCountsOnceHoweverOftenTheyTried",
                 {{0, One, "Cats nap.", W, "nap"}, {0, One, "Cats nap.", W, "nap", 1}, {0, One, "Cats nap.", R, {}, 2},
                  {1, One, "Cats nap.", R}, {1, One, "Cats nap.", R, {}, 1}},
                 {"Lesson One: Cats nap. 1/2 [nap]", "Lesson Two: -"}},
        MissCase{"AMissAtALaterAttemptCounts",
                 {{0, One, "Cats nap.", R}, {0, One, "Cats nap.", W, "Cats", 1}},
                 {"Lesson One: Cats nap. 1/1 [Cats]", "Lesson Two: -"}},
        MissCase{"TheMostCommonPickByCount",
                 {{2, One, "Cats nap.", W, "nap", 0}, {0, One, "Cats nap.", W, "Cats", 5}, {1, One, "Cats nap.", W, "Cats", 6}},
                 {"Lesson One: Cats nap. 3/3 [Cats]", "Lesson Two: -"}},
        // Student 0 is read first, but student 1's pick came a minute earlier.
        MissCase{"PicksSeenEquallyOftenGoToTheOneSeenFirst",
                 {{0, One, "Cats nap.", W, "Cats", 2}, {1, One, "Cats nap.", W, "nap", 1}},
                 {"Lesson One: Cats nap. 2/2 [nap]", "Lesson Two: -"}},
        MissCase{"ASkipIsAMissAndCountsAsAPick",
                 {{0, One, "Cats nap.", S}, {1, One, "Cats nap.", S}, {2, One, "Cats nap.", W, "Cats"}},
                 {"Lesson One: Cats nap. 3/3 [(skipped)]", "Lesson Two: -"}},
        MissCase{"AWrongTryThatNamedNoPickShowsNone",
                 {{0, One, "Cats nap.", W}},
                 {"Lesson One: Cats nap. 1/1", "Lesson Two: -"}},
        MissCase{"AnEditedSentenceIsAnotherSentence",
                 {{0, One, "Cats nap.", W, "nap"}, {1, One, "Cats nap often.", R}},
                 {"Lesson One: Cats nap. 1/1 [nap]; +1", "Lesson Two: -"}},
        MissCase{"OtherTopicsAreLeftOut",
                 {{0, One, "Cats nap.", R}, {1, One, "Cats nap.", W, "nap", 0, 5, QStringLiteral("Nouns")}},
                 {"Lesson One: +1", "Lesson Two: -"}},
        // The listed lessons in the lesson list's order, a name in other letters matched to its
        // lesson, then the lessons gone from the folder by name.
        MissCase{"LessonsInTheListsOrderThenTheOnesGoneByName",
                 {{0, "Zebra Level", "Zebras run.", W, "run"}, {0, Two, "Dogs bark.", R},
                  {0, "Ants Level", "Ants dig.", R}, {1, "LESSON ONE", "Cats nap.", W, "nap"}},
                 {"Lesson One: Cats nap. 1/1 [nap]", "Lesson Two: +1", "Ants Level: +1",
                  "Zebra Level: Zebras run. 1/1 [run]"}}),
    ParamName());

TEST(MissedSentencesSummary, NoAttemptInTheTopicIsNoAttempt)
{
    TempProgramFolder dir;
    dir.copyFixture(QStringLiteral("quest"));
    // The class does have an attempt, but in Nouns. It must neither set `anyAttempt` nor show up
    // in a lesson that happens to have the same name.
    const MissedSentences misses = summariseMissedSentences(
        dir.folder(), Topic, classOf({{0, One, "Cats nap.", W, "nap", 0, 5, QStringLiteral("Nouns")}}));
    EXPECT_FALSE(misses.anyAttempt);
    // The topic's lessons are listed even when nobody has tried them.
    EXPECT_EQ(describedLessons(misses), QStringList({"Lesson One: -", "Lesson Two: -"}));
}

// Still to practise: the practice rule over each student's history, counting only the sentences
// that still stand in their lessons.
TEST(MissedSentencesSummary, EachStudentsSentencesStillToPractise)
{
    TempProgramFolder dir;
    dir.copyFixture(QStringLiteral("quest"));
    // Student 0 keeps one sentence, as "Cats sleep." is no longer in the lesson. Student 1 missed
    // "Dogs run." on the 5th but got it right on the 6th and the 7th, which leaves none. Student 2
    // has two, one skipped and one wrong, in different lessons.
    const ClassRecords records = classOf({
        {0, One, "Cats nap.", W, "nap"},
        {0, One, "Cats sleep.", W, "sleep"},  // the lesson no longer holds it
        {1, One, "Dogs run.", W, "run"},
        {1, One, "Dogs run.", R, {}, 0, 6},
        {1, One, "Dogs run.", R, {}, 0, 7},  // right on two days: practised
        {2, Two, "Dogs bark.", S},
        {2, One, "Lions roar.", W, "roar"},
    });
    const MissedSentences misses = summariseMissedSentences(dir.folder(), Topic, records);
    // Students with nothing left to practise are in the list too. The check also has to come
    // before `students[2]` is read below.
    ASSERT_EQ(misses.students.size(), 3);
    QList<qsizetype> counts;
    for (const StudentToPractise& student : misses.students)
        counts << student.sentences;
    EXPECT_EQ(counts, QList<qsizetype>({1, 0, 2}));
    // The names come from the records `classOf` made, so this shows the counts are in the order of
    // the class.
    EXPECT_EQ(misses.students[2].name, QStringLiteral("First2 Last2"));
}

// `tried` is at least 1 in every case; a share of no students is not covered here.
struct ShareCase {
    std::string name;
    qsizetype missed;
    qsizetype tried;
    QString text;
};

class MissedShareTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(MissedShareTest, InWholePercentHalvesRoundedUp)
{
    EXPECT_EQ(missedShareText(GetParam().missed, GetParam().tried), GetParam().text);
}

// 1 of 3 is 33.3 and gives 33, 2 of 3 is 66.7 and gives 67, and 1 of 8 is exactly 12.5 and gives
// 13. The word "student" follows the number who tried: "1 of 1 student" but "1 of 3 students".
INSTANTIATE_TEST_SUITE_P(Cases, MissedShareTest,
                         ::testing::Values(ShareCase{"OneStudent", 1, 1, "1 of 1 student (100%)"},
                                           ShareCase{"AThirdRoundsDown", 1, 3, "1 of 3 students (33%)"},
                                           ShareCase{"TwoThirdsRoundUp", 2, 3, "2 of 3 students (67%)"},
                                           ShareCase{"AHalfRoundsUp", 1, 8, "1 of 8 students (13%)"},
                                           ShareCase{"Everyone", 24, 24, "24 of 24 students (100%)"}),
                         ParamName());

// The whole report of the class in tests/fixtures/class_histories, as the editor shows it.
class MissedSentencesReportTest : public ::testing::Test {
protected:
    // Both fixtures are needed: one holds the topic with its lessons, the other the students of
    // Room 5 with their histories.
    void SetUp() override
    {
        dir.copyFixture(QStringLiteral("quest"));
        dir.copyFixture(QStringLiteral("class_histories"));
    }
    // Takes the whole path from files to page: reads the class with its histories, sums up the
    // topic, builds the report into a text document and turns that into one string per paragraph,
    // which the tests compare.
    QStringList report(const QString& topic) const
    {
        // The histories have to be asked for; the summary is made from them.
        const ClassRecords records =
            readClassRecords(StudentsFolder(dir.folder()), QStringLiteral("Room 5"), ClassHistories::Read);
        QTextDocument document;
        // The date is handed in as text, so the expected report does not depend on the day the
        // test runs.
        BuildMissedSentencesReport(document, QStringLiteral("Room 5"), topic,
                                   summariseMissedSentences(dir.folder(), topic, records), QStringLiteral("10/9/2026"));
        return described(document);
    }
    TempProgramFolder dir;
};

TEST_F(MissedSentencesReportTest, ListsEachLessonsMissedSentencesThenWhatEachStudentStillPractises)
{
    // "Cats nap." with 2 of 2 stands above "Dogs run." with 1 of 2. The two parts of the report
    // judge a miss differently: Ann's miss of "Cats nap." still counts in the ranking, though her
    // two right days since have taken it off what she has to practise. The closing list names
    // every student, in order of last name, including those without an attempt in the topic.
    EXPECT_EQ(report(Topic),
              QStringList({
                  "C[20bu]Missed Sentences Report for Room 5",
                  "C",
                  "L[12]Report Date: 10/9/2026",
                  "L[12]Topic: Adventure Verbs",
                  "L",
                  "L[12i]In each lesson, the sentences missed at the first try (a wrong answer or a skip) by the largest "
                  "share of the students who tried them.",
                  "L",
                  "L[12bu]Lesson One",
                  "L[12]     1. Cats nap.",
                  "L[12i]          Missed by 2 of 2 students (100%); most common wrong pick: \"Cats\"",
                  "L[12]     2. Dogs run.",
                  "L[12i]          Missed by 1 of 2 students (50%); most common wrong pick: (skipped)",
                  "L[12]     1 sentence tried without a miss.",
                  "L",
                  "L[12bu]Lesson Two",
                  "L[12]     1. She sings every day.",
                  "L[12i]          Missed by 1 of 1 student (100%); most common wrong pick: \"a noun\"",
                  "L[12]     1 sentence tried without a miss.",
                  "L",
                  "L[12bu]Still to Practise",
                  // Ann got "Cats nap." right on two days since; Dee and Bo have no attempt in the topic.
                  "L[12]     Cy Diaz: 2 sentences",
                  "L[12]     Dee Fox: none",
                  "L[12]     Bo Kim: none",
                  "L[12]     Ann Lee: 1 sentence",
                  "L",
                  "L",
              }));
}

TEST_F(MissedSentencesReportTest, AClassWithoutAttemptsInTheTopicIsToldSoInOneLine)
{
    // Title, date and topic stay, but one sentence replaces both the lessons and the list of what
    // is still to practise.
    EXPECT_EQ(report(QStringLiteral("Pronouns")),
              QStringList({"C[20bu]Missed Sentences Report for Room 5", "C", "L[12]Report Date: 10/9/2026",
                           "L[12]Topic: Pronouns", "L",
                           "L[12]No student of this class has answered a sentence of this topic yet.", "L"}));
}

}  // namespace missed_sentences_test
