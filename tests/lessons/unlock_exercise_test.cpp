/*
 * Plays single sentences through UnlockExercise and checks what clicks and choices return, when
 * the exercise ends and what the treasure total becomes. The fixture parses a sentence and its
 * answer line into a ProgramState and builds the exercise on that same state, so results are read
 * from both. A line starting with * gives the sought code and then the tokens' own codes; + and #
 * lines offer choices in brackets. A win raises the total from 30000 to 40000, while a wrong
 * answer on the way leaves it unchanged.
 */
#include "lessons/unlock_exercise.h"

#include "lessons/sentence_parse.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace {

// One sentence parsed the quest's way, as the map does when its chest is clicked.
class UnlockExerciseTest : public ::testing::Test {
protected:
    // Parsing comes first because it fills the state the exercise starts from. A second call
    // destroys the earlier exercise, so finish with its reference before opening another sentence.
    UnlockExercise& open(const char* sentence, const char* answer)
    {
        lesson.sentences = {QString::fromLatin1(sentence)};
        lesson.answers = {QString::fromLatin1(answer)};
        state.TreasureTotal = 30000;
        ParseQuestSentence(state, lesson, 0, QStringLiteral("Click every %."), {translations, random});
        exercise.emplace(state);
        return *exercise;
    }

    ProgramState state;
    Lesson lesson;
    TranslationTable translations{{"N", "Noun", "V", "Verb", ",", "Comma", ".", "Period"}};
    RandomSource random;
    // Declared after state, so it is destroyed before the state it works on.
    std::optional<UnlockExercise> exercise;
};

using Click = UnlockExercise::Click;

TEST_F(UnlockExerciseTest, EveryTargetOnceInAnyOrderFillsTheChest)
{
    // The first N is the sought code; the others make Dogs (0), cat (3) and mice (5) the three
    // targets.
    UnlockExercise& e = open("Dogs*chased*the*cat*and*mice@.", "*N N V x N C N x");
    EXPECT_EQ(e.remainingToFind(), 3);
    EXPECT_EQ(e.clickToken(3), Click::Found);
    EXPECT_EQ(e.clickToken(3), Click::Again) << "a right token clicked twice counts once";
    EXPECT_EQ(e.remainingToFind(), 2);
    EXPECT_EQ(e.clickToken(0), Click::Found);
    EXPECT_FALSE(e.ended());
    EXPECT_EQ(e.clickToken(5), Click::Found);
    EXPECT_TRUE(e.ended());
    EXPECT_TRUE(e.treasureWon());
    EXPECT_EQ(state.TreasureTotal, 40000);
    EXPECT_EQ(e.clickToken(2), Click::Ignored) << "nothing reacts after the end";
}

TEST_F(UnlockExerciseTest, QuestJudgesCodesWithoutRegardToCase)
{
    UnlockExercise& e = open("Dogs*bark@.", "*N n V x");
    EXPECT_EQ(e.clickToken(0), Click::Found);
    EXPECT_EQ(state.AnswerCode, QStringLiteral("N"));
    EXPECT_EQ(state.SelectedWord, 0);
    EXPECT_TRUE(e.ended());
}

TEST_F(UnlockExerciseTest, WrongClickThenResetOpensTheChestEmpty)
{
    // Only barked (2) bears the sought V. Finding it still ends the exercise, but the earlier
    // click on dog (1) has cost the 10000.
    UnlockExercise& e = open("The*dog*barked@.", "*V x N V x");
    EXPECT_EQ(e.clickToken(1), Click::Wrong);
    EXPECT_TRUE(e.wrongAnswerGiven());
    e.showSentence();  // Reset
    EXPECT_TRUE(e.wrongAnswerGiven()) << "Reset keeps the wrong answer";
    EXPECT_EQ(e.remainingToFind(), 1);
    EXPECT_EQ(e.clickToken(2), Click::Found);
    EXPECT_TRUE(e.ended());
    EXPECT_FALSE(e.treasureWon());
    EXPECT_EQ(state.TreasureTotal, 30000);
}

TEST_F(UnlockExerciseTest, ASentenceWithoutItsCodeEndsEmptyAtTheFirstClick)
{
    // No token bears V, so the first click is wrong and, with nothing left to find, also the last.
    UnlockExercise& e = open("The*dog*barked@.", "*V x N N x");
    EXPECT_EQ(e.remainingToFind(), 0);
    EXPECT_EQ(e.clickToken(0), Click::Wrong);
    EXPECT_TRUE(e.ended());
    EXPECT_EQ(state.TreasureTotal, 30000);
}

TEST_F(UnlockExerciseTest, PunctuationModeReactsToBlankSlotsOnly)
{
    // The comma as sought code turns punctuation mode on. Slots 1 and 4 are the blanks, coded
    // comma and full stop, so only slot 1 is a target.
    UnlockExercise& e = open("Yes@ @I*will@ @", "*, x , x x . x");
    ASSERT_TRUE(state.PunctuationMode);
    EXPECT_FALSE(e.tokenReacts(0));
    EXPECT_EQ(e.clickToken(0), Click::Ignored);
    EXPECT_FALSE(e.wrongAnswerGiven());
    EXPECT_EQ(e.clickToken(4), Click::Wrong) << "a blank slot for another mark";
    e.showSentence();
    EXPECT_EQ(e.clickToken(1), Click::Found);
    EXPECT_TRUE(e.ended());
}

TEST_F(UnlockExerciseTest, ChoiceSentencesIgnoreTokensAndJudgeTheButton)
{
    // +2 counts from one, so the right choice is index 1 for chooseAnswer().
    UnlockExercise& e = open("She*runs*fast@.", "+2[slowly][quickly][never]");
    EXPECT_TRUE(e.isChoice());
    EXPECT_EQ(e.clickToken(1), Click::Ignored);
    EXPECT_EQ(e.choices().choices, (QStringList{"slowly", "quickly", "never"}));
    EXPECT_FALSE(e.chooseAnswer(0));
    EXPECT_TRUE(e.wrongAnswerGiven());
    e.showSentence();
    EXPECT_TRUE(e.chooseAnswer(1));
    EXPECT_TRUE(e.ended());
    EXPECT_EQ(state.TreasureTotal, 30000);
}

TEST_F(UnlockExerciseTest, TheOutcomeNamesTheFirstWrongPickAndKeepsItThroughReset)
{
    UnlockExercise& words = open("Dogs*chased*the*cat@.", "*N N V x N x");
    ASSERT_EQ(words.outcome()->result, ItemOutcome::Result::Skipped) << "closed before any answer";
    EXPECT_EQ(words.clickToken(1), Click::Wrong);
    EXPECT_EQ(words.clickToken(2), Click::Wrong);
    words.showSentence();
    words.clickToken(0);
    words.clickToken(3);
    ASSERT_TRUE(words.ended());
    EXPECT_EQ(words.outcome()->result, ItemOutcome::Result::Wrong);
    EXPECT_EQ(words.outcome()->wrongPick, QStringLiteral("chased"));

    // A blank has no word to name, so the pick is described by the word before it: slot 4 follows
    // "will".
    UnlockExercise& blanks = open("Yes@ @I*will@ @", "*, x , x x . x");
    EXPECT_EQ(blanks.clickToken(4), Click::Wrong);
    EXPECT_EQ(blanks.outcome()->wrongPick, QStringLiteral("_ after \"will\""));

    UnlockExercise& choice = open("She*runs*fast@.", "+2[slowly][quickly][never]");
    EXPECT_FALSE(choice.chooseAnswer(2));
    EXPECT_EQ(choice.outcome()->wrongPick, QStringLiteral("never"));

    UnlockExercise& right = open("She*runs*fast@.", "+2[slowly][quickly][never]");
    EXPECT_TRUE(right.chooseAnswer(1));
    EXPECT_EQ(right.outcome()->result, ItemOutcome::Result::Right);
}

TEST_F(UnlockExerciseTest, ASentenceThatCannotBeAnsweredGivesNoOutcome)
{
    // +7 points past the two choices. The outcome is then empty rather than Skipped, which is the
    // result for an answerable sentence closed unanswered.
    UnlockExercise& e = open("She*runs*fast@.", "+7[slowly][quickly]");
    ASSERT_FALSE(e.canBeAnswered());
    e.openEmpty();
    EXPECT_FALSE(e.outcome().has_value());
}

TEST_F(UnlockExerciseTest, ChooseForWordHighlightsTheAskedToken)
{
    // The line counts from one, the indices from zero: 03 asks about the third token, fast (label
    // 2), and the last 3 makes adverb (index 2) right.
    UnlockExercise& e = open("She*runs*fast@.", "#033[noun][verb][adverb][adjective]");
    EXPECT_EQ(e.highlightedLabel(), 2);
    EXPECT_EQ(e.clickToken(2), Click::Ignored);
    EXPECT_TRUE(e.chooseAnswer(2));
    EXPECT_TRUE(e.treasureWon());
    EXPECT_EQ(state.TreasureTotal, 40000);
}

// A damaged answer line can leave a sentence that no answer opens; such a chest opens empty at once
// instead of staying on the map for ever.
struct AnswerableCase {
    std::string name;
    const char* sentence;
    const char* answer;
    bool answerable;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class AnswerableTest : public UnlockExerciseTest, public ::testing::WithParamInterface<AnswerableCase> {};

TEST_P(AnswerableTest, OnlyASentenceThatSomeAnswerOpensIsAnswerable)
{
    UnlockExercise& e = open(GetParam().sentence, GetParam().answer);
    EXPECT_EQ(e.canBeAnswered(), GetParam().answerable);
    e.openEmpty();
    EXPECT_TRUE(e.ended());
    EXPECT_FALSE(e.treasureWon());
    EXPECT_EQ(state.TreasureTotal, 30000);
}

// Answerable means that some answer ends the exercise, not that the treasure can be won. With *A
// the words still react and the first click ends it; with a comma sought and no blank slot, no
// token reacts.
INSTANTIATE_TEST_SUITE_P(
    Lines, AnswerableTest,
    ::testing::Values(AnswerableCase{"WordsToFind", "Dogs*bark@.", "*V N V x", true},
                      AnswerableCase{"NoTokenBearsTheCode", "Dogs*bark@.", "*A N V x", true},
                      AnswerableCase{"RightChoiceInRange", "Dogs*bark@.", "+2[yes][no]", true},
                      AnswerableCase{"MissingAnswerLine", "Dogs*bark@.", "", false},
                      AnswerableCase{"NoMarker", "Dogs*bark@.", "V N V x", false},
                      AnswerableCase{"RightChoiceOutOfRange", "Dogs*bark@.", "+3[yes][no]", false},
                      AnswerableCase{"ChoiceLineWithoutChoices", "Dogs*bark@.", "+1", false},
                      AnswerableCase{"PunctuationWithoutABlankSlot", "Dogs*bark@.", "*, N V x", false}),
    ParamName());

}  // namespace
