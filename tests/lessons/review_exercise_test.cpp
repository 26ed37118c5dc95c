/*
 * Tests the rules of a review without widgets: a short lesson written in the test is opened,
 * tokens are clicked, choices picked and sentences changed, and the effects are read back. They
 * show in three places: the returned values, the answer box, and the ProgramState that the
 * exercise shares with the fixture and writes sentence number, kind and directions into. A lesson
 * has to be opened before anything else is asked of the exercise. The later tests need no lesson:
 * they drive the answer box by single ticks and check the arithmetic that places the choice
 * buttons.
 */
#include "lessons/review_exercise.h"
#include "lessons/review_layout.h"
#include "support/param_name.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The name has the form #rrggbb, so comparing names ignores the alpha value and the way a colour
// was specified.
QString name(const QColor& colour)
{
    return colour.name();
}

// A lesson reviewed the way the review screen does it, without the screen.
class ReviewExerciseTest : public ::testing::Test {
protected:
    // Builds the lesson from pairs of sentence and answer line, kept at the same index of two
    // lists. A second call replaces the exercise, so a reference from an earlier call must not be
    // used after it.
    ReviewExercise& open(std::initializer_list<std::pair<const char*, const char*>> lines)
    {
        Lesson lesson;
        for (const auto& [sentence, answer] : lines) {
            lesson.sentences.append(QString::fromLatin1(sentence));
            lesson.answers.append(QString::fromLatin1(answer));
        }
        // Has to be set before the exercise is made, which shows sentence one at once and fills
        // the % from that sentence's code.
        state.DirectionsText = QStringLiteral("Find every %.");
        exercise.emplace(state, lesson, SentenceSources{translations, random});
        return *exercise;
    }

    // The exercise works on these members, so it is declared last: members are destroyed in
    // reverse order, and it goes before what it uses.
    ProgramState state;
    // Codes and names alternate. "N" and "n" are separate entries, so a lookup that ignored case
    // could give the wrong name.
    TranslationTable translations{{"N", "Noun", "V", "Verb", "n", "small noun", ",", "Comma", "\"", "Quote"}};
    RandomSource random;
    std::optional<ReviewExercise> exercise;
};

using Result = ReviewExercise::TokenClick::Result;

TEST_F(ReviewExerciseTest, OpensOnSentenceOneWithTheStateReset)
{
    // Values left over from some earlier exercise; opening must replace them, or sentence one
    // would be treated as a punctuation or choice sentence.
    state.PunctuationMode = true;
    state.ExerciseKind = ExerciseKind::ChooseAnswer;
    ReviewExercise& review = open({{"Dogs*bark@.", "*N N V x"}, {"Cats*nap@.", "*V N V x"}});
    EXPECT_EQ(state.SentenceNumber, 1);
    EXPECT_EQ(state.ExerciseKind, ExerciseKind::FindCode);
    EXPECT_FALSE(state.PunctuationMode);
    EXPECT_EQ(state.DirectionsText, QStringLiteral("Find every noun."));
    EXPECT_EQ(review.sentenceCountText(), QStringLiteral("Sentence  1 of  2"));
    // By now the state's text reads "Find every noun." and has no % left. Filling it again would
    // keep "noun" for sentence two, so the exercise has to go back to the template.
    ASSERT_EQ(review.next(), ReviewExercise::Move::Shown);
    EXPECT_EQ(state.DirectionsText, QStringLiteral("Find every verb.")) << "made from the template, not the last text";
}

TEST_F(ReviewExerciseTest, FindCountsDownOncePerTargetAndBeepsOnEveryRightClick)
{
    // The first N is the target and the codes follow, one per token: Dogs, cat and mice bear N, at
    // indexes 0, 3 and 5, which gives the count of 3.
    ReviewExercise& review = open({{"Dogs*chased*the*cat*and*mice@.", "*N N V x N C N x"}});
    ASSERT_TRUE(review.remainingShown());
    EXPECT_EQ(review.remainingText(), QStringLiteral("Remaining: 3"));

    const ReviewExercise::TokenClick first = review.clickToken(0);
    EXPECT_EQ(first.result, Result::Right);
    EXPECT_TRUE(first.clearColoursFirst) << "the box did not read Correct! yet";
    EXPECT_EQ(review.answerBox().text(), QStringLiteral("Correct!"));
    EXPECT_EQ(name(review.answerBox().colour()), name(AnswerBox::Right));
    EXPECT_EQ(state.SelectedWord, 0);
    EXPECT_EQ(state.AnswerCode, QStringLiteral("N"));

    // The token was already counted, so the result is Right again but the count stays at 2.
    const ReviewExercise::TokenClick again = review.clickToken(0);
    EXPECT_EQ(again.result, Result::Right) << "a repeated right click is still right";
    EXPECT_FALSE(again.clearColoursFirst) << "earlier right tokens keep their colour";
    EXPECT_EQ(review.remainingCount(), 2);

    review.clickToken(3);
    review.clickToken(5);
    EXPECT_EQ(review.remainingText(), QStringLiteral("Remaining: 0"));
    EXPECT_TRUE(review.remainingShown()) << "the count 0 stays shown";
    EXPECT_EQ(review.clickToken(5).result, Result::Right);
    EXPECT_EQ(review.remainingCount(), 0);
}

TEST_F(ReviewExerciseTest, WrongClickFlashesAndTheNextClickClearsTheColoursFirst)
{
    // Dogs is the single target, so the first click brings the count to 0. The wrong click after
    // it must not give the target back.
    ReviewExercise& review = open({{"Dogs*bark@.", "*N N V x"}});
    review.clickToken(0);
    EXPECT_EQ(review.clickToken(1).result, Result::Wrong);
    EXPECT_EQ(review.answerBox().text(), QStringLiteral("Wrong. Try again."));
    EXPECT_TRUE(review.answerBox().flashing());
    EXPECT_EQ(review.remainingCount(), 0);
    EXPECT_TRUE(review.clickToken(0).clearColoursFirst);
}

TEST_F(ReviewExerciseTest, ReviewJudgesTheCodeExactlyAndCountsIgnoringCase)
{
    // Both tokens count as targets of "n", but only the one written "n" is right.
    ReviewExercise& review = open({{"Dogs*and*cats", "*n N C n"}});
    EXPECT_EQ(review.remainingCount(), 2);
    EXPECT_EQ(review.clickToken(0).result, Result::Wrong);
    EXPECT_EQ(review.clickToken(2).result, Result::Right);
    // Three tokens have the indexes 0 to 2, so 3 is the first index out of range; it is ignored
    // rather than judged wrong.
    EXPECT_EQ(review.clickToken(3).result, Result::Ignored) << "a token past the sentence";
}

TEST_F(ReviewExerciseTest, ExploreNamesEveryClickedTokenAndJudgesNothing)
{
    // A "*" in the target's place makes this an explore sentence. Four tokens meet three codes
    // here: Q is missing from the table, and the full stop has no code at all.
    ReviewExercise& review = open({{"Birds*sing*sweetly@.", "** N V Q"}});
    ASSERT_EQ(state.ExerciseKind, ExerciseKind::RandomCode);
    EXPECT_FALSE(review.remainingShown());

    const ReviewExercise::TokenClick noun = review.clickToken(0);
    EXPECT_EQ(noun.result, Result::Named);
    EXPECT_TRUE(noun.clearColoursFirst);
    EXPECT_EQ(review.answerBox().text(), QStringLiteral("Noun"));
    // In an explore sentence AnswerCode holds the translated name; in a find sentence it holds the
    // bare code, such as "N".
    EXPECT_EQ(state.AnswerCode, QStringLiteral("Noun"));
    EXPECT_FALSE(review.answerBox().flashing());

    review.clickToken(2);
    EXPECT_EQ(review.answerBox().text(), QStringLiteral("Q")) << "a code the table lacks is shown as itself";
    EXPECT_EQ(review.clickToken(3).result, Result::Named);
    EXPECT_EQ(review.answerBox().text(), QString()) << "a token without a code names nothing";
}

// One punctuation sentence with the index of a right slot, the mark that must appear there and its
// font size.
struct SlotCase {
    std::string name;
    const char* sentence;
    const char* answer;
    int slot;
    QString mark;
    qreal points;
};

class ReviewPunctuationTest : public ReviewExerciseTest, public ::testing::WithParamInterface<SlotCase> {};

// In the comma row the codes x , x x x ! fall on Wait, blank, I, am, coming, blank, so slot 1
// takes the comma. In the quote row the blanks at 2 and 4 both take the quote, and the second one
// is clicked.
TEST_P(ReviewPunctuationTest, OnlyBlankSlotsReactAndARightSlotShowsItsMarkOnce)
{
    const SlotCase& row = GetParam();
    ReviewExercise& review = open({{row.sentence, row.answer}});
    ASSERT_TRUE(state.PunctuationMode);
    EXPECT_EQ(review.clickToken(0).result, Result::Ignored) << "a word in punctuation mode";
    const ReviewExercise::TokenClick click = review.clickToken(row.slot);
    EXPECT_EQ(click.result, Result::Right);
    EXPECT_EQ(click.slotMark, row.mark);
    EXPECT_EQ(click.slotMarkPoints, row.points);
    // The mark replaces the blank in the token list itself. As blanks alone react in this mode,
    // the slot is then closed to further clicks.
    EXPECT_EQ(review.tokens().at(row.slot), row.mark);
    EXPECT_FALSE(review.tokenReacts(row.slot)) << "the slot now shows its mark";
}

INSTANTIATE_TEST_SUITE_P(Marks, ReviewPunctuationTest,
                         ::testing::Values(SlotCase{"Comma", "Wait@ @I*am*coming@ @", "*, x , x x x !", 1, ",", 14},
                                           SlotCase{"QuoteIsSmaller", "He*said@ @Hi@ @", "*\" x x \" x \"", 4, "\"",
                                                    8}),
                         ParamName());

TEST_F(ReviewExerciseTest, WrongBlankSlotInPunctuationMode)
{
    ReviewExercise& review = open({{"Wait@ @I*am*coming@ @", "*, x , x x x !"}});
    // Slot 5 is blank, so it does react, but its code is "!" while the sentence asks for the
    // comma.
    EXPECT_EQ(review.clickToken(5).result, Result::Wrong);
}

TEST_F(ReviewExerciseTest, ChoicesAnswerWrongThenRightAndIgnoreTokens)
{
    // In "#022" the 02 is the word to highlight, counted from one, hence label 1; the last 2 is
    // the right choice, hence index 1 in chooseAnswer.
    ReviewExercise& review = open({{"She*runs*fast@.", "#022[noun][verb][adverb]"}});
    ASSERT_TRUE(review.isChoice());
    EXPECT_EQ(review.highlightedLabel(), 1);
    EXPECT_EQ(review.clickToken(1).result, Result::Ignored);
    // A missing choice returns false just as a wrong one does; the difference is that the answer
    // box stays empty and no flash starts.
    EXPECT_FALSE(review.chooseAnswer(3)) << "no fourth choice";
    EXPECT_EQ(review.answerBox().text(), QString());
    EXPECT_FALSE(review.chooseAnswer(0));
    EXPECT_EQ(review.answerBox().text(), QStringLiteral("Wrong."));
    EXPECT_TRUE(review.answerBox().flashing());
    EXPECT_TRUE(review.chooseAnswer(1));
    EXPECT_EQ(review.answerBox().text(), QStringLiteral("Correct!"));
    EXPECT_EQ(name(review.answerBox().colour()), name(AnswerBox::Right));
}

// An outcome is settled by the first wrong pick or by the last target found, whichever comes
// first, and taking it empties the store until the sentence is shown again.
TEST_F(ReviewExerciseTest, EachShowingOfASentenceGivesOneOutcomeWhenItIsKnown)
{
    ReviewExercise& e = open({{"Dogs*chased*the*cat@.", "*N N V x N x"},
                              {"She*runs*fast@.", "+2[slowly][quickly][never]"},
                              {"Dogs*run@.", "** N V x"}});
    e.clickToken(0);
    EXPECT_FALSE(e.takeOutcome().has_value()) << "one of two nouns found: not known yet";
    e.clickToken(3);
    const std::optional<ItemOutcome> right = e.takeOutcome();
    ASSERT_TRUE(right.has_value());
    EXPECT_EQ(right->result, ItemOutcome::Result::Right);
    EXPECT_FALSE(e.takeOutcome().has_value()) << "given once";

    // There is no sentence before the first, yet back() shows it afresh, which is enough to start
    // a new attempt.
    e.back();  // shown again: a new attempt, here wrong at once
    e.clickToken(1);
    const std::optional<ItemOutcome> wrong = e.takeOutcome();
    ASSERT_TRUE(wrong.has_value());
    EXPECT_EQ(wrong->result, ItemOutcome::Result::Wrong);
    EXPECT_EQ(wrong->wrongPick, QStringLiteral("chased"));
    e.clickToken(0);
    e.clickToken(3);
    EXPECT_FALSE(e.takeOutcome().has_value()) << "the first try decided it";

    e.next();
    EXPECT_FALSE(e.chooseAnswer(0));
    // For a choice the wrong pick is the caption of the button; for a token, as above, it is the
    // word.
    EXPECT_EQ(e.takeOutcome()->wrongPick, QStringLiteral("slowly"));
    EXPECT_TRUE(e.chooseAnswer(1));
    EXPECT_FALSE(e.takeOutcome().has_value());

    e.next();  // explore: nothing is judged
    e.clickToken(0);
    EXPECT_FALSE(e.takeOutcome().has_value());
}

TEST_F(ReviewExerciseTest, MovingStopsAtBothEnds)
{
    // "+1" makes yes the right answer of the second sentence, so choosing index 1 below is wrong
    // and leaves a text to look for after the move past the end.
    ReviewExercise& review = open({{"Dogs*bark@.", "*N N V x"}, {"Run@!", "+1[yes][no]"}});
    EXPECT_EQ(review.back(), ReviewExercise::Move::Beeped);
    EXPECT_EQ(state.SentenceNumber, 1);

    EXPECT_EQ(review.next(), ReviewExercise::Move::Shown);
    review.chooseAnswer(1);
    EXPECT_EQ(review.next(), ReviewExercise::Move::PastTheEnd);
    EXPECT_EQ(state.SentenceNumber, 2);
    EXPECT_EQ(review.answerBox().text(), QStringLiteral("Wrong.")) << "the last sentence stays as it was";
    EXPECT_EQ(review.sentenceCountText(), QStringLiteral("Sentence  2 of  2"));

    // A move that does show a sentence clears the box and takes the kind from that sentence again,
    // here from a choice back to finding.
    EXPECT_EQ(review.back(), ReviewExercise::Move::Shown);
    EXPECT_EQ(review.answerBox().text(), QString());
    EXPECT_EQ(state.ExerciseKind, ExerciseKind::FindCode);
}

// With no sentences the number still stands at 1 and the kind is None, so code that uses the
// number as an index must look at the count first.
TEST_F(ReviewExerciseTest, EmptyLessonShowsNothing)
{
    ReviewExercise& review = open({});
    EXPECT_EQ(review.sentenceCount(), 0);
    EXPECT_EQ(state.ExerciseKind, ExerciseKind::None);
    EXPECT_EQ(review.next(), ReviewExercise::Move::PastTheEnd);
    EXPECT_EQ(state.SentenceNumber, 1);
}

// The colours expected from one starting colour, after the first tick and after the sixth.
struct FlashCase {
    std::string name;
    QColor start;
    QColor afterOneTick;
    QColor atTheEnd;
};

class AnswerBoxFlashTest : public ::testing::TestWithParam<FlashCase> {};

// A tick turns a plain box yellow and a box of another colour plain. From plain, the six ticks end
// on plain; from the Correct! colour the first tick gives plain, so the sixth ends on yellow.
TEST_P(AnswerBoxFlashTest, SixTicksAlternateYellowAndPlainThenStop)
{
    AnswerBox box;
    if (GetParam().start == AnswerBox::Right)
        box.showRight();
    // Starts the flash but leaves the colour alone, so the colour the box had before decides which
    // of the two comes first.
    box.showWrong(QStringLiteral("Wrong."));
    box.tick();
    EXPECT_EQ(name(box.colour()), name(GetParam().afterOneTick));
    for (int i = 2; i <= 5; ++i)
        box.tick();
    EXPECT_TRUE(box.flashing()) << "five ticks";
    box.tick();
    EXPECT_FALSE(box.flashing()) << "six ticks";
    EXPECT_EQ(name(box.colour()), name(GetParam().atTheEnd));
    box.tick();
    EXPECT_EQ(name(box.colour()), name(GetParam().atTheEnd)) << "a tick after the end changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Starts, AnswerBoxFlashTest,
                         ::testing::Values(FlashCase{"FromPlain", AnswerBox::Plain, AnswerBox::Flash, AnswerBox::Plain},
                                           FlashCase{"FromCorrect", AnswerBox::Right, AnswerBox::Plain,
                                                     AnswerBox::Flash}),
                         ParamName());

// Five ticks, a new wrong answer and five more make ten. If the count of ticks ran on, the flash
// would have ended at the sixth; begun afresh, it still has one tick to go.
TEST(AnswerBoxTest, AWrongAnswerDuringTheFlashStartsItAfresh)
{
    AnswerBox box;
    box.showWrong(QStringLiteral("Wrong."));
    for (int i = 0; i < 5; ++i)
        box.tick();
    box.showWrong(QStringLiteral("Wrong."));
    for (int i = 0; i < 5; ++i)
        box.tick();
    EXPECT_TRUE(box.flashing());
}

class ChoiceArrangementTest : public ::testing::TestWithParam<int> {};

TEST_P(ChoiceArrangementTest, ChoicesStandInOrderCentredWithoutOverlap)
{
    // Window width and button width in the same unit, the one the resulting left edges are in.
    constexpr double W = 15360;
    constexpr double w = 2850;
    const int count = GetParam();
    const ChoiceLefts four = fourChoiceLefts(W, w);
    const ChoiceLefts lefts = arrangeChoices(count, W, w, four);
    for (int i = 1; i < count; ++i)
        EXPECT_GT(lefts[static_cast<std::size_t>(i)], lefts[static_cast<std::size_t>(i - 1)] + w) << "button " << i;
    // The right edge of the last button in use. What remains of the window to its right must equal
    // the space left of the first button.
    const double last = lefts[static_cast<std::size_t>(count - 1)] + w;
    EXPECT_NEAR(lefts[0], W - last, 1e-6) << "centred across the window";
    // With two choices, for example, places 2 and 3 must come back just as they were passed in.
    for (std::size_t i = static_cast<std::size_t>(count); i < lefts.size(); ++i)
        EXPECT_EQ(lefts[i], four[i]) << "unused buttons keep their four-choice places";
}

INSTANTIATE_TEST_SUITE_P(Counts, ChoiceArrangementTest, ::testing::Values(2, 3, 4));

// One choice is the exception to centring: the whole array comes back unchanged.
TEST(ChoiceArrangementTest, OneChoiceStaysAtTheFourChoicePlace)
{
    const ChoiceLefts four = fourChoiceLefts(15360, 2850);
    EXPECT_EQ(arrangeChoices(1, 15360, 2850, four), four);
}

} // namespace
