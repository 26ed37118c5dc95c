/*
 * Generates a worksheet and its answer key from small lessons and compares both documents
 * paragraph by paragraph, as bare text or with alignment and run formats written out. The fixture
 * holds the program state and the two documents; a test calls generate with sentences and their
 * answer lines, then reads the results. Generation also writes to the state, setting the flag that
 * tells whether a key is available, and the last tests pin down when it does so.
 */
#include "support/param_name.h"
#include "worksheets/document_description.h"
#include "worksheets/worksheet_generation.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using worksheettest::describeParagraphs;
using worksheettest::paragraphTexts;

const QString NameLine = QStringLiteral("Name_________________________                        Date___________________");
// Completes a run description opened by a bracket, style letters and a size, which is why the
// constant ends with the closing bracket.
const QString TNR = QStringLiteral("Times New Roman]");

class GenerateWorksheetTest : public ::testing::Test {
protected:
    GenerateWorksheetTest()
    {
        // The worksheet shows the topic in capitals, NOUNS, but the lesson name as written. The
        // percent sign in the directions has to reach the page unchanged.
        state.TopicName = QStringLiteral("Nouns");
        state.LessonName = QStringLiteral("Common Nouns");
        state.DirectionsText = QStringLiteral("Underline 100% of the nouns.");
    }

    void generate(const Lesson& lesson)
    {
        // Both documents start with old text, so generation that adds to the content instead of
        // replacing it would break the exact comparisons.
        sheet.setPlainText(QStringLiteral("left over from before"));
        key.setPlainText(QStringLiteral("left over from before"));
        GenerateWorksheet(state, lesson, sheet, key);
    }

    ProgramState state;
    QTextDocument sheet;
    QTextDocument key;
};

TEST_F(GenerateWorksheetTest, WorksheetHasTitleNameLineDirectionsAndNumberedItems)
{
    // There are four sentences but three answer lines, so the last item has none. In a sentence *
    // becomes a space and @ sets punctuation apart: The*dog*barked@. is shown as The dog barked .
    // on the worksheet.
    generate({{QStringLiteral("The*dog*barked@."), QStringLiteral("The*dog*barked@."), QStringLiteral("Is*it*done@?"),
               QStringLiteral("Run!")},
              {QStringLiteral("*N A N V ."), QStringLiteral("#021[noun][verb][adjective]"),
               QStringLiteral("+2[fragment][sentence]")}});

    const QString ten(10, QLatin1Char(' '));
    // The last empty string is the paragraph left open at the end of the document, so item 4 is
    // followed by two although it has only one blank line.
    EXPECT_EQ(paragraphTexts(sheet),
              (QStringList{QStringLiteral("NOUNS"), QStringLiteral("Common Nouns"), QString(), NameLine, QString(),
                           QStringLiteral("Directions: Underline 100% of the nouns."), QString(),
                           // a word-finding item: its empty choice line and one empty line
                           QStringLiteral(" 1)   The dog barked ."), QString(), QString(),
                           // choice items: the choice line and one empty line
                           QStringLiteral(" 2)   The (dog) barked ."),
                           ten + QStringLiteral("-noun-") + ten + QStringLiteral("-verb-") + ten + QStringLiteral("-adjective-"),
                           QString(), QStringLiteral(" 3)   Is it done ?"),
                           ten + QStringLiteral("-fragment-") + ten + QStringLiteral("-sentence-"), QString(),
                           // no answer line: no choice line at all
                           QStringLiteral(" 4)   Run!"), QString(), QString()}));
}

TEST_F(GenerateWorksheetTest, WorksheetRunsCarryTheirFormats)
{
    generate({{QStringLiteral("Go@!")}, {QStringLiteral("*V V .")}});

    const QStringList paragraphs = describeParagraphs(sheet);
    // Seven heading paragraphs, the item, its empty choice line, a blank line and the closing
    // empty paragraph make 11. The first eight are compared with their formats.
    ASSERT_EQ(paragraphs.size(), 11);
    EXPECT_EQ(paragraphs.mid(0, 8),
              (QStringList{QStringLiteral("center|[B U 16 ") + TNR + QStringLiteral("NOUNS"),
                           QStringLiteral("center|[B U 14 ") + TNR + QStringLiteral("Common Nouns"),
                           QStringLiteral("center|"), QStringLiteral("left|[B 12 ") + TNR + NameLine,
                           QStringLiteral("left|"),
                           QStringLiteral("left|[B I 12 ") + TNR + QStringLiteral("Directions: Underline 100% of the nouns."),
                           QStringLiteral("left|"), QStringLiteral("left|[12 ") + TNR + QStringLiteral(" 1)   Go !")}));
}

TEST_F(GenerateWorksheetTest, AnswerKeyHasCentredHeadingAndPlainEntriesWithUnderlines)
{
    generate({{QStringLiteral("The*dog*barked@."), QStringLiteral("Yes@ @I*will@."), QStringLiteral("The*dog*barked@."),
               QStringLiteral("Stop.")},
              {QStringLiteral("*N A N V ."), QStringLiteral("*, I , P V ."), QStringLiteral("#021[noun][verb]"),
               QStringLiteral("N V")}});

    // Unlike the worksheet, the key sets the full stop directly against the word. The underlined
    // run includes the space after dog.
    EXPECT_EQ(describeParagraphs(key),
              (QStringList{QStringLiteral("center|[B U 16 ") + TNR + QStringLiteral("Common Nouns"),
                           QStringLiteral("center|[B 12 ") + TNR + QStringLiteral("*Answer Key*"),
                           QStringLiteral("center|"), QStringLiteral("center|"),
                           QStringLiteral("left|[12 ") + TNR + QStringLiteral(" 1)    The [U 12 ") + TNR +
                               QStringLiteral("dog [12 ") + TNR + QStringLiteral("barked."),
                           QStringLiteral("left|[12 ") + TNR + QStringLiteral(" 2)    Yes,I will."),
                           QStringLiteral("left|[12 ") + TNR + QStringLiteral(" 3)    noun"),
                           // an answer line of no known kind: the number alone
                           QStringLiteral("left|[12 ") + TNR + QStringLiteral(" 4)    "), QStringLiteral("left|")}));
}

TEST_F(GenerateWorksheetTest, NumbersPastNineAreNotPadded)
{
    Lesson lesson;
    for (int i = 0; i < 11; ++i) {
        lesson.sentences.append(QStringLiteral("s%1").arg(i + 1));
        lesson.answers.append(QStringLiteral("+1[a%1]").arg(i + 1));
    }
    generate(lesson);

    const QStringList sheetText = paragraphTexts(sheet);
    EXPECT_TRUE(sheetText.contains(QStringLiteral(" 9)   s9")));
    // The leading space stays in front of two-digit numbers too, so the text of items 10 and 11
    // starts one column further right.
    EXPECT_TRUE(sheetText.contains(QStringLiteral(" 10)   s10")));
    EXPECT_TRUE(sheetText.contains(QStringLiteral(" 11)   s11")));
    const QStringList keyText = paragraphTexts(key);
    // Skips the four heading lines and takes the eleven entries; the closing empty paragraph is
    // left out.
    EXPECT_EQ(keyText.mid(4, 11).first(), QStringLiteral(" 1)    a1"));
    EXPECT_EQ(keyText.mid(4, 11).last(), QStringLiteral(" 11)    a11"));
}

TEST_F(GenerateWorksheetTest, LessonWithoutSentencesGivesHeadingsOnlyAndLeavesTheKeyFlag)
{
    // Both starting values are tried, because code that set the flag to a fixed value would pass
    // with one of them.
    for (const bool before : {false, true}) {
        state.AnswerKeyAvailable = before;
        generate({});
        EXPECT_EQ(paragraphTexts(sheet),
                  (QStringList{QStringLiteral("NOUNS"), QStringLiteral("Common Nouns"), QString(), NameLine, QString(),
                               QStringLiteral("Directions: Underline 100% of the nouns."), QString(), QString()}));
        EXPECT_EQ(paragraphTexts(key),
                  (QStringList{QStringLiteral("Common Nouns"), QStringLiteral("*Answer Key*"), QString(), QString(),
                               QString()}));
        EXPECT_EQ(state.AnswerKeyAvailable, before);
    }
}

struct KeyFlagCase {
    std::string name;
    // One line per sentence; the test makes as many sentences as there are lines here.
    QStringList answers;
    bool available;
};

class AnswerKeyAvailableTest : public GenerateWorksheetTest, public ::testing::WithParamInterface<KeyFlagCase> {};

TEST_P(AnswerKeyAvailableTest, LastSentenceDecides)
{
    // Starting from the opposite value proves that generation wrote the flag and did not merely
    // leave it alone.
    state.AnswerKeyAvailable = !GetParam().available;
    QStringList sentences;
    for (qsizetype i = 0; i < GetParam().answers.size(); ++i)
        sentences.append(QStringLiteral("The*dog*barked@."));
    generate({sentences, GetParam().answers});
    EXPECT_EQ(state.AnswerKeyAvailable, GetParam().available);
    // The key is written either way: one entry per sentence after the four heading lines.
    EXPECT_EQ(paragraphTexts(key).size(), 4 + sentences.size() + 1);
}

// A last answer line that begins with ** turns the flag off, whatever came before it. The two
// mixed rows have the ** line at opposite ends, so a rule that asked for any or for all lines to
// have answers would fail one of them.
INSTANTIATE_TEST_SUITE_P(
    Lessons, AnswerKeyAvailableTest,
    ::testing::Values(KeyFlagCase{"AllDoubleStar", {QStringLiteral("** N V"), QStringLiteral("** N V")}, false},
                      KeyFlagCase{"ChoiceLesson", {QStringLiteral("+1[a][b]"), QStringLiteral("+2[a][b]")}, true},
                      KeyFlagCase{"DoubleStarLast", {QStringLiteral("+1[a][b]"), QStringLiteral("** N V")}, false},
                      KeyFlagCase{"DoubleStarFirst", {QStringLiteral("** N V"), QStringLiteral("*N N V")}, true}),
    ParamName());

}  // namespace
