/*
 * Checks how a lesson's sentence and its answer line are turned into the fields of ProgramState
 * that the exercise screens work from. The start of the answer line selects the kind of exercise:
 * a star and a code, two stars for a drawn code, + or # for a choice, and no exercise for the
 * lines without such a marker. The quest and review parsers share these rules but differ in how
 * they count sentences, treat case and fill AnswerCode. Because the state passes from one sentence
 * to the next, the tests start from used values or parse several lines in a row, to show what is
 * overwritten and what is kept.
 */
#include "lessons/sentence_parse.h"
#include "lessons/tokens.h"
#include "support/param_name.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The name replaces % in lower case and the s stays behind it, so Verb gives "verbs". With an
// empty name only "the s." is left.
const QString Template = QStringLiteral("Find all of the %s.");
// Codes and names alternate in one flat list. N and n have different names, so a row that loses or
// changes the case of a code gets the wrong name and fails.
const TranslationTable Translations(QStringList{"N", "Noun", "V", "Verb", ",", "Comma", "n", "Name"});

// The state a previous sentence left behind; choice lines must keep most of it.
ProgramState afterAPreviousSentence()
{
    ProgramState state;
    state.ExerciseKind = ExerciseKind::FindCode;
    state.TargetCode = QStringLiteral(",");
    state.AnswerCode = QStringLiteral("previous code");
    state.DirectionsText = QStringLiteral("Find all of the commas.");
    // Starts as true so that the rows expecting false prove that the parser writes the flag, also
    // for lines that keep the other fields.
    state.PunctuationMode = true;
    return state;
}

enum class Screen { Quest, Review };

// The answer field is the input line; the fields from kind onwards are the state expected after
// parsing it.
struct ParseCase {
    const char* name;
    Screen screen;
    QString answer;
    ExerciseKind kind;
    QString answerLine;
    QString targetCode;
    QString answerCode;
    QString directions;
    bool punctuationMode;
};

class ParseSentenceTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSentenceTest, WritesTheSentenceIntoTheProgramState)
{
    const ParseCase& row = GetParam();
    // The second pair is there to catch a wrong index: reading it would give the text "other".
    const Lesson lesson{{"Stop@ @the*dog@!", "other"}, {row.answer, "*V V"}};
    // The rows with a drawn code hold at most one distinct code, so their result does not depend
    // on which place is drawn.
    RandomSource random;
    const SentenceSources sources{Translations, random};
    ProgramState state = afterAPreviousSentence();
    if (row.screen == Screen::Quest) {
        ParseQuestSentence(state, lesson, 0, Template, sources);
    } else {
        // Review takes the sentence number from the state and counts from 1, whereas quest is
        // given index 0. Both mean the first pair.
        state.SentenceNumber = 1;
        ParseReviewSentence(state, lesson, Template, sources);
    }
    EXPECT_EQ(state.SentenceText, QStringLiteral("Stop@ @the*dog@!"));
    EXPECT_EQ(state.ExerciseKind, row.kind);
    EXPECT_EQ(state.AnswerLine, row.answerLine);
    EXPECT_EQ(state.TargetCode, row.targetCode);
    EXPECT_EQ(state.AnswerCode, row.answerCode);
    EXPECT_EQ(state.DirectionsText, row.directions);
    EXPECT_EQ(state.PunctuationMode, row.punctuationMode);
}

// These two must match the values set in afterAPreviousSentence, as they stand for fields that a
// line leaves untouched.
const QString Previous = QStringLiteral("previous code");
const QString PreviousDirections = QStringLiteral("Find all of the commas.");

// For a star line the first three characters are cut off: "*V V , N V !" gives the target V and
// leaves "V , N V !". Choice lines are kept whole, marker included. Quest stores the code in
// AnswerCode and review its name, or the code itself if the table has none. In a review, a drawn n
// becomes N and so "Noun", while a written n stays "Name".
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseSentenceTest,
    ::testing::Values(ParseCase{"QuestFindsTheWrittenCode", Screen::Quest, "*V V , N V !", ExerciseKind::FindCode,
                                "V , N V !", "V", "V", "Find all of the verbs.", false},
                      ParseCase{"ReviewPutsTheNameInAnswerCode", Screen::Review, "*V V , N V !", ExerciseKind::FindCode,
                                "V , N V !", "V", "Verb", "Find all of the verbs.", false},
                      ParseCase{"ReviewKeepsTheCaseOfAWrittenCode", Screen::Review, "*n n , N V !",
                                ExerciseKind::FindCode, "n , N V !", "n", "Name", "Find all of the names.", false},
                      ParseCase{"QuestPunctuation", Screen::Quest, "*, V , N V !", ExerciseKind::FindCode, "V , N V !",
                                ",", ",", "Find all of the commas.", true},
                      ParseCase{"QuestDrawKeepsTheFilesCase", Screen::Quest, "** n   n", ExerciseKind::RandomCode,
                                "n   n", "n", "n", "Find all of the names.", false},
                      ParseCase{"ReviewDrawIsUpperCased", Screen::Review, "** n   n", ExerciseKind::RandomCode, "n   n",
                                "N", "Noun", "Find all of the nouns.", false},
                      ParseCase{"ReviewDrawnPunctuation", Screen::Review, "** ,   ,", ExerciseKind::RandomCode, ",   ,",
                                ",", "Comma", "Find all of the commas.", true},
                      ParseCase{"DrawWithoutAnyCodeHasNoTarget", Screen::Quest, "**    ", ExerciseKind::RandomCode,
                                "   ", "", "", "Find all of the s.", false},
                      ParseCase{"MissingNameShowsTheCode", Screen::Review, "*X X", ExerciseKind::FindCode, "X", "X",
                                "X", "Find all of the xs.", false},
                      ParseCase{"QuestChoiceKeepsThePreviousDirections", Screen::Quest, "+2[fragment][sentence]",
                                ExerciseKind::ChooseAnswer, "+2[fragment][sentence]", ",", Previous, PreviousDirections,
                                false},
                      ParseCase{"ReviewChoiceKeepsThePreviousDirections", Screen::Review, "#073[noun][verb][adjective]",
                                ExerciseKind::ChooseForWord, "#073[noun][verb][adjective]", ",", Previous,
                                PreviousDirections, false},
                      ParseCase{"LineWithoutMarkerIsNoExercise", Screen::Quest, "V V , N", ExerciseKind::None,
                                "V V , N", ",", Previous, PreviousDirections, false},
                      ParseCase{"EmptyAnswerLineIsNoExercise", Screen::Review, "", ExerciseKind::None, "", ",",
                                Previous, PreviousDirections, false}),
    ParamName());

class SentenceSequenceTest : public ::testing::Test {
protected:
    RandomSource random;
    // Declared after random because it is built from it. Reseeding random later affects the draws
    // made through sources, so both must stay the same pair throughout a test.
    SentenceSources sources{Translations, random};
    ProgramState state;
};

// If the parser filled in its own last result, no % would be left after the first sentence and
// "comma" would stay for good. The choice line in third place keeps the noun text, and a template
// without % is shown unchanged.
TEST_F(SentenceSequenceTest, EveryDirectionsTextIsMadeFromTheTemplateNotTheLastResult)
{
    const Lesson lesson{{"a*b", "c*d", "e*f", "g"}, {"*, , N", "*N N V", "+1[x][y]", "*V V"}};
    const QString questTemplate = QStringLiteral("Click every %.");
    ParseQuestSentence(state, lesson, 0, questTemplate, sources);
    EXPECT_EQ(state.DirectionsText, QStringLiteral("Click every comma."));
    EXPECT_TRUE(state.PunctuationMode);
    ParseQuestSentence(state, lesson, 1, questTemplate, sources);
    EXPECT_EQ(state.DirectionsText, QStringLiteral("Click every noun."));
    EXPECT_FALSE(state.PunctuationMode);
    ParseQuestSentence(state, lesson, 2, questTemplate, sources);
    EXPECT_EQ(state.DirectionsText, QStringLiteral("Click every noun."));
    EXPECT_EQ(state.ExerciseKind, ExerciseKind::ChooseAnswer);
    ParseQuestSentence(state, lesson, 3, QStringLiteral("No template here."), sources);
    EXPECT_EQ(state.DirectionsText, QStringLiteral("No template here."));
}

TEST_F(SentenceSequenceTest, ReviewCountsSentencesFromOne)
{
    const Lesson lesson{{"first", "second"}, {"*N N", "*V V"}};
    state.SentenceNumber = 2;
    ParseReviewSentence(state, lesson, Template, sources);
    EXPECT_EQ(state.SentenceText, QStringLiteral("second"));
    EXPECT_EQ(state.TargetCode, QStringLiteral("V"));

    // One below the first, one above the last, and a negative number. The state still holds the
    // second sentence from before, so the empty text shows that the old one is really cleared.
    for (const std::int16_t outside : {std::int16_t{0}, std::int16_t{3}, std::int16_t{-1}}) {
        state.SentenceNumber = outside;
        ParseReviewSentence(state, lesson, Template, sources);
        EXPECT_EQ(state.SentenceText, QString());
        EXPECT_EQ(state.ExerciseKind, ExerciseKind::None);
    }
}

// The lesson has two sentences but one answer line. The sentence is still shown, and its lacking
// answer counts as an empty line.
TEST_F(SentenceSequenceTest, SentenceWithoutAnswerLineIsNoExercise)
{
    const Lesson lesson{{"first", "second"}, {"*N N"}};
    ParseQuestSentence(state, lesson, 1, Template, sources);
    EXPECT_EQ(state.SentenceText, QStringLiteral("second"));
    EXPECT_EQ(state.AnswerLine, QString());
    EXPECT_EQ(state.ExerciseKind, ExerciseKind::None);
}

TEST_F(SentenceSequenceTest, SameDrawsInEveryRun)
{
    const Lesson lesson{{"a*b*c*d*e*f"}, {"** N V A D P C"}};
    QStringList firstRun;
    for (int i = 0; i < 20; ++i) {
        ParseQuestSentence(state, lesson, 0, Template, sources);
        firstRun.append(state.TargetCode);
    }
    // Without this check, a source that gave the same code each time would pass the comparison
    // below.
    EXPECT_GT(QSet<QString>(firstRun.begin(), firstRun.end()).size(), 1);
    // The first run used a newly made source, so equal draws after reseeding also show that both
    // begin from the same point.
    random.reseed();
    for (int i = 0; i < 20; ++i) {
        ParseQuestSentence(state, lesson, 0, Template, sources);
        EXPECT_EQ(state.TargetCode, firstRun.at(i));
    }
}

// The target is V and the codes left for the tokens are N, n and v. Token 2 has v, which matches V
// only when case is ignored; token 0 has N and is wrong either way.
TEST_F(SentenceSequenceTest, QuestJudgesClicksIgnoringCaseReviewExactly)
{
    const Lesson lesson{{"The*dog*ran"}, {"*V N n v"}};
    ParseQuestSentence(state, lesson, 0, Template, sources);
    EXPECT_TRUE(IsRightToken(state, 2, QuestReading));
    EXPECT_FALSE(IsRightToken(state, 2, ReviewReading));
    EXPECT_FALSE(IsRightToken(state, 0, QuestReading));
    EXPECT_FALSE(IsRightToken(state, 3, QuestReading)); // a token past the code list has no code
}

} // namespace
