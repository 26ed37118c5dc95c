/*
 * Checks how a text is cut into phrases for the voice: each case gives a text and the exact list
 * expected, with typographic signs made plain and characters outside Latin-1 removed.
 */
#include "platform/flite_voice.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace {

struct PhraseCase {
    const char* name;
    QString text;
    QStringList phrases;
};

class PhrasesToSpeak : public ::testing::TestWithParam<PhraseCase> {};

TEST_P(PhrasesToSpeak, SplitsAtSentenceEndsInPlainText)
{
    EXPECT_EQ(phrasesToSpeak(GetParam().text), GetParam().phrases);
}

// A full stop ends a phrase only when a space or the end follows, so "3.50" stays whole. An
// ellipsis becomes three dots and then ends the phrase too. Removed letters leave their spaces
// behind, hence the three between "Café" and "naïve"; a text with nothing but spaces left gives an
// empty list.
INSTANTIATE_TEST_SUITE_P(
    Texts, PhrasesToSpeak,
    ::testing::Values(
        PhraseCase{"SentencesAndAnswers",
                   QStringLiteral("Find the verb. The dog ran!  Answer 1: ran. Is it? Yes"),
                   {QStringLiteral("Find the verb."), QStringLiteral("The dog ran!"),
                    QStringLiteral("Answer 1: ran."), QStringLiteral("Is it?"), QStringLiteral("Yes")}},
        PhraseCase{"AbbreviationLikeDotsInsideAWordStay", QStringLiteral("It cost 3.50 dollars."),
                   {QStringLiteral("It cost 3.50 dollars.")}},
        PhraseCase{"TypographyBecomesPlain",
                   QStringLiteral("\u201CIt\u2019s mine\u201D\u2014she said\u2026 so"),
                   {QStringLiteral("\"It's mine\", she said..."), QStringLiteral("so")}},
        PhraseCase{"LineBreaksAndTabsAreSpaces", QStringLiteral("One.\nTwo\tthree"),
                   {QStringLiteral("One."), QStringLiteral("Two three")}},
        PhraseCase{"LettersOutsideLatin1AreLeftOutAccentsStay",
                   QStringLiteral("Caf\u00e9 \u4e2d\u6587 \U0001F600 na\u00efve."),
                   {QStringLiteral("Caf\u00e9   na\u00efve.")}},
        PhraseCase{"NothingToSay", QStringLiteral(" \n\u4e2d "), {}}),
    ParamName());

} // namespace
