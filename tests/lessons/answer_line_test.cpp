/*
 * Checks how one answer line is read and used. The first character selects the kind of exercise,
 * the code list gives each token its code by position, and a target code is then matched against
 * those codes or drawn from them at random. The random tests rely on RandomSource starting at the
 * same point each time, so their counts come out the same on every run.
 */
#include "lessons/answer_line.h"
#include "support/param_name.h"

#include <gtest/gtest.h>
#include <map>

namespace {

struct KindCase {
    const char* name;
    QString line;
    ExerciseKind kind;
};

class AnswerKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(AnswerKindTest, FirstCharactersSelectTheKind)
{
    EXPECT_EQ(AnswerKindOf(GetParam().line), GetParam().kind);
}

// The marker must be the very first character: " *V N" has one after a space and gives None. A
// lone * is already enough for FindCode.
INSTANTIATE_TEST_SUITE_P(Lines, AnswerKindTest,
                         ::testing::Values(KindCase{"Star", "*V N V A", ExerciseKind::FindCode},
                                           KindCase{"TwoStars", "** N V N", ExerciseKind::RandomCode},
                                           KindCase{"Plus", "+2[a][b]", ExerciseKind::ChooseAnswer},
                                           KindCase{"Hash", "#073[a][b][c]", ExerciseKind::ChooseForWord},
                                           KindCase{"StarAlone", "*", ExerciseKind::FindCode},
                                           KindCase{"Empty", "", ExerciseKind::None},
                                           KindCase{"NoMarker", "V N V", ExerciseKind::None},
                                           KindCase{"MarkerAfterASpace", " *V N", ExerciseKind::None}),
                         ParamName());

TEST(TokenCodeTest, CodeOfEachTokenFromTheCodeList)
{
    // "*V N V A" once its three header characters are removed.
    const QString codeList = QStringLiteral("N V A");
    // Codes are single characters with a space between, so token 1 of "N V A" has the character at
    // index 2, which is V. An index past the end or below zero gives an empty string.
    EXPECT_EQ(TokenCode(codeList, 0), QStringLiteral("N"));
    EXPECT_EQ(TokenCode(codeList, 1), QStringLiteral("V"));
    EXPECT_EQ(TokenCode(codeList, 2), QStringLiteral("A"));
    EXPECT_EQ(TokenCode(codeList, 3), QString());
    EXPECT_EQ(TokenCode(codeList, -1), QString());
    // Reads the whole line, not the code list: the written code is the character straight after
    // the marker.
    EXPECT_EQ(WrittenCode(QStringLiteral("*V N V A")), QStringLiteral("V"));
    EXPECT_EQ(WrittenCode(QStringLiteral("*")), QString());
}

// The marks can be fewer than tokenCount. Their number is the smallest of the codes, the tokens
// and 24: 2 codes for 4 tokens give 2 marks, and 26 codes for 26 tokens give 24. Code that looks
// up a token's mark has to check the size first.
struct TargetCase {
    const char* name;
    QString codeList;
    QString target;
    qsizetype tokenCount;
    QList<bool> marks;
};

class CountTargetsTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(CountTargetsTest, MarksTokensBearingTheTarget)
{
    const TargetMarks marks = CountTargets(GetParam().codeList, GetParam().target, GetParam().tokenCount);
    EXPECT_EQ(marks.isTarget, GetParam().marks);
    // Ties the count to the list, so the two cannot drift apart.
    EXPECT_EQ(marks.count, GetParam().marks.count(true));
}

// Two tokens more than can be marked, to show where the marking stops.
const QString TwentySixNouns = QStringList(26, QStringLiteral("N")).join(QLatin1Char(' '));

INSTANTIATE_TEST_SUITE_P(
    CodeLists, CountTargetsTest,
    ::testing::Values(TargetCase{"Plain", "N V N", "N", 3, {true, false, true}},
                      TargetCase{"IgnoresCase", "n V N", "N", 3, {true, false, true}},
                      TargetCase{"Punctuation", "N , N .", ",", 4, {false, true, false, false}},
                      TargetCase{"EmptyTargetMarksNothing", "N V", "", 2, {false, false}},
                      TargetCase{"ShortListLeavesLastTokensUnmarked", "N V", "N", 4, {true, false}},
                      TargetCase{"CodesBeyondTheSentenceAreNoTargets", "N V N N", "N", 2, {true, false}},
                      TargetCase{"OnlyLabelledTokensCount", TwentySixNouns, "N", 26, QList<bool>(24, true)},
                      TargetCase{"EmptyList", "", "N", 3, {}}),
    ParamName());

TEST(IsTargetTokenTest, QuestIgnoresCaseReviewComparesExactlyAndATokenWithoutCodeIsNeverRight)
{
    const QString codeList = QStringLiteral("N v N");
    EXPECT_TRUE(IsTargetToken(codeList, 1, QStringLiteral("V"), Qt::CaseInsensitive));
    EXPECT_FALSE(IsTargetToken(codeList, 1, QStringLiteral("V"), Qt::CaseSensitive));
    EXPECT_TRUE(IsTargetToken(codeList, 1, QStringLiteral("v"), Qt::CaseSensitive));
    // Token 3 has no code, and its empty code would equal the empty target in a plain comparison.
    // A token without a code must be refused before the comparison.
    EXPECT_FALSE(IsTargetToken(codeList, 3, QString(), Qt::CaseInsensitive));
    EXPECT_FALSE(IsTargetToken(codeList, 3, QStringLiteral("N"), Qt::CaseInsensitive));
}

// N stands at two of the three coded positions and V at one, so the expected shares are 2/3 and
// 1/3. With 30000 draws the chance spread is about 0.003, well inside the 0.02 allowed.
TEST(PickRandomCodeTest, DrawsEachCodedPositionEquallyOftenAndNeverASpace)
{
    RandomSource random;
    std::map<QString, int> drawn;
    constexpr int Draws = 30000;
    for (int i = 0; i < Draws; ++i)
        ++drawn[PickRandomCode(QStringLiteral("N V N"), random)];
    ASSERT_EQ(drawn.size(), 2u); // nothing but "N" and "V", never a space
    // The size is asserted before this, because operator[] on a map adds a missing key with a
    // count of zero.
    EXPECT_NEAR(drawn[QStringLiteral("N")] / double(Draws), 2.0 / 3.0, 0.02);
    EXPECT_NEAR(drawn[QStringLiteral("V")] / double(Draws), 1.0 / 3.0, 0.02);
}

TEST(PickRandomCodeTest, KeepsTheCaseTheFileWrites)
{
    RandomSource random;
    // Both positions hold v, so the result does not depend on the draw. In the next case the comma
    // is the only character that is not a space.
    EXPECT_EQ(PickRandomCode(QStringLiteral("v v"), random), QStringLiteral("v"));
    EXPECT_EQ(PickRandomCode(QStringLiteral("   ,"), random), QStringLiteral(","));
}

TEST(PickRandomCodeTest, ListWithoutACodeGivesNothingWithoutDrawing)
{
    RandomSource random;
    EXPECT_EQ(PickRandomCode(QStringLiteral("     "), random), QString());
    EXPECT_EQ(PickRandomCode(QString(), random), QString());
    // A fresh source gives the first number of the sequence. Equality shows that neither call
    // above took one.
    EXPECT_EQ(random.next(), RandomSource().next()); // the sequence was not advanced
}

TEST(PickRandomCodeTest, AWrittenMarkIsNeverDrawnForItCannotBeClicked)
{
    RandomSource random;
    std::map<QString, int> drawn;
    // "Dogs run." explored: the period stands written, no blank slot bears it.
    for (int i = 0; i < 3000; ++i)
        ++drawn[PickFindableRandomCode(QStringLiteral("N V ."), SplitSentence(QStringLiteral("Dogs*run@.")), random)];
    // Uses count() because a lookup with [] would itself put the period into the map. N and V then
    // share 3000 draws, about 1500 each, so 1300 leaves room for chance.
    EXPECT_EQ(drawn.count(QStringLiteral(".")), 0u);
    EXPECT_GT(drawn[QStringLiteral("N")], 1300);
    EXPECT_GT(drawn[QStringLiteral("V")], 1300);
    // A blank slot bearing the mark can be clicked: the mark is drawn there.
    drawn.clear();
    // The tokens are Yes, a blank slot and Sam, and the slot bears the comma. It is one of three
    // findable positions, so about 1000 of 3000 draws are expected and more than 800 required.
    for (int i = 0; i < 3000; ++i)
        ++drawn[PickFindableRandomCode(QStringLiteral("X , X"), SplitSentence(QStringLiteral("Yes@ @Sam")), random)];
    EXPECT_GT(drawn[QStringLiteral(",")], 800);
    // Nothing findable: drawn as before rather than left without a target.
    EXPECT_EQ(PickFindableRandomCode(QStringLiteral("."), SplitSentence(QStringLiteral(".")), random), QStringLiteral("."));
}

TEST(RandomSourceTest, SameSequenceEveryRunAndAfterAReseed)
{
    RandomSource first;
    RandomSource second;
    QList<double> sequence;
    for (int i = 0; i < 100; ++i) {
        const double r = first.next();
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
        EXPECT_EQ(r, second.next());
        sequence.append(r);
    }
    // Without an argument reseed() goes back to the default start, while another seed gives
    // another first number.
    first.reseed();
    EXPECT_EQ(first.next(), sequence.first());
    first.reseed(7);
    EXPECT_NE(first.next(), sequence.first());

    // The program's source is shared by everything in the process, so it is reseeded before its
    // first number is compared.
    RandomSource::program().reseed();
    EXPECT_EQ(RandomSource::program().next(), sequence.first());
}

struct PunctuationCase {
    const char* name;
    QString code;
    bool punctuation;
};

class IsPunctuationCodeTest : public ::testing::TestWithParam<PunctuationCase> {};

TEST_P(IsPunctuationCodeTest, TellsPunctuationFromWordCodes)
{
    EXPECT_EQ(IsPunctuationCode(GetParam().code), GetParam().punctuation);
}

// A punctuation code is exactly one character: ",," and the empty string are refused. The
// apostrophe does not count as punctuation.
INSTANTIATE_TEST_SUITE_P(Codes, IsPunctuationCodeTest,
                         ::testing::Values(PunctuationCase{"Comma", ",", true}, PunctuationCase{"Semicolon", ";", true},
                                           PunctuationCase{"Colon", ":", true}, PunctuationCase{"Hyphen", "-", true},
                                           PunctuationCase{"Question", "?", true}, PunctuationCase{"Bang", "!", true},
                                           PunctuationCase{"Period", ".", true}, PunctuationCase{"Quote", "\"", true},
                                           PunctuationCase{"Apostrophe", "'", false},
                                           PunctuationCase{"Letter", "N", false}, PunctuationCase{"Empty", "", false},
                                           PunctuationCase{"TwoCommas", ",,", false}),
                         ParamName());

} // namespace
