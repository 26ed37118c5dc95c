/*
 * Checks LoadLesson against real files that TempProgramFolder writes under a topic folder. A
 * lesson comes from a pair of files, sentences in .que and answers in .ans, matched line by line
 * through one index. Each test writes its files first, loads them by topic and lesson name, then
 * looks at ok(), the error text or the lesson's lists.
 */
#include "lessons/lesson.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadLessonTest, ReadsBothFilesWhateverTheirCaseAndLineEnds)
{
    TempProgramFolder dir;
    // The byte E9 stands alone, so the file is read as Latin-1 and not as UTF-8. The blank second
    // line must stay a sentence, or later answers would shift up by one.
    dir.write(QStringLiteral("Nouns/LESSON ONE.QUE"), "The*dog*barked@.\r\n\r\nCaf\xe9*is*open\n");
    // There is no line end after the third answer, yet it must still count as a line.
    dir.write(QStringLiteral("Nouns/lesson one.ans"), "*N N V ,\r\n+1[a][b]\r\n*V N V N");
    const LessonLoad load = LoadLesson(dir.folder(), QStringLiteral("nouns"), QStringLiteral("Lesson One"));
    ASSERT_TRUE(load.ok()) << load.error.toStdString();
    EXPECT_EQ(load.lesson.sentences, QStringList({"The*dog*barked@.", "", QStringLiteral(u"Caf\u00e9*is*open")}));
    EXPECT_EQ(load.lesson.answers, QStringList({"*N N V ,", "+1[a][b]", "*V N V N"}));
    EXPECT_EQ(load.lesson.size(), 3);
}

TEST(LoadLessonTest, ShortAnswerFileLeavesTheLastSentencesWithEmptyAnswers)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("Verbs/one.que"), "a*b\r\nc*d\r\ne\r\n");
    dir.write(QStringLiteral("Verbs/one.ans"), "*V V N\r\n");
    const LessonLoad load = LoadLesson(dir.folder(), QStringLiteral("Verbs"), QStringLiteral("one"));
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load.lesson.answer(0), QStringLiteral("*V V N"));
    // One answer was read for three sentences, so index 2 is a valid sentence without an answer.
    // Index 3 and index -1 lie outside the lesson and give empty text too.
    EXPECT_EQ(load.lesson.answer(2), QString());
    EXPECT_EQ(load.lesson.sentence(3), QString());
    EXPECT_EQ(load.lesson.answer(-1), QString());
}

TEST(LoadLessonTest, MissingFileGivesAnErrorNamingIt)
{
    TempProgramFolder dir;
    LessonLoad load = LoadLesson(dir.folder(), QStringLiteral("Verbs"), QStringLiteral("one"));
    EXPECT_FALSE(load.ok());
    // With both files absent, the error names the sentence file.
    EXPECT_TRUE(load.error.contains(QStringLiteral("one.que"))) << load.error.toStdString();

    dir.write(QStringLiteral("Verbs/one.que"), "a*b\r\n");
    load = LoadLesson(dir.folder(), QStringLiteral("Verbs"), QStringLiteral("one"));
    EXPECT_FALSE(load.ok());
    EXPECT_TRUE(load.error.contains(QStringLiteral("one.ans"))) << load.error.toStdString();
    // The sentence that was read before the failure must not remain in the lesson.
    EXPECT_EQ(load.lesson.size(), 0);
}

TEST(LoadLessonTest, FolderInPlaceOfAFileIsAnError)
{
    TempProgramFolder dir;
    // Writing a file below one.que turns one.que into a folder, so the name exists but cannot be
    // read as a file.
    dir.write(QStringLiteral("Verbs/one.que/inside"), "x");
    dir.write(QStringLiteral("Verbs/one.ans"), "*V V\r\n");
    EXPECT_FALSE(LoadLesson(dir.folder(), QStringLiteral("Verbs"), QStringLiteral("one")).ok());
}

TEST(LoadLessonTest, EmptyFilesMakeAnEmptyLesson)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("Verbs/one.que"), "");
    dir.write(QStringLiteral("Verbs/one.ans"), "");
    const LessonLoad load = LoadLesson(dir.folder(), QStringLiteral("Verbs"), QStringLiteral("one"));
    EXPECT_TRUE(load.ok());
    // Zero bytes mean no lines at all, not one empty sentence.
    EXPECT_EQ(load.lesson.size(), 0);
}

} // namespace
