// A lesson exported for a learning platform, read back with readers of the formats written for
// the tests: every item of a fixture topic of every kind, with its right answers, in both formats;
// every shipped lesson exports without a note and reads back.
#include "lessons/lesson_export.h"
#include "lessons/lesson_model.h"
#include "lessons/quiz_file_readers.h"
#include "lessons/quiz_questions.h"
#include "quest/catalogue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Both macros have to expand to string literals, since the compiler joins "/quiz" to the first one
// and QStringLiteral takes nothing but literals.
const ProgramFolder Fixture(QStringLiteral(SYNTAVO_FIXTURES "/quiz"));
const ProgramFolder Shipped(QStringLiteral(SYNTAVO_CONTENT));

struct ExpectedQuestion {
    QString name;
    // The directions come first, then the sentence; a question about a highlighted word has a
    // third line that quotes the word.
    QStringList lines;
    // True for word questions even with one right answer, as in "Cats nap."; a punctuation
    // question with a single right blank, such as "Yes ___ I ___ will ___.", has false.
    bool multipleAnswers;
    // Weights are percents. Where several answers may be ticked, the right ones share 100 and a
    // wrong one costs as much as a right one earns, so two right answers give 50 and -50.
    // Otherwise the right one has 100 and the rest 0. The order counts, because the test compares
    // by index.
    QList<ReadAnswer> answers;
};

struct ExpectedLesson {
    QString lesson;
    QList<ExpectedQuestion> questions;
    // One text for each line that was left out, with the reason; empty when the whole lesson was
    // exported.
    QStringList notes;
};

const QString Comma = QStringLiteral("Click on every blank space where the comma belongs.");
const QString HighlightedNoun = QStringLiteral("Is the highlighted word a common noun or a proper noun?");
const QString FillTheBlank = QStringLiteral("Choose the word that fills the blank.");
const QString Nouns = QStringLiteral("Click on every noun in the sentence.");

// What the lessons of tests/fixtures/quiz/Mixed become: every kind, every character either format
// must escape, a word twice in a sentence, gaps named alike.
const QList<ExpectedLesson>& mixedTopic()
{
    // Built on the first call, which comes from a running test, when the constants above are
    // already set. Words that occur twice are numbered without regard to case: "The (1st)" and
    // "the (2nd)", while "saw" stays bare. A blank is named by the word before it, or by the word
    // after it at the start of a sentence; where two would be named alike, both neighbours are
    // given, and a number if that is still not enough. "Wow, she sings well!" becomes four
    // questions, one for each part of speech in it.
    static const QList<ExpectedLesson> lessons{
        {"Level 1 - Choices",
         {{"Level 1 - Choices, line 1",
           {FillTheBlank, "The dog _____ loudly."},
           false,
           {{"ran", 0}, {"barked", 100}, {"sat", 0}}},
          {"Level 1 - Choices, line 2",
           {FillTheBlank, "Ana wrote \"a ~ b = c\" on the _____."},
           false,
           {{"board: yes", 100}, {"wall\\floor", 0}, {"desk #2", 0}}},
          {"Level 1 - Choices, line 3",
           {FillTheBlank, "Tom & Jerry <laughed> at the ]]> _____."},
           false,
           {{"cats & dogs", 0}, {"<b>bold</b>", 0}, {"{x}", 100}}}},
         {"line 4 left out: no choice the exercise shows is marked right"}},
        {"Level 1 - Find Nouns",
         {{"Level 1 - Find Nouns, line 1",
           {Nouns, "The dog saw the dog."},
           true,
           {{"The (1st)", -50}, {"dog (1st)", 50}, {"saw", -50}, {"the (2nd)", -50}, {"dog (2nd)", 50}}},
          {"Level 1 - Find Nouns, line 2",
           {Nouns, "Ducks {quack} at #night!"},
           true,
           {{"Ducks", 50}, {"{quack}", -50}, {"at", -50}, {"#night", 50}}},
          {"Level 1 - Find Nouns, line 3", {Nouns, "Cats nap."}, true, {{"Cats", 100}, {"nap", -100}}}},
         {"line 4 left out: its answer line begins with no known marker"}},
        {"Level 1 - Word Names",
         {{"Level 1 - Word Names, line 1",
           {HighlightedNoun, "We saw Paris.", "The highlighted word is \"Paris\"."},
           false,
           {{"common", 0}, {"proper", 100}}},
          {"Level 1 - Word Names, line 2",
           {HighlightedNoun, "The {brace} is here.", "The highlighted word is \"{brace}\"."},
           false,
           {{"common", 100}, {"proper", 0}}}},
         {}},
        {"Level 2 - Commas",
         {{"Level 2 - Commas, line 1",
           {Comma, "Yes ___ I ___ will ___."},
           false,
           {{"after \"Yes\"", 100}, {"after \"I\"", 0}, {"after \"will\"", 0}}},
          {"Level 2 - Commas, line 2",
           {Comma, "Dogs ___ cats ___ and birds ___ sing."},
           true,
           {{"after \"Dogs\"", 50}, {"after \"cats\"", 50}, {"after \"birds\"", -50}}},
          {"Level 2 - Commas, line 3",
           {Comma, "We ran ___ and ___ we sang ___ and ___ we won."},
           true,
           {{"after \"ran\"", 50},
            {"between \"and\" and \"we\" (1st)", -50},
            {"after \"sang\"", 50},
            {"between \"and\" and \"we\" (2nd)", -50}}},
          {"Level 2 - Commas, line 4",
           {"Click on every blank space where the quotation mark belongs.", "___ Let's go, ___ said Mia."},
           true,
           {{"before \"Let's\"", 50}, {"after \"go,\"", 50}}}},
         {}},
        {"Level 3 - Explorer",
         {{"Level 3 - Explorer, line 1 (interjection)",
           {"Click on every interjection in the sentence.", "Wow, she sings well!"},
           true,
           {{"Wow", 100}, {"she", -100}, {"sings", -100}, {"well", -100}}},
          {"Level 3 - Explorer, line 1 (pronoun)",
           {"Click on every pronoun in the sentence.", "Wow, she sings well!"},
           true,
           {{"Wow", -100}, {"she", 100}, {"sings", -100}, {"well", -100}}},
          {"Level 3 - Explorer, line 1 (verb)",
           {"Click on every verb in the sentence.", "Wow, she sings well!"},
           true,
           {{"Wow", -100}, {"she", -100}, {"sings", 100}, {"well", -100}}},
          {"Level 3 - Explorer, line 1 (adverb)",
           {"Click on every adverb in the sentence.", "Wow, she sings well!"},
           true,
           {{"Wow", -100}, {"she", -100}, {"sings", -100}, {"well", 100}}}},
         {"line 2 left out: it bears no part of speech to ask for"}},
    };
    return lessons;
}

// The bytes must go to the reader of the format they were written in; a format other than Gift is
// read as Moodle XML.
ReadQuiz readBack(const QByteArray& bytes, QuizFormat format)
{
    return format == QuizFormat::Gift ? readGiftForTest(bytes) : readMoodleXmlForTest(bytes);
}

class LessonExportTest : public ::testing::TestWithParam<QuizFormat> {};

TEST_P(LessonExportTest, EveryItemOfEveryKindReadsBackWithItsRightAnswers)
{
    for (const ExpectedLesson& lesson : mixedTopic()) {
        SCOPED_TRACE(lesson.lesson.toStdString());
        // The topic is asked for in lower case, yet the category below must read "Mixed/": the
        // lookup ignores case and the export does not copy the caller's spelling.
        const LessonExport exported = exportLesson(Fixture, QStringLiteral("mixed"), lesson.lesson, GetParam());
        ASSERT_TRUE(exported.ok()) << exported.error.toStdString();
        EXPECT_EQ(exported.notes, lesson.notes);
        const ReadQuiz quiz = readBack(exported.bytes, GetParam());
        EXPECT_EQ(quiz.faults, QStringList());
        EXPECT_EQ(quiz.category, QStringLiteral("Mixed/") + lesson.lesson);
        // Ends the test before at(q) could run past the shorter list; the size check on the
        // answers does the same for at(a).
        ASSERT_EQ(quiz.questions.size(), lesson.questions.size());
        // Counts questions and not lines: the Explorer lesson gives four from its first line and
        // none from its second.
        EXPECT_EQ(exported.questionCount, lesson.questions.size());
        for (qsizetype q = 0; q < lesson.questions.size(); ++q) {
            const ExpectedQuestion& expected = lesson.questions.at(q);
            const ReadQuestion& read = quiz.questions.at(q);
            SCOPED_TRACE(expected.name.toStdString());
            EXPECT_EQ(read.name, expected.name);
            EXPECT_EQ(read.lines, expected.lines);
            EXPECT_EQ(read.multipleAnswers, expected.multipleAnswers);
            ASSERT_EQ(read.answers.size(), expected.answers.size());
            for (qsizetype a = 0; a < expected.answers.size(); ++a) {
                EXPECT_EQ(read.answers.at(a).text, expected.answers.at(a).text);
                EXPECT_DOUBLE_EQ(read.answers.at(a).weight, expected.answers.at(a).weight)
                    << read.answers.at(a).text.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, LessonExportTest, ::testing::Values(QuizFormat::Gift, QuizFormat::MoodleXml),
                         [](const ::testing::TestParamInfo<QuizFormat>& format) {
                             return format.param == QuizFormat::Gift ? "Gift" : "MoodleXml";
                         });

TEST(LessonExportXmlTest, HighlightedWordIsStrongAndMarkupOfTheSentenceIsText)
{
    const LessonExport words = exportLesson(Fixture, QStringLiteral("Mixed"), QStringLiteral("Level 1 - Word Names"),
                                            QuizFormat::MoodleXml);
    const ReadQuiz wordQuiz = readMoodleXmlForTest(words.bytes);
    ASSERT_EQ(wordQuiz.questions.size(), 2);
    // The lines checked in the test above hold the sentence without markup, so the emphasis can be
    // seen only in the html.
    EXPECT_TRUE(wordQuiz.questions.at(0).html.contains(QStringLiteral("We saw <strong>Paris</strong>.")))
        << wordQuiz.questions.at(0).html.toStdString();
    EXPECT_TRUE(wordQuiz.questions.at(1).html.contains(QStringLiteral("The <strong>{brace}</strong> is here.")));

    const LessonExport choices = exportLesson(Fixture, QStringLiteral("Mixed"), QStringLiteral("Level 1 - Choices"),
                                              QuizFormat::MoodleXml);
    const ReadQuiz choiceQuiz = readMoodleXmlForTest(choices.bytes);
    ASSERT_EQ(choiceQuiz.questions.size(), 3);
    // A bare "]]>" ends a CDATA section and a bare "<" opens a tag, so the sentence's own
    // characters must arrive as entities to be shown as text.
    EXPECT_TRUE(choiceQuiz.questions.at(2).html.contains(QStringLiteral("Tom &amp; Jerry &lt;laughed&gt; at the ]]&gt;")))
        << choiceQuiz.questions.at(2).html.toStdString();
}

TEST(LessonExportTest, LessonOrTopicThatIsNotThereIsAnError)
{
    // First a known topic with an unknown lesson, then an unknown topic with a lesson name that
    // exists in Mixed.
    EXPECT_FALSE(exportLesson(Fixture, QStringLiteral("Mixed"), QStringLiteral("Level 9 - Nothing"), QuizFormat::Gift).ok());
    EXPECT_FALSE(exportLesson(Fixture, QStringLiteral("Verbs"), QStringLiteral("Level 1 - Choices"), QuizFormat::Gift).ok());
}

// The grades a learning platform accepts for an answer, in percent.
bool isPlatformGrade(double weight)
{
    // Fractions are held to five decimals, so a third has to be exported as 33.33333; 33.3333333
    // is about 0.0000033 away and fails the limit of 1e-9.
    static const QList<double> grades{100, 90, 83.33333, 80, 75, 70, 66.66667, 60, 50, 40, 33.33333,
                                      30,  25, 20,       16.66667, 14.28571, 12.5, 11.11111, 10, 5, 0};
    for (const double grade : grades) {
        // The sign is dropped first, so the size of a penalty such as -50 must be a listed grade
        // too.
        if (std::abs(std::abs(weight) - grade) < 1e-9)
            return true;
    }
    return false;
}

// Judges a question by general rules, because the shipped lessons have no table of expected
// answers here: enough answers, accepted grades, and right answers that add up to full marks.
void expectGradedWell(const ReadQuestion& question)
{
    SCOPED_TRACE(question.name.toStdString());
    // A failed ASSERT leaves this function only, so the caller goes on with the next question.
    ASSERT_GE(question.answers.size(), 2);
    EXPECT_FALSE(rightAnswers(question).isEmpty());
    double total = 0;
    for (const ReadAnswer& answer : question.answers) {
        EXPECT_TRUE(isPlatformGrade(answer.weight)) << answer.weight;
        EXPECT_FALSE(answer.text.isEmpty());
        // Penalties are kept out of the sum, which is to show that the right answers alone earn
        // everything.
        total += answer.weight > 0 ? answer.weight : 0;
        if (!question.multipleAnswers) {
            EXPECT_TRUE(answer.weight == 0 || answer.weight == 100) << answer.weight;
        } else {
            // A weight of zero would let a wrong tick cost nothing.
            EXPECT_NE(answer.weight, 0);
        }
    }
    // Rounded shares do not add up exactly: seven times 14.28571 is 99.99997, which the tolerance
    // of 0.001 lets through.
    EXPECT_NEAR(total, 100, 0.001);
    if (!question.multipleAnswers) {
        EXPECT_EQ(rightAnswers(question).size(), 1);
    }
}

TEST(ShippedLessonExportTest, EveryLessonExportsWithoutANoteAndReadsBackInBothFormats)
{
    const QuestCatalogue catalogue = LoadQuestCatalogue(Shipped);
    // An empty catalogue would skip the loops and pass without checking anything; the count of
    // lessons after the loops guards in the same way against topics that list none.
    ASSERT_GT(catalogue.size(), 0);
    int lessons = 0;
    for (const QString& topic : catalogue.topics) {
        for (const QString& lesson : ListLessons(Shipped, topic)) {
            SCOPED_TRACE(QString(topic + QStringLiteral(" / ") + lesson).toStdString());
            // Loaded beside the export just for its number of lines, which is the least number of
            // questions the export may hold.
            const LessonModelLoad load = LoadLessonModel(Shipped, topic, lesson);
            ASSERT_TRUE(load.ok()) << load.error.toStdString();
            for (const QuizFormat format : {QuizFormat::Gift, QuizFormat::MoodleXml}) {
                const LessonExport exported = exportLesson(Shipped, topic, lesson, format);
                // Ends the whole test, so the lessons after one that cannot be exported are not
                // tried; the EXPECT checks below let the loops go on.
                ASSERT_TRUE(exported.ok()) << exported.error.toStdString();
                EXPECT_EQ(exported.notes, QStringList());
                const ReadQuiz quiz = readBack(exported.bytes, format);
                EXPECT_EQ(quiz.faults, QStringList());
                // Every line is a question; a random-code line one for each part of speech it bears.
                EXPECT_GE(quiz.questions.size(), load.model.size());
                for (const ReadQuestion& question : quiz.questions)
                    expectGradedWell(question);
            }
            ++lessons;
        }
    }
    EXPECT_GT(lessons, 0);
}

}  // namespace
