// The questions of single items where the lesson has no directions, and the lines that become
// none: the texts a child reads in place of the directions, and the notes the teacher gets.
#include "lessons/quiz_questions.h"

#include <gtest/gtest.h>

namespace {

// A row with lines must give one question and no note; a row without lines must give no question
// and the row's note as the single one.
struct ItemCase {
    const char* what;
    QString sentenceLine;
    QString answerLine;
    QStringList lines;  // of the one question the item becomes; empty when it becomes none
    QString note;
};

TEST(QuizQuestionsTest, ItemsWithoutDirectionsAskInTheirOwnWordsOrAreLeftOutWithANote)
{
    // In a sentence "*" parts tokens with a space and "@" without one, so "Red@ @blue@
    // @and*green@." makes Red, blank, blue, blank, and, green, full stop. The answer line "*, X ,
    // X , X X ." names the target "," and then one code per token, which puts the commas at the
    // two blanks.
    const QList<ItemCase> cases{
        {"a word to name", "We*saw*Paris@.", "#032[common][proper]",
         {"What is the word \"Paris\" in this sentence?", "We saw Paris."}, {}},
        {"a choice", "Kayla*ran*the*_____@.", "+1[race][races]", {"Choose the right answer.", "Kayla ran the _____."}, {}},
        {"one comma", "Yes@ @I*will@.", "*, X , X X .", {"Where does the comma go?", "Yes ___ I will."}, {}},
        {"two commas", "Red@ @blue@ @and*green@.", "*, X , X , X X .",
         {"Where do the commas go?", "Red ___ blue ___ and green."}, {}},
        {"words to find", "The*cat*slept@.", "*N T N V .", {"Choose every noun in the sentence.", "The cat slept."}, {}},
        {"no marker", "The*cat*slept@.", "N T N V .", {}, "line 7 left out: its answer line begins with no known marker"},
        {"one choice", "The*cat*_____@.", "+1[sat]", {}, "line 7 left out: it has fewer than two choices"},
        {"right choice past the four shown", "The*cat*_____@.", "+5[a][b][c][d][e]", {},
         "line 7 left out: no choice the exercise shows is marked right"},
        {"highlight past the sentence", "We*saw*Paris@.", "#092[common][proper]", {},
         "line 7 left out: the word to highlight is not in the sentence"},
        {"code nobody bears", "The*cat*slept@.", "*A T N V .", {}, "line 7 left out: no word bears the code \"A\" to find"},
        {"no gap takes the mark", "Yes@ @I*will@.", "*, X X X X .", {},
         "line 7 left out: no blank space takes the \",\" asked for"},
        {"eleven nouns", "a*b*c*d*e*f*g*h*i*j*k@.", "*N N N N N N N N N N N N .", {},
         "line 7 left out: 11 right words, more than the platform's grades share evenly"},
    };
    // No directions are set, so the questions fall back on their own wording. "A" is in the table,
    // so the row that looks for it tests a known code that no word bears.
    QuizSource source;
    source.lesson = QStringLiteral("Level 1 - Test");
    source.translations = TranslationTable(QStringList{"N", "Noun", ",", "Comma", "A", "Adjective"});
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList notes;
        const QList<QuizQuestion> questions = questionsOfItem(parseLessonItem(c.sentenceLine, c.answerLine), 7, source, notes);
        if (c.lines.isEmpty()) {
            EXPECT_TRUE(questions.isEmpty());
            EXPECT_EQ(notes, QStringList{c.note});
            continue;
        }
        // Stops the test before first() could run on an empty list; the rows after a failing one
        // are then not run.
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions.first().lines(), c.lines);
        EXPECT_EQ(questions.first().name, QStringLiteral("Level 1 - Test, line 7"));
        EXPECT_EQ(notes, QStringList());
    }
}

TEST(QuizQuestionsTest, MoreThanFourChoicesKeepTheFourTheExerciseShowsWithANote)
{
    QStringList notes;
    // The right choice, b, lies within the four shown, so the item is kept. With "+5" the right
    // choice itself would be cut and the item left out, as in the cases above.
    const QList<QuizQuestion> questions =
        questionsOfItem(parseLessonItem("The*cat*_____@.", "+2[a][b][c][d][e]"), 3, QuizSource{}, notes);
    ASSERT_EQ(questions.size(), 1);
    ASSERT_EQ(questions.first().answers.size(), 4);
    EXPECT_EQ(questions.first().answers.at(3).text, QStringLiteral("d"));
    EXPECT_TRUE(questions.first().answers.at(1).right);
    EXPECT_EQ(notes, QStringList{"line 3: the choices after the fourth left out, as the exercise shows four"});
}

TEST(QuizQuestionsTest, SharedWeightsAreThePlatformsGrades)
{
    // A share is 100 divided by the count, rounded to five decimals: 100 / 6 gives 16.66667.
    // Eleven gives an empty text while 20 gives 5, so the empty text marks a count without a
    // grade, not simply a large one.
    const QList<std::pair<int, QString>> shares{{1, "100"},      {2, "50"},       {3, "33.33333"}, {6, "16.66667"},
                                                {7, "14.28571"}, {9, "11.11111"}, {10, "10"},      {11, ""},
                                                {20, "5"},       {0, ""}};
    for (const auto& [count, weight] : shares)
        EXPECT_EQ(sharedWeight(count), weight) << count;
}

}  // namespace
