/*
 * Runs tables of exercise lines through the functions that print an item and work out its answer.
 * A sentence is cut into tokens at '*' and '@', while the first character of its answer line sets
 * the form: '*' for a code to find, '#' for a highlighted token with choices, '+' for choices
 * alone. Each table has one case struct and one test body, so a new case is just a new row. The
 * last test checks whole answers directly.
 */
#include "support/param_name.h"
#include "worksheets/worksheet_items.h"

#include <gtest/gtest.h>

// Underlined runs print between underscores.
inline void PrintTo(const AnswerRun& run, std::ostream* os)
{
    *os << (run.underlined ? "_\"" : "\"") << run.text.toStdString() << (run.underlined ? "\"_" : "\"");
}

namespace {

// A sentence of `count` tokens "t1*t2*...*tN".
QString sentenceOf(int count)
{
    // Counting starts at 1 so that a token's text gives its position: sentenceOf(3) is "t1*t2*t3",
    // with no marker after the last token.
    QStringList tokens;
    for (int t = 1; t <= count; ++t)
        tokens.append(QStringLiteral("t%1").arg(t));
    return tokens.join(QLatin1Char('*'));
}

// Four tokens: The, dog, barked and the full stop, which '@' parts from its word. Token numbers
// and code lists in the cases count against these four.
const QString DogSentence = QStringLiteral("The*dog*barked@.");

struct PrintedSentenceCase {
    std::string name;
    QString sentence;
    QString answer;
    QString printed;
};

class FormatItemSentenceTest : public ::testing::TestWithParam<PrintedSentenceCase> {};

TEST_P(FormatItemSentenceTest, PrintsTheSentence)
{
    EXPECT_EQ(FormatItemSentence(GetParam().sentence, GetParam().answer), GetParam().printed);
}

// Either marker prints as one space, so a blank slot between two markers comes out as three. The
// two digits after '#' number the token to put in parentheses, from 1: "#021" marks token 02, dog.
// Tokens 00 and 05 match none of the four. In the last case "a" and "b" come before t1, so token
// 26 is t24.
INSTANTIATE_TEST_SUITE_P(
    Lines, FormatItemSentenceTest,
    ::testing::Values(
        PrintedSentenceCase{"EveryMarkerIsOneSpace", DogSentence, QStringLiteral("*N A N V ."),
                            QStringLiteral("The dog barked .")},
        PrintedSentenceCase{"BlankSlotShowsAsTwoSpaces", QStringLiteral("Yes@ @I*will@."),
                            QStringLiteral("*, I , P V ."), QStringLiteral("Yes   I will .")},
        PrintedSentenceCase{"NoMarkersIsOneToken", QStringLiteral("Stop."), QStringLiteral("+1[a]"),
                            QStringLiteral("Stop.")},
        PrintedSentenceCase{"EmptyLine", QString(), QStringLiteral("+1[a]"), QString()},
        PrintedSentenceCase{"HighlightMiddleToken", DogSentence, QStringLiteral("#021[noun][verb][adjective]"),
                            QStringLiteral("The (dog) barked .")},
        PrintedSentenceCase{"HighlightFirstToken", DogSentence, QStringLiteral("#011[noun][verb]"),
                            QStringLiteral("(The) dog barked .")},
        PrintedSentenceCase{"HighlightLastTokenEndsTheSentence", DogSentence, QStringLiteral("#041[noun][verb]"),
                            QStringLiteral("The dog barked (.)")},
        PrintedSentenceCase{"HighlightPastTheEndMarksNothing", DogSentence, QStringLiteral("#051[noun][verb]"),
                            QStringLiteral("The dog barked .")},
        PrintedSentenceCase{"HighlightZeroMarksNothing", DogSentence, QStringLiteral("#001[noun][verb]"),
                            QStringLiteral("The dog barked .")},
        PrintedSentenceCase{"ChoiceLineWithoutHashNeverGetsParentheses", DogSentence, QStringLiteral("+21[a][b]"),
                            QStringLiteral("The dog barked .")},
        PrintedSentenceCase{"TokensBeyondTheExerciseLabelsKeepTheirSpaces", QStringLiteral("a@b@") + sentenceOf(24),
                            QStringLiteral("#261[x]"),
                            QStringLiteral("a b ") + sentenceOf(23).replace(QLatin1Char('*'), QLatin1Char(' ')) +
                                QStringLiteral(" (t24)")}),
    ParamName());

struct ChoiceCase {
    std::string name;
    QString answer;
    QString line;
    // Empty when the line points to no existing choice. QString compares null and empty as equal,
    // so QString() accepts either.
    QString rightChoice;
};

class BuildChoiceLineTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(BuildChoiceLineTest, ListsEveryChoiceAndFindsTheRightOne)
{
    const ChoiceLine built = BuildChoiceLine(GetParam().answer);
    EXPECT_EQ(built.line, GetParam().line);
    EXPECT_EQ(built.rightChoice, GetParam().rightChoice);
}

// The right choice is a digit counted from 1, the second character of a '+' line and the fourth of
// a '#' line: "+2[fragment][sentence]" gives sentence. A number past the last choice, or a letter
// in its place, still lists the choices but leaves the right one empty. A '*' line lists nothing,
// even with brackets in it.
INSTANTIATE_TEST_SUITE_P(
    Lines, BuildChoiceLineTest,
    ::testing::Values(
        ChoiceCase{"ForWord", QStringLiteral("#021[noun][verb][adjective]"),
                   QStringLiteral("          -noun-          -verb-          -adjective-"), QStringLiteral("noun")},
        ChoiceCase{"Answer", QStringLiteral("+2[fragment][sentence]"),
                   QStringLiteral("          -fragment-          -sentence-"), QStringLiteral("sentence")},
        ChoiceCase{"FifthChoiceIsListedAndCanBeRight", QStringLiteral("+5[a][b][c][d][e]"),
                   QStringLiteral("          -a-          -b-          -c-          -d-          -e-"),
                   QStringLiteral("e")},
        ChoiceCase{"RightNumberWithoutChoiceGivesNoAnswer", QStringLiteral("+3[yes][no]"),
                   QStringLiteral("          -yes-          -no-"), QString()},
        ChoiceCase{"RightNumberNotADigit", QStringLiteral("+x[yes][no]"), QStringLiteral("          -yes-          -no-"),
                   QString()},
        ChoiceCase{"TextOutsideBracketsIsLeftOut", QStringLiteral("+1 or [yes] and [no]"),
                   QStringLiteral("          -yes-          -no-"), QStringLiteral("yes")},
        ChoiceCase{"WordFindingLineHasNoChoices", QStringLiteral("*N A N V [x]"), QString(), QString()},
        ChoiceCase{"ShortLine", QStringLiteral("#"), QString(), QString()}),
    ParamName());

struct MarkedAnswerCase {
    std::string name;
    QString sentence;
    QString answer;
    AnswerText marked;
};

class BuildMarkedAnswerTest : public ::testing::TestWithParam<MarkedAnswerCase> {};

TEST_P(BuildMarkedAnswerTest, UnderlinesTheTokensBearingTheCode)
{
    EXPECT_EQ(BuildMarkedAnswer(GetParam().sentence, GetParam().answer), GetParam().marked);
}

// The first code after '*' is the one sought and the rest belong to the tokens in order. In "*N A
// N V ." the second N falls to dog, so dog is underlined. Here '*' becomes a space that stays with
// the token before it, and '@' adds nothing. The blank slot shows its comma without an underline,
// although that is the code sought. Tokens beyond a short code list stay plain.
INSTANTIATE_TEST_SUITE_P(
    Lines, BuildMarkedAnswerTest,
    ::testing::Values(
        MarkedAnswerCase{"UnderlinedTokenKeepsItsTrailingSpace", DogSentence, QStringLiteral("*N A N V ."),
                         {{QStringLiteral("The "), false}, {QStringLiteral("dog "), true}, {QStringLiteral("barked."), false}}},
        MarkedAnswerCase{"BlankSlotShowsTheMissingMark", QStringLiteral("Yes@ @I*will@."), QStringLiteral("*, I , P V ."),
                         {{QStringLiteral("Yes,I will."), false}}},
        MarkedAnswerCase{"NeighbouringTokensMakeOneUnderline", QStringLiteral("big*red*dog"),
                         QStringLiteral("*A A A N"), {{QStringLiteral("big red "), true}, {QStringLiteral("dog"), false}}},
        MarkedAnswerCase{"LastTokenCanBeUnderlined", DogSentence, QStringLiteral("*. A N V ."),
                         {{QStringLiteral("The dog barked"), false}, {QStringLiteral("."), true}}},
        MarkedAnswerCase{"DoubleStarMarksNothing", DogSentence, QStringLiteral("** A N V ."),
                         {{QStringLiteral("The dog barked."), false}}},
        MarkedAnswerCase{"CodeComparisonCountsCase", DogSentence, QStringLiteral("*n A N V ."),
                         {{QStringLiteral("The dog barked."), false}}},
        MarkedAnswerCase{"ShortCodeListFlagsOnlyTheFirstTokens", DogSentence, QStringLiteral("*N N"),
                         {{QStringLiteral("The "), true}, {QStringLiteral("dog barked."), false}}},
        MarkedAnswerCase{"CaretInTheSentenceIsText", QStringLiteral("x^2*is*even"), QStringLiteral("*N N V A"),
                         {{QStringLiteral("x^2 "), true}, {QStringLiteral("is even"), false}}},
        MarkedAnswerCase{"LineOfOneCharacterMarksNothing", DogSentence, QStringLiteral("*"),
                         {{QStringLiteral("The dog barked."), false}}}),
    ParamName());

// The answer of a choice line is a single plain run with the right choice, caret included. A line
// that starts with none of the three form characters has an empty answer.
TEST(ItemAnswerTest, ChoiceLinesGiveTheRightChoiceAndOtherLinesNothing)
{
    // The parentheses around AnswerText keep the preprocessor from splitting the macro's arguments
    // at the commas inside the braces.
    EXPECT_EQ(ItemAnswer(DogSentence, QStringLiteral("+2[fragment][sentence]")),
              (AnswerText{{QStringLiteral("sentence"), false}}));
    EXPECT_EQ(ItemAnswer(DogSentence, QStringLiteral("#021[no^un][verb]")), (AnswerText{{QStringLiteral("no^un"), false}}));
    EXPECT_TRUE(ItemAnswer(DogSentence, QStringLiteral("N A N V .")).isEmpty());
    EXPECT_TRUE(ItemAnswer(DogSentence, QString()).isEmpty());
}

}  // namespace
