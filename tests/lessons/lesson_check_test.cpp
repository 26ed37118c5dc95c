/*
 * Runs the lesson checker on sentence and answer lines held in memory and compares the findings it
 * reports. Two tables drive most of the cases, one of single lines and one of small lessons; plain
 * tests add line counts, an empty lesson and a missing translation table. Each test makes a list
 * of findings, wraps it in a sink, hands the sink to the checker and then reads the list. The file
 * names and the translation table are shared constants, so a change to either can alter many cases
 * at once.
 */
#include "lessons/lesson_check.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace {

// These names come back in the findings: an expected fault starts with T/l.que when the sentence
// is to blame and with T/l.ans when the answer line is.
const LessonFiles Files{QStringLiteral("T/l.que"), QStringLiteral("T/l.ans")};
// Codes and names alternate. What is absent matters too: with "Q" or ";" added, the cases that
// expect them to be reported would find nothing. "N" and "n" are both present so that the
// letter-case fault meets no unknown code.
const TranslationTable Translations(QStringList{"N", "Noun", "V", "Verb", "n", "Name", ",", "Comma", ".", "Period"});

struct LineCase {
    const char* name;
    QString sentence;
    QString answer;
    // The text is cut at every ": " and only the third piece is compared, so a fragment must not
    // itself contain a colon followed by a space.
    QStringList faults; // "file: error: fragment" or "file: warning: fragment", in order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase; a failing case is then printed by its name.
void PrintTo(const LineCase& row, std::ostream* out)
{
    *out << row.name;
}

class CheckSentenceTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CheckSentenceTest, NamesEachFaultOfTheLine)
{
    Findings findings;
    FindingSink sink(findings);
    CheckSentence(GetParam().sentence, GetParam().answer, 7, Files, &Translations, sink);
    // The loop below indexes both lists with one counter, so unequal sizes must end the test here.
    // The lambda runs only on failure and lists what was found.
    ASSERT_EQ(findings.size(), GetParam().faults.size()) << [&] {
        std::string all;
        for (const Finding& finding : findings)
            all += FormatFinding(finding).toStdString() + "\n";
        return all;
    }();
    for (qsizetype i = 0; i < findings.size(); ++i) {
        // "T/l.ans: error: ends in a space" gives "T/l.ans", "error" and "ends in a space", read
        // as 0, 1 and 2.
        const QStringList expected = GetParam().faults.at(i).split(QStringLiteral(": "));
        const Finding& finding = findings.at(i);
        EXPECT_EQ(finding.file, expected.at(0));
        EXPECT_EQ(finding.line, 7);
        EXPECT_EQ(finding.severity == Finding::Severity::Error ? "error" : "warning", expected.at(1).toStdString());
        // A fragment is enough, so a case can quote just the telling part of a message, such as
        // "the number 7".
        EXPECT_TRUE(finding.message.contains(expected.at(2))) << FormatFinding(finding).toStdString();
    }
}

// An empty fault list means that not even a warning may appear. After "#" two characters name the
// token and the next one the right choice: "#122" on the twelve tokens a to l is token 12, choice
// 2, and "#7 1" fills up a one-digit token with a space. "!" has no name in the table but passes,
// because the code asked for is "N".
INSTANTIATE_TEST_SUITE_P(
    WellFormed, CheckSentenceTest,
    ::testing::Values(LineCase{"FindCode", "The*dog*barked@.", "*N N N V .", {}},
                      LineCase{"RandomCode", "The*dog*barked@.", "** N N V .", {}},
                      LineCase{"PunctuationWithBlankSlot", "Yes@ @I@ @will@.", "*, N , N N V .", {}},
                      LineCase{"ChooseAnswer", "Pick*one", "+2[a][b]", {}},
                      LineCase{"ChooseForWordTwoDigits", "a*b*c*d*e*f*g*h*i*j*k*l", "#122[x][y]", {}},
                      LineCase{"ChooseForWordTrailingSpace", "a*b*c*d*e*f*g", "#7 1[x][y][z][w]", {}},
                      LineCase{"PunctuationCodeNeedsNoNameWhenNotAskedFor", "Hi@!", "*N N !", {}},
                      LineCase{"ChoiceBlankWrittenAsUnderscores", "The*_____*barked@.", "+1[dog][dogs]", {}},
                      // Times, dates, money, scores, labels and larger numbers stay figures.
                      LineCase{"FiguresThatAreNoCounts",
                               "At*7:30*on*May*4,*2025*we*paid*$5*for*12*buns*and*won*3*to*2*in*Room*9@.",
                               "+1[a][b]",
                               {}}),
    ParamName());

// Apart from the fault in its name a line is kept right, so that no second finding appears:
// TooManyTokens supplies 25 codes for its 25 tokens. Columns count from 1 and include the marker,
// so the second space in "*N N  V" is column 6.
INSTANTIATE_TEST_SUITE_P(
    Faults, CheckSentenceTest,
    ::testing::Values(
        LineCase{"EmptyAnswerLine", "a*b", "", {"T/l.ans: error: the answer line is empty"}},
        LineCase{"NoMarker", "a*b", "N V", {"T/l.ans: error: begins with none of"}},
        LineCase{"StarWithoutCode", "a*b", "*", {"T/l.ans: error: names no code to find"}},
        LineCase{"StarWithSpaceForCode", "a*b", "*  N V", {"T/l.ans: error: names no code to find"}},
        LineCase{"CodeNotFollowedByASpace", "a*b", "*NN V", {"T/l.ans: error: must be followed by a space"}},
        LineCase{"TwoSpacesBetweenCodes",
                 "a*b",
                 "*N N  V",
                 {"T/l.ans: error: a space stands where a code belongs (column 6)"}},
        LineCase{"CodesRunTogether", "a*b", "*N NV", {"T/l.ans: error: separated by single spaces (column 5)"}},
        LineCase{"TrailingSpace", "a*b", "*N N V ", {"T/l.ans: error: ends in a space"}},
        LineCase{"StarAsCode", "a*b", "*N N *", {"T/l.ans: error: \"*\" cannot be a code"}},
        LineCase{"FewerCodesThanTokens", "a*b*c", "*N N V", {"T/l.ans: error: 2 codes for the 3 tokens"}},
        LineCase{"MoreCodesThanTokens", "a*b", "*N N V N", {"T/l.ans: error: 3 codes for the 2 tokens"}},
        LineCase{
            "LetterCodeNotInTranslate", "a*b", "*N N Q", {"T/l.ans: error: the code \"Q\" is not in translate.dat"}},
        LineCase{"TargetNotInTranslate", "a*b", "*Q N Q", {"T/l.ans: error: the code \"Q\" is not in translate.dat"}},
        LineCase{"ChoiceBlankWrittenAsSpaces",
                 "The*     *barked@.",
                 "+1[dog][dogs]",
                 {"T/l.que: error: write the blank as _____"}},
        LineCase{"PunctuationWithoutADecoy",
                 "Yes@ @I*will@.",
                 "*, N , N V .",
                 {"T/l.que: warning: every blank of this sentence takes the mark asked for"}},
        LineCase{"CountsWrittenAsFigures",
                 "We*saw*3*ducks*at*7*o'clock@.",
                 "+1[a][b]",
                 {"T/l.que: warning: the number 3 is written as a figure", "T/l.que: warning: the number 7"}},
        LineCase{"AskedPunctuationWithoutName",
                 "a@ @b@ @c",
                 "*; N ; N N N",
                 {"T/l.ans: warning: the code \";\" has no name in translate.dat"}},
        LineCase{"TargetBorneByNoToken", "a*b", "*V N N", {"T/l.ans: error: no token bears the code \"V\""}},
        LineCase{"TargetOnlyInOtherCase",
                 "a*b",
                 "*n N V",
                 {"T/l.ans: warning: in another letter case; the review judges the case exactly"}},
        LineCase{"DrawWithoutCode", "a*b", "**    ", {"T/l.ans: error: holds no code to draw"}},
        LineCase{"DrawNotFollowedByASpace", "a*b", "**N V", {"T/l.ans: error: \"**\" must be followed by a space"}},
        LineCase{"TooManyTokens",
                 QStringList(25, QStringLiteral("w")).join(QLatin1Char('@')),
                 QStringLiteral("*N ") + QStringList(25, QStringLiteral("N")).join(QLatin1Char(' ')),
                 {"T/l.que: error: the sentence has 25 tokens; the exercise screens show at most 24"}},
        LineCase{"NoChoices", "a*b", "+1 a b", {"T/l.ans: error: no choices in square brackets"}},
        LineCase{"FiveChoices", "a*b", "+1[a][b][c][d][e]", {"T/l.ans: error: 5 choices; there are only 4"}},
        LineCase{"RightChoicePastTheChoices",
                 "a*b",
                 "+3[a][b]",
                 {"T/l.ans: error: the right choice \"3\" is not a number from 1 to 2"}},
        LineCase{"RightChoiceNotANumber",
                 "a*b",
                 "#1 x[a][b]",
                 {"T/l.ans: error: the right choice \"x\" is not a number from 1 to 2"}},
        LineCase{"HighlightPastTheTokens",
                 "a*b*c",
                 "#4 1[a][b]",
                 {"T/l.ans: error: the token to highlight \"4 \" is not a number from 1 to 3"}},
        LineCase{"HighlightNotANumber",
                 "a*b*c",
                 "#ab1[a][b]",
                 {"T/l.ans: error: the token to highlight \"ab\" is not a number from 1 to 3"}}),
    ParamName());

TEST(CheckLessonTest, LineCountsAndLessonSize)
{
    Findings findings;
    FindingSink sink(findings);
    // Two sentences against one answer line. The mismatch must come before the size warning, and
    // the second sentence, left without an answer, adds no finding of its own.
    CheckLesson(Lesson{{"a*b", "c*d"}, {"*N N V"}}, Files, &Translations, sink);
    ASSERT_EQ(findings.size(), 2);
    EXPECT_EQ(FormatFinding(findings.at(0)),
              QStringLiteral("T/l.ans: error: the answer file has 1 lines but the sentence file has 2"));
    EXPECT_EQ(FormatFinding(findings.at(1)),
              QStringLiteral("T/l.que: warning: the lesson has 2 sentences; a quest scores against 20 chests"));

    // The sink still writes to this list, so it is emptied before the next lesson is checked.
    findings.clear();
    CheckLesson(Lesson{}, Files, &Translations, sink);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(FormatFinding(findings.at(0)), QStringLiteral("T/l.que: error: the lesson has no sentences"));
}

TEST(CheckLessonTest, WithoutATranslationTableNoCodeIsReportedUnnamed)
{
    Findings findings;
    FindingSink sink(findings);
    // Neither Q nor Z is in the shared table, so passing that table instead of nullptr would bring
    // findings. The first token bears Q, which satisfies the rule that the target must occur in
    // the line.
    CheckSentence(QStringLiteral("a*b"), QStringLiteral("*Q Q Z"), 1, Files, nullptr, sink);
    EXPECT_TRUE(findings.isEmpty());
}

// A lesson's punctuation sentences: the decoys are the blank slots whose code is not the mark asked
// for, whether they want no mark or another one.
struct DecoyCase {
    const char* name;
    QStringList sentences;
    QStringList answers;
    QString warning; // the lesson's decoy warning, empty when there is none
};

void PrintTo(const DecoyCase& row, std::ostream* out)
{
    *out << row.name;
}

class DecoyVarietyTest : public ::testing::TestWithParam<DecoyCase> {};

TEST_P(DecoyVarietyTest, WarnsWhenEverySentenceHasTheSameNumberOfDecoys)
{
    Findings findings;
    FindingSink sink(findings);
    CheckLesson(Lesson{GetParam().sentences, GetParam().answers}, Files, &Translations, sink);
    QStringList decoyFindings;
    // A lesson of two sentences also draws the warning about its size, so the findings are
    // narrowed to the decoy warning before they are counted.
    for (const Finding& finding : findings) {
        if (finding.message.contains(QStringLiteral("punctuation sentences")))
            decoyFindings.append(FormatFinding(finding));
    }
    if (GetParam().warning.isEmpty()) {
        EXPECT_TRUE(decoyFindings.isEmpty()) << decoyFindings.join(QLatin1Char('\n')).toStdString();
    } else {
        ASSERT_EQ(decoyFindings.size(), 1);
        EXPECT_TRUE(decoyFindings.first().startsWith(QStringLiteral("T/l.que: warning: ") + GetParam().warning))
            << decoyFindings.first().toStdString();
    }
}

// In "a@ @b@ @c@." the two slots carry the codes "," and "N"; the comma is asked for, so the
// second slot is the one decoy. NoDecoyAnywhere has one slot and then two, which shows that decoys
// are compared and not slots. CountsDiffer goes from 0 decoys to 1 and expects no warning.
INSTANTIATE_TEST_SUITE_P(
    Lessons, DecoyVarietyTest,
    ::testing::Values(
        DecoyCase{"OneDecoyEverywhere",
                  {"a@ @b@ @c@.", "d@ @e@ @f@."},
                  {"*, N , N N N .", "*, N N N , N ."},
                  "all 2 punctuation sentences have 1 blank slot where the mark asked for does not belong"},
        DecoyCase{"NoDecoyAnywhere",
                  {"a@ @b@.", "c@ @d@ @e@."},
                  {"*, N , N .", "*, N , N , N ."},
                  "all 2 punctuation sentences have 0 blank slots"},
        DecoyCase{"SlotWantingAnotherMarkIsADecoy",
                  {"a@ @b@ @", "c@ @d@ @"},
                  {"*. N ? N . N", "*? N ? N . N"},
                  "all 2 punctuation sentences have 1 blank slot"},
        DecoyCase{"CountsDiffer", {"a@ @b@.", "c@ @d@ @e@."}, {"*, N , N .", "*, N , N N N ."}, ""},
        DecoyCase{"TargetsDifferSoDoDecoys", {"a@ @b@ @", "c@ @d@ @"}, {"*. N ? N . N", "*. N . N . N"}, ""},
        DecoyCase{"WordSentencesAreNotCounted",
                  {"a@ @b@.", "The*dog@.", "c@ @d@ @"},
                  {"*, N , N .", "*N N N .", "*, N , N , N"},
                  "all 2 punctuation sentences have 0 blank slots"},
        DecoyCase{"OnePunctuationSentenceIsNoPattern", {"a@ @b@.", "The*dog@."}, {"*, N , N .", "*N N N ."}, ""}),
    ParamName());

} // namespace
