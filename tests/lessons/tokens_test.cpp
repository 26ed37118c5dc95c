/*
 * Checks how a written sentence is cut into the captions of the token labels, how its tokens are
 * counted, and which caption is a blank slot. A star ends a token and adds a space to it, while @
 * ends one without a space. The captions stop at MaxTokens, but the count goes on, so the two
 * agree only for sentences that fit.
 */
#include "lessons/tokens.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* name;
    QString sentence;
    QStringList captions;
};

class SplitSentenceTest : public ::testing::TestWithParam<SplitCase> {};

// The list of captions also gives the expected count, so a row here must not have more tokens than
// there are labels.
TEST_P(SplitSentenceTest, CutsAtEveryMarker)
{
    EXPECT_EQ(SplitSentence(GetParam().sentence), GetParam().captions);
    EXPECT_EQ(CountWrittenTokens(GetParam().sentence), GetParam().captions.size());
}

// In "Yes@ @I" the space between the markers is itself a token, and a star with nothing before it
// gives the same single space. In "Yes@ *no" the star adds its space to a written one, which makes
// two.
INSTANTIATE_TEST_SUITE_P(
    Sentences, SplitSentenceTest,
    ::testing::Values(SplitCase{"StarAddsASpaceAtJoins", "The*dog*barked@.", {"The ", "dog ", "barked", "."}},
                      SplitCase{"BlankSlotsWrittenBothWays", "Yes@ @I*will@.", {"Yes", " ", "I ", "will", "."}},
                      SplitCase{"StarAtTheStartIsABlankSlot", "*Yes", {" ", "Yes"}},
                      SplitCase{"StarRightAfterAMarkerIsABlankSlot", "Yes@*no", {"Yes", " ", "no"}},
                      SplitCase{"SpaceStarIsTwoSpaces", "Yes@ *no", {"Yes", "  ", "no"}},
                      SplitCase{"TrailingStarGivesAnEmptyLastToken", "Stop*", {"Stop ", ""}},
                      SplitCase{"NoMarkerIsOneToken", "Just a phrase", {"Just a phrase"}},
                      SplitCase{"EmptyLineIsOneEmptyToken", "", {""}},
                      SplitCase{"TokenMayHoldSpaces", "New York*is*big@.", {"New York ", "is ", "big", "."}},
                      SplitCase{"OddCharactersKept",
                                QStringLiteral(u"Ren\u00e9e*\t\"hi\"@!"),
                                {QStringLiteral(u"Ren\u00e9e "), "\t\"hi\"", "!"}}),
    ParamName());

// Puts count - 1 stars between the words: 3 gives "w0*w1*w2", so the last word gets no space.
QString wordsJoinedByStars(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words.append(QStringLiteral("w%1").arg(i));
    return words.join(QLatin1Char('*'));
}

TEST(SplitSentenceTest, TwentyFourTokensFillEveryLabel)
{
    const QStringList captions = SplitSentence(wordsJoinedByStars(24));
    ASSERT_EQ(captions.size(), MaxTokens);
    EXPECT_EQ(captions.at(11), QStringLiteral("w11 "));
    EXPECT_EQ(captions.at(23), QStringLiteral("w23"));
}

// 25 words and the full stop make 26 tokens. The last label takes "w23 ", "w24" and "." together,
// with the markers already applied, so no text is lost.
TEST(SplitSentenceTest, TokensBeyondTheLabelsJoinTheLastLabelAsText)
{
    const QString sentence = wordsJoinedByStars(25) + QStringLiteral("@.");
    const QStringList captions = SplitSentence(sentence);
    ASSERT_EQ(captions.size(), MaxTokens);
    EXPECT_EQ(captions.at(22), QStringLiteral("w22 "));
    EXPECT_EQ(captions.at(23), QStringLiteral("w23 w24."));
    EXPECT_EQ(CountWrittenTokens(sentence), 26);
}

// Two spaces, as "Yes@ *no" produces, do not count as a slot, and neither does an empty caption.
TEST(IsBlankSlotTest, OnlyASingleSpaceIsABlankSlot)
{
    EXPECT_TRUE(IsBlankSlot(QStringLiteral(" ")));
    EXPECT_FALSE(IsBlankSlot(QStringLiteral("  ")));
    EXPECT_FALSE(IsBlankSlot(QString()));
    EXPECT_FALSE(IsBlankSlot(QStringLiteral(".")));
}

} // namespace
