/*
 * Checks how the answer line of a choice exercise is taken apart. The line begins with a marker,
 * "+" or "#", followed by a header of fixed columns and then the choices in square brackets. One
 * parameterised test takes the exercise kind from the marker and compares all three parsed values
 * with the row. Separate tests cover the overload that works on the program state, and the step
 * from a highlighted token to its label.
 */
#include "lessons/choices.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace {

// Both numbers count from 1; 0 means that no choice is right or that no token is highlighted.
struct ChoiceCase {
    const char* name;
    QString line;
    QStringList choices;
    int correctChoice;
    int highlightToken;
};

class ParseChoicesTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ParseChoicesTest, ReadsBracketedChoicesAndHeaderNumbers)
{
    const ExerciseKind kind =
        GetParam().line.startsWith(QLatin1Char('#')) ? ExerciseKind::ChooseForWord : ExerciseKind::ChooseAnswer;
    const ChoiceSet set = ParseChoices(GetParam().line, kind);
    EXPECT_EQ(set.choices, GetParam().choices);
    EXPECT_EQ(set.correctChoice, GetParam().correctChoice);
    EXPECT_EQ(set.highlightToken, GetParam().highlightToken);
}

// "#073" holds token 07 and right choice 3, and "#7 1" fills the second token column with a space.
// The right choice must be among the choices kept, so "+5" with five choices gives 0. In "+[a][b]"
// the first bracket stands in the number's column and opens no choice, which leaves only "b".
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseChoicesTest,
    ::testing::Values(
        ChoiceCase{"ChooseAnswer", "+2[fragment][sentence]", {"fragment", "sentence"}, 2, 0},
        ChoiceCase{"HighlightWithLeadingZero", "#073[noun][verb][adjective]", {"noun", "verb", "adjective"}, 3, 7},
        ChoiceCase{"HighlightWithTrailingSpace", "#7 1[yes][no]", {"yes", "no"}, 1, 7},
        ChoiceCase{"TwoDigitHighlight", "#122[a][b]", {"a", "b"}, 2, 12},
        ChoiceCase{"OpeningBracketInsideAChoice", "+1[a[b]", {"a[b"}, 1, 0},
        ChoiceCase{"SpacesKeptTextOutsideIgnored", "+2 pick: [ two words ] or [x] ]", {" two words ", "x"}, 2, 0},
        ChoiceCase{"EmptyChoice", "+1[][b]", {"", "b"}, 1, 0},
        ChoiceCase{"ChoicesBeyondFourDropped", "+4[a][b][c][d][e][f]", {"a", "b", "c", "d"}, 4, 0},
        ChoiceCase{"RightChoicePastTheChoices", "+3[a][b]", {"a", "b"}, 0, 0},
        ChoiceCase{"RightChoiceOfADroppedChoice", "+5[a][b][c][d][e]", {"a", "b", "c", "d"}, 0, 0},
        ChoiceCase{"RightChoiceZero", "+0[a][b]", {"a", "b"}, 0, 0},
        ChoiceCase{"RightChoiceNotANumber", "+x[a][b]", {"a", "b"}, 0, 0},
        ChoiceCase{"HighlightNotANumber", "#xx1[a][b]", {"a", "b"}, 1, 0},
        ChoiceCase{"HeaderTooShort", "#12[a]", {"a"}, 0, 12},
        ChoiceCase{"BracketWhereTheNumberBelongs", "+[a][b]", {"b"}, 0, 0},
        ChoiceCase{"UnclosedChoice", "+1[never closed", {}, 0, 0}, ChoiceCase{"MarkerAlone", "+", {}, 0, 0},
        ChoiceCase{"HashAlone", "#", {}, 0, 0}),
    ParamName());

TEST(ParseChoicesTest, WordFindingLinesHaveNoChoices)
{
    const ChoiceSet set = ParseChoices(QStringLiteral("*V [a] [b]"), ExerciseKind::FindCode);
    EXPECT_TRUE(set.choices.isEmpty());
    EXPECT_EQ(set.correctChoice, 0);
}

TEST(ParseChoicesTest, SetsCorrectChoiceOfTheCurrentSentence)
{
    ProgramState state;
    // A leftover value, to show that the call overwrites it.
    state.CorrectChoice = 2;
    state.ExerciseKind = ExerciseKind::ChooseForWord;
    state.AnswerLine = QStringLiteral("#7 1[yes][no]");
    EXPECT_EQ(ParseChoices(state).choices.size(), 2);
    EXPECT_EQ(state.CorrectChoice, 1);

    state.AnswerLine = QStringLiteral("#7 9[yes][no]");
    ParseChoices(state);
    EXPECT_EQ(state.CorrectChoice, 0); // no button is right rather than one that does not exist
}

// Tokens count from 1 and labels from 0, so token 7 has label 6, provided the sentence has at
// least 7 tokens.
TEST(HighlightedLabelTest, OnlyATokenWithALabelIsHighlighted)
{
    ChoiceSet set;
    set.highlightToken = 7;
    EXPECT_EQ(HighlightedLabel(set, 10), 6);
    EXPECT_EQ(HighlightedLabel(set, 7), 6);
    EXPECT_EQ(HighlightedLabel(set, 6), -1);
    set.highlightToken = 0;
    EXPECT_EQ(HighlightedLabel(set, 10), -1);
    set.highlightToken = 25;
    EXPECT_EQ(HighlightedLabel(set, 30), -1); // token 25 shares the last of the 24 labels
    set.highlightToken = 24;
    EXPECT_EQ(HighlightedLabel(set, 30), 23);
}

} // namespace
