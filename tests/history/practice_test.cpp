/*
 * Checks how recorded attempts turn into practice work. Tables of attempts go through
 * SentencesToPractise, which gives the sentences still owed, and tables of results go through
 * SuggestedLesson, which gives the index of the lesson to play next. The last test writes a small
 * lesson into a temporary folder and has StillInLessons match practice items against it by their
 * text.
 */
#include "history/practice.h"

#include "support/param_name.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

namespace practice_test {

const QString Topic = QStringLiteral("Nouns");
const QString LessonA = QStringLiteral("Level 1 - Finding Nouns");

// One attempt at sentence `line` of LessonA ("S<line>"), on a day of October at a time.
struct Try {
    int line;
    int day;
    int hour;
    ItemOutcome::Result result;
};
// Short names keep a table row readable: {1, 6, 11, R} is sentence 1 answered right on 6 October
// at 11:00.
constexpr auto R = ItemOutcome::Result::Right;
constexpr auto W = ItemOutcome::Result::Wrong;
constexpr auto S = ItemOutcome::Result::Skipped;

// Keeps the attempts in the order given and sorts nothing, so a row may hand them over out of time
// order, as OldestMistakeFirst does. Only a wrong attempt carries the text "dog"; right and
// skipped ones carry an empty string.
QList<Attempt> history(std::initializer_list<Try> tries)
{
    QList<Attempt> attempts;
    for (const Try& t : tries) {
        attempts.append(Attempt{QDateTime(QDate(2026, 10, t.day), QTime(t.hour, 0), Qt::UTC), Topic, LessonA, t.line,
                                QStringLiteral("S%1").arg(t.line), AttemptMode::Quest, QStringLiteral("find"),
                                ItemOutcome{t.result, t.result == W ? QStringLiteral("dog") : QString()}});
    }
    return attempts;
}

struct PracticeCase {
    std::string name;
    QList<Attempt> attempts;
    QList<int> toPractise;  // lines, oldest mistake first
};

class ToPractiseTest : public ::testing::TestWithParam<PracticeCase> {};

TEST_P(ToPractiseTest, FollowsTheLatestMistakeUntilTwoRightDays)
{
    QList<int> lines;
    for (const PracticeItem& item : SentencesToPractise(GetParam().attempts, Topic))
        lines.append(item.line);
    // Compares whole lists, so a row fails on the wrong order as well as on a missing or extra
    // line.
    EXPECT_EQ(lines, GetParam().toPractise);
}

// Days count here, not answers: a mistake on the 5th with two rights on the 6th stays, while
// rights on the 6th and 8th end it. A right later on the day of the mistake already counts as one
// of the two days.
INSTANTIATE_TEST_SUITE_P(
    Practice, ToPractiseTest,
    ::testing::Values(
        PracticeCase{"RightAtOnceIsNeverToPractise", history({{1, 5, 9, R}}), {}},
        PracticeCase{"AMistakeIsToPractise", history({{1, 5, 9, W}}), {1}},
        PracticeCase{"ASkipCountsAsAMistake", history({{1, 5, 9, S}}), {1}},
        PracticeCase{"RightOnOneDayIsNotEnough", history({{1, 5, 9, W}, {1, 5, 10, R}}), {1}},
        PracticeCase{"TwoRightsOnOneDayAreNotEnough", history({{1, 5, 9, W}, {1, 6, 9, R}, {1, 6, 11, R}}), {1}},
        PracticeCase{"RightOnTwoDaysEndsIt", history({{1, 5, 9, W}, {1, 6, 9, R}, {1, 8, 9, R}}), {}},
        PracticeCase{"RightTheSameDayAndAnotherDayEndsIt", history({{1, 5, 9, W}, {1, 5, 10, R}, {1, 7, 9, R}}), {}},
        PracticeCase{"ANewMistakeStartsTheCountAgain",
                     history({{1, 5, 9, W}, {1, 6, 9, R}, {1, 7, 9, W}, {1, 8, 9, R}}), {1}},
        PracticeCase{"OldestMistakeFirst", history({{2, 9, 9, W}, {1, 5, 9, W}, {3, 7, 9, W}}), {1, 3, 2}},
        PracticeCase{"OnlyTheTopicAsked",
                     [] {
                         QList<Attempt> a = history({{1, 5, 9, W}, {2, 5, 9, W}});
                         // Moves only sentence 2 to another topic, so its mistake must drop out
                         // when Nouns is asked for.
                         a[1].topic = QStringLiteral("Verbs");
                         return a;
                     }(),
                     {1}},
        PracticeCase{"AnEditedSentenceIsAnotherSentence",
                     [] {
                         QList<Attempt> a = history({{1, 5, 9, W}, {1, 6, 9, R}, {1, 7, 9, R}});
                         a[0].sentence = QStringLiteral("S1 before the edit");
                         return a;
                     }(),
                     {1}}),
    ParamName());

struct SuggestionCase {
    std::string name;
    QList<RecordResult> results;
    // Zero-based index into the lesson list, or -1 when no lesson is left to suggest.
    qsizetype suggested;
};

class SuggestedLessonTest : public ::testing::TestWithParam<SuggestionCase> {};

TEST_P(SuggestedLessonTest, IsTheFirstLessonBelowEightyPercentOrNeverPlayed)
{
    const QStringList lessons = {"Level 1 - A", "Level 2 - B", "Level 3 - C"};
    EXPECT_EQ(SuggestedLesson(lessons, GetParam().results, Topic), GetParam().suggested);
}

// The limit lies between the rows "80%", which passes on to lesson 1, and "79%", which stays at
// lesson 0. A result that is not a number leaves its lesson as if never played.
INSTANTIATE_TEST_SUITE_P(
    Practice, SuggestedLessonTest,
    ::testing::Values(SuggestionCase{"NothingPlayed", {}, 0},
                      SuggestionCase{"FirstWellDone", {{"Nouns", "Level 1 - A", "80%"}}, 1},
                      SuggestionCase{"FirstBelowEighty", {{"Nouns", "Level 1 - A", "79%"}, {"Nouns", "Level 2 - B", "100%"}}, 0},
                      SuggestionCase{"AGapIsSuggested", {{"Nouns", "Level 1 - A", "90%"}, {"Nouns", "Level 3 - C", "90%"}}, 1},
                      SuggestionCase{"AllDone",
                                     {{"Nouns", "Level 1 - A", "90%"}, {"Nouns", "Level 2 - B", "85%"},
                                      {"Nouns", "Level 3 - C", "100%"}},
                                     -1},
                      SuggestionCase{"AnotherTopicsResultDoesNotCount", {{"Verbs", "Level 1 - A", "100%"}}, 0},
                      SuggestionCase{"ADamagedResultIsNoResult", {{"Nouns", "Level 1 - A", "abc"}}, 0}),
    ParamName());

TEST(StillInLessonsTest, FindsAMovedSentenceAndDropsAnEditedOrRemovedOne)
{
    TempProgramFolder dir;
    // In the sentence file * parts two tokens with a space and @ joins them without one, so
    // The*dog*ran@. reads "The dog ran."
    dir.write(QStringLiteral("Nouns/Level 1 - Finding Nouns.que"), "A*new*first*line@.\r\nThe*dog*ran@.\r\nCats*nap@.");
    dir.write(QStringLiteral("Nouns/Level 1 - Finding Nouns.ans"), "*N x x x x\r\n*N x N V x\r\n*N N V x");
    const QList<PracticeItem> items = {
        {LessonA, 1, QStringLiteral("The dog ran."), {}},       // moved from line 1 to line 2
        {LessonA, 3, QStringLiteral("Cats nap."), {}},          // where it was
        {LessonA, 2, QStringLiteral("The cat ran."), {}},       // edited away
        {QStringLiteral("Level 9 - Gone"), 1, QStringLiteral("Cats nap."), {}},
    };
    const QList<PracticeItem> standing = StillInLessons(dir.folder(), Topic, items);
    // Stops the test here if the size is wrong, since the next lines index both items. The items
    // keep their given order, and the moved one takes its new line number.
    ASSERT_EQ(standing.size(), 2);
    EXPECT_EQ(standing[0].line, 2);
    EXPECT_EQ(standing[1].line, 3);
}

}  // namespace practice_test
