// What "Read to Me" speaks for each kind of exercise.
#include "lessons/read_aloud.h"
#include "support/param_name.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

// One screen as the reader sees it, and the exact text to be spoken for it. The parts are spoken
// in the order of the fields: directions, sentence, then answers.
struct ReadAloudCase {
    std::string name;
    QString directions;
    // The sentence cut into its tokens. Words bring their own trailing space, so joining needs no
    // added ones, while a caption of just a space is a blank slot. "eggs", " ", " ", "milk" is
    // therefore spoken as "eggs, milk".
    QStringList captions;
    QStringList choices; // in their order on the screen
    // Directions without an end mark gain a full stop, so that the voice pauses before the
    // sentence: "belong" becomes "belong." while "verb?" stays as it is. Answers are counted from
    // 1, although the list starts at 0.
    QString spoken;
};

class ReadAloudTest : public ::testing::TestWithParam<ReadAloudCase> {};

TEST_P(ReadAloudTest, DirectionsSentenceThenAnswers)
{
    // The whole string is compared, so a doubled space or a stray comma fails as surely as a wrong
    // word.
    EXPECT_EQ(readAloudText(GetParam().directions, GetParam().captions, GetParam().choices), GetParam().spoken);
}

// Each row holds one rule of the joining. In the fill-in row the blank after "Two" becomes a
// comma, but the last one, "_____.", leaves only its full stop: "Two, swam past six." In the last
// row both directions and sentence are just spaces, and the result must be empty rather than a
// lone full stop or space.
INSTANTIATE_TEST_SUITE_P(
    Exercises, ReadAloudTest,
    ::testing::Values(
        ReadAloudCase{"word_finding",
                      QStringLiteral("Click on every noun in the sentence."),
                      {QStringLiteral("The "), QStringLiteral("dog "), QStringLiteral("barked.")},
                      {},
                      QStringLiteral("Click on every noun in the sentence. The dog barked.")},
        // Blank slots are pauses: none at the ends, one for slots in a row, none doubled beside a
        // comma the sentence shows.
        ReadAloudCase{"punctuation_blanks_are_pauses",
                      QStringLiteral("Put the commas where they belong"),
                      {QStringLiteral(" "), QStringLiteral("We "), QStringLiteral("bought "), QStringLiteral("eggs"),
                       QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("milk"), QStringLiteral(","),
                       QStringLiteral(" "), QStringLiteral("and "), QStringLiteral("bread"), QStringLiteral(" ")},
                      {},
                      QStringLiteral("Put the commas where they belong. We bought eggs, milk, and bread.")},
        ReadAloudCase{"a_found_mark_is_read_as_shown",
                      QStringLiteral("Add the end mark."),
                      {QStringLiteral("Is "), QStringLiteral("it "), QStringLiteral("raining"), QStringLiteral("?")},
                      {},
                      QStringLiteral("Add the end mark. Is it raining?")},
        ReadAloudCase{"choices_numbered_left_to_right",
                      QStringLiteral("Which word is the verb?"),
                      {QStringLiteral("Birds "), QStringLiteral("sing "), QStringLiteral("sweetly")},
                      {QStringLiteral("sweetly"), QStringLiteral("Birds"), QStringLiteral("sing")},
                      QStringLiteral("Which word is the verb? Birds sing sweetly. Answer 1: sweetly. Answer 2: "
                                     "Birds. Answer 3: sing.")},
        // The blank of a choice sentence is a pause too, not a row of underscores to spell out.
        ReadAloudCase{"fill_in_blanks_are_pauses",
                      QStringLiteral("Choose the plural noun that correctly fills the blank."),
                      {QStringLiteral("Two "), QStringLiteral("_____ "), QStringLiteral("swam "), QStringLiteral("past "),
                       QStringLiteral("six "), QStringLiteral("_____.")},
                      {QStringLiteral("geese")},
                      QStringLiteral("Choose the plural noun that correctly fills the blank. Two, swam past six. "
                                     "Answer 1: geese.")},
        ReadAloudCase{"no_directions", QString(), {QStringLiteral("Run!")}, {}, QStringLiteral("Run!")},
        ReadAloudCase{"nothing_to_read", QStringLiteral("  "), {QStringLiteral(" ")}, {}, QString()}),
    ParamName());

} // namespace
