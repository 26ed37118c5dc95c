/*
 * Reads quest data files written into a temporary program folder and checks what the catalogue
 * functions make of them: lines of a file, topics joined with their quest names and themes, lesson
 * names of a topic, and directions. The common rule is that missing, short or out-of-range input
 * gives an empty result and not a failure. Directions pass through two steps, first the file's
 * lines and then one line picked by block and lesson; the second step is tested on lists in memory
 * and needs no folder.
 */
#include "quest/catalogue.h"
#include "support/param_name.h"
#include "support/temp_program_folder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// One file's raw content and the entries it must give. The content is bytes, not text, so that a
// row decides line ends and encoding exactly.
struct CatalogueFileCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

class ReadCatalogueFileTest : public ::testing::TestWithParam<CatalogueFileCase> {};

TEST_P(ReadCatalogueFileTest, ReadsEveryLineAsAnEntry)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("directory.dat"), GetParam().bytes);
    EXPECT_EQ(ReadCatalogueFile(dir.path(QStringLiteral("directory.dat"))), GetParam().lines);
}

// A line end closes an entry and does not open another: "Nouns\r\n\r\n" gives two entries, not
// three, and "\r\n" alone gives one empty entry, while zero bytes give none. The accented literal
// is cut in two because a hex escape takes every hex digit after it, so "\xe9dicat" would swallow
// the d. Byte E9 is é in the Windows code page and is not valid UTF-8 here.
INSTANTIATE_TEST_SUITE_P(Files, ReadCatalogueFileTest,
                         ::testing::Values(CatalogueFileCase{"CrLf", "Nouns\r\nVerbs\r\n", {"Nouns", "Verbs"}},
                                           CatalogueFileCase{"NoLineEndAtTheEnd", "Nouns\r\nVerbs", {"Nouns", "Verbs"}},
                                           CatalogueFileCase{
                                               "TwoLineEndsMakeAnEmptyLastEntry", "Nouns\r\n\r\n", {"Nouns", ""}},
                                           CatalogueFileCase{"OnlyALineEndIsOneEmptyEntry", "\r\n", {""}},
                                           CatalogueFileCase{"EmptyFileHasNoEntries", "", {}},
                                           CatalogueFileCase{"AnsiText",
                                                             "Pr\xe9"
                                                             "dicat\r\n",
                                                             {QStringLiteral(u"Pr\u00e9dicat")}}),
                         ParamName());

// A folder's path can exist and still not be readable as a file; both cases end in the same empty
// list as an empty file.
TEST(ReadCatalogueFileTest, MissingFileOrAFolderGivesNoEntries)
{
    TempProgramFolder dir;
    EXPECT_TRUE(ReadCatalogueFile(dir.path(QStringLiteral("directory.dat"))).isEmpty());
    EXPECT_TRUE(ReadCatalogueFile(dir.root()).isEmpty());
}

// The topic file alone sets the size: three topics give three rows, though there is one quest name
// and no theme file. Row 2 has a topic but an empty quest name. Index 3 equals the size and -1
// lies before the start, and both give an empty text.
TEST(LoadQuestCatalogueTest, ShorterFilesLeaveTheLastTopicsEmptyAndNeverIndexPastTheEnd)
{
    TempProgramFolder dir;
    // Upper case here and lower case on the next file, so the lookup may not depend on the case of
    // a file name.
    dir.write(QStringLiteral("DIRECTORY.DAT"), "Nouns\r\nVerbs\r\nCommas\r\n");
    dir.write(QStringLiteral("questnames.dat"), "Undersea Adventure\r\n");
    // themes.dat missing altogether
    const QuestCatalogue catalogue = LoadQuestCatalogue(dir.folder());
    ASSERT_EQ(catalogue.size(), 3);
    EXPECT_EQ(catalogue.topic(2), QStringLiteral("Commas"));
    EXPECT_EQ(catalogue.questName(0), QStringLiteral("Undersea Adventure"));
    EXPECT_EQ(catalogue.questName(2), QString());
    EXPECT_EQ(catalogue.theme(0), QString());
    EXPECT_EQ(catalogue.topic(3), QString());
    EXPECT_EQ(catalogue.topic(-1), QString());
}

TEST(LoadQuestCatalogueTest, MissingFilesGiveAnEmptyCatalogue)
{
    TempProgramFolder dir;
    EXPECT_EQ(LoadQuestCatalogue(dir.folder()).size(), 0);
}

// Of the seven files only three count. The others have another extension, a second extension after
// .que, or a leading dot. Plain character order would give A, C, b; ignoring case gives A, b, C.
// The topic is asked for as "nouns" while the folder is "Nouns".
TEST(ListLessonsTest, ListsQueFilesWithoutExtensionInCaseInsensitiveOrder)
{
    TempProgramFolder dir;
    for (const char* file : {"b.que", "A.que", "c.txt", "C.QUE", "b.ans", ".hidden.que", "lesson.que.bak"})
        dir.write(QStringLiteral("Nouns/") + QLatin1String(file), "x\r\n");
    // A folder whose name ends in .que must not be listed as a lesson.
    QDir().mkpath(dir.path(QStringLiteral("Nouns/folder.que")));
    EXPECT_EQ(ListLessons(dir.folder(), QStringLiteral("nouns")), QStringList({"A", "b", "C"}));
}

// The stray lesson lies in the program folder itself. An empty topic name joined to that folder's
// path would point back at it, and the stray would then be listed.
TEST(ListLessonsTest, MissingOrEmptyTopicHasNoLessons)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("stray.que"), "x\r\n");
    EXPECT_TRUE(ListLessons(dir.folder(), QStringLiteral("Nouns")).isEmpty());
    EXPECT_TRUE(ListLessons(dir.folder(), QString()).isEmpty());
}

// Three texts and two blank lines make five, the full length for one lesson: 3 x 1 + 2. Folder and
// file both differ in case from the topic asked for.
TEST(ReadDirectionsFileTest, ReadsTheTopicsDirectionsFileWhateverItsCase)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("nouns/NOUNS.DIR"), "Underline the %s.\r\n\r\nFind the %s.\r\n\r\nClick every %.\r\n");
    EXPECT_EQ(ReadDirectionsFile(dir.folder(), QStringLiteral("Nouns")).size(), 5);
    EXPECT_TRUE(ReadDirectionsFile(dir.folder(), QStringLiteral("Verbs")).isEmpty());
}

// The index is signed so that a row can ask for lesson -1; an empty line stands for no directions.
struct DirectionsCase {
    const char* name;
    DirectionsBlock block;
    qsizetype lessonIndex;
    const char* line;
};

class DirectionsLineTest : public ::testing::TestWithParam<DirectionsCase> {};

// Four lessons: 3 x 4 + 2 lines, each naming its block and lesson.
TEST_P(DirectionsLineTest, TakesTheLessonsLineFromItsBlock)
{
    const QStringList file{"w0", "w1", "w2", "w3", "--", "r0", "r1", "r2", "r3", "--", "q0", "q1", "q2", "q3"};
    EXPECT_EQ(DirectionsLine(file, 4, GetParam().lessonIndex, GetParam().block), QLatin1String(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Blocks, DirectionsLineTest,
                         ::testing::Values(DirectionsCase{"Worksheet", DirectionsBlock::Worksheet, 2, "w2"},
                                           DirectionsCase{"Review", DirectionsBlock::Review, 2, "r2"},
                                           DirectionsCase{"Quest", DirectionsBlock::Quest, 2, "q2"},
                                           DirectionsCase{"LastQuest", DirectionsBlock::Quest, 3, "q3"},
                                           DirectionsCase{"FirstReview", DirectionsBlock::Review, 0, "r0"},
                                           DirectionsCase{"LessonPastTheList", DirectionsBlock::Worksheet, 4, ""},
                                           DirectionsCase{"NegativeLesson", DirectionsBlock::Quest, -1, ""}),
                         ParamName());

TEST(DirectionsLineTest, ShortFileGivesNoDirections)
{
    const QStringList shortFile{"w0", "w1", "--", "r0"};
    EXPECT_EQ(DirectionsLine(shortFile, 2, 1, DirectionsBlock::Quest), QString());
    EXPECT_EQ(DirectionsLine(shortFile, 2, 0, DirectionsBlock::Review), QStringLiteral("r0"));
    EXPECT_EQ(DirectionsLine({}, 2, 0, DirectionsBlock::Worksheet), QString());
    EXPECT_EQ(DirectionsLineCount(4), 14);
}

} // namespace
