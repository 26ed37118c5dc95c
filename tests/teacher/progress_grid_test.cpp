// The progress chart's grid: columns in catalogue order, rows in the roster's order, the latest
// result of each lesson, empty cells, averages rounded half up.
#include "support/param_name.h"
#include "support/printers.h"
#include "support/temp_program_folder.h"
#include "teacher/progress_grid.h"

#include <gtest/gtest.h>

namespace {

// One element per record line. An empty part is kept, so a literal ending in a line break would
// add an empty last line; the records below therefore end without one.
QStringList lines(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'));
}

// Joins topic and lesson into one string, so a single list comparison checks both the names and
// the order of the columns.
QStringList columnNames(const ProgressGrid& grid)
{
    QStringList names;
    for (const ChartColumn& column : grid.columns)
        names << column.topic + QLatin1Char('/') + column.lesson;
    return names;
}

// The order and the spelling given here are what the column checks compare against. Series is
// never given a result, so its column must stay away.
const CatalogueOrder Catalogue{{QStringLiteral("Nouns"), {QStringLiteral("Common"), QStringLiteral("Proper")}},
                               {QStringLiteral("Verbs"), {QStringLiteral("Action"), QStringLiteral("Helping")}},
                               {QStringLiteral("Commas"), {QStringLiteral("Series")}}};

TEST(ProgressGrid, ColumnsFollowTheCatalogueRowsTheRosterCellsTheLatestResult)
{
    ClassRecords records;
    records.fileCount = 4; // one record could not be read
    // The first three lines of a record are its date and the two names. Groups come after them,
    // each a line starting with an asterisk followed by pairs of lesson and result, so the "*****"
    // in the date's place is no topic.
    records.readable = {
        // Verbs recorded before Nouns, and Proper before Common: the catalogue decides the order.
        lines("1/2/2020\nAnn\nLee\n*Verbs\nAction\n90%\n*Nouns\nCommon\n65%\nProper\n45%"),
        // Played nothing yet.
        lines("*****\nBo\nKim"),
        // Letter case of the catalogue ignored; Proper named twice: the upper entry is the later one.
        lines("3/3/2021\nCy\nDu\n*nouns\nPROPER\n100%\nProper\n10%\n*Verbs\nAction\nnot a number\nHelping\n101%"),
    };
    const ProgressGrid grid = buildProgressGrid(QStringLiteral("Room 5"), records, Catalogue, QStringLiteral("today"));

    EXPECT_EQ(grid.className, QStringLiteral("Room 5"));
    EXPECT_EQ(grid.date, QStringLiteral("today"));
    // Four files less three readable records.
    EXPECT_EQ(grid.unreadable, 1);
    // Helping and Series have no result anywhere: no column. The catalogue's spelling is shown.
    EXPECT_EQ(columnNames(grid), QStringList({"Nouns/Common", "Nouns/Proper", "Verbs/Action"}));
    // Stops the test here when rows are missing, since the lines below index into the list.
    ASSERT_EQ(grid.rows.size(), 3);
    EXPECT_EQ(grid.rows[0].name, QStringLiteral("Ann Lee"));
    // Cells follow the columns, not the record: Action's 90 was recorded first but stands last.
    EXPECT_EQ(grid.rows[0].cells, QList<ChartCell>({65, 45, 90}));
    EXPECT_EQ(grid.rows[0].average, 67); // 200 / 3
    EXPECT_EQ(grid.rows[1].name, QStringLiteral("Bo Kim"));
    EXPECT_EQ(grid.rows[1].cells, QList<ChartCell>({std::nullopt, std::nullopt, std::nullopt}));
    // A student without results has no average at all, which is not the same as 0.
    EXPECT_EQ(grid.rows[1].average, std::nullopt);
    // Of Cy Du's two entries for Proper the upper one counts, so 100 and not 10. "not a number"
    // and "101%" are no results: Action stays empty in this row, and Helping, named nowhere else,
    // gets no column.
    EXPECT_EQ(grid.rows[2].cells, QList<ChartCell>({std::nullopt, 100, std::nullopt}));
    EXPECT_EQ(grid.rows[2].average, 100);
    // Proper: (45 + 100) / 2 = 72.5, rounded up.
    EXPECT_EQ(grid.lessonAverages, QList<ChartCell>({65, 73, 90}));
    // The mean is taken over the four results themselves. Averaging the rows' averages, 67 and
    // 100, would give 84, and averaging the lessons' averages would give 76.
    EXPECT_EQ(grid.classAverage, 75); // (65 + 45 + 90 + 100) / 4
}

TEST(ProgressGrid, TopicsAndLessonsTheCatalogueLacksFollowInTheOrderFirstRecorded)
{
    ClassRecords records;
    records.readable = {lines("d\nA\nB\n*Spelling\nHard words\n70%\n*Nouns\nOld lesson\n50%\nProper\n80%"),
                        lines("d\nC\nD\n*Adverbs\nHow\n20%\n*Spelling\nEasy words\n90%")};
    records.fileCount = 2;
    const ProgressGrid grid = buildProgressGrid(QStringLiteral("C"), records, Catalogue, {});
    // Old lesson was recorded before Proper, yet stands after it because the catalogue knows
    // Proper. Topics stay whole: Easy words joins Spelling although its record names Adverbs
    // first. Verbs and Commas have no results and so no columns.
    EXPECT_EQ(columnNames(grid), QStringList({"Nouns/Proper", "Nouns/Old lesson", "Spelling/Hard words",
                                              "Spelling/Easy words", "Adverbs/How"}));
    // The second record fills only its own two lessons; the three columns that come from the first
    // record stay empty.
    EXPECT_EQ(grid.rows[1].cells, QList<ChartCell>({std::nullopt, std::nullopt, std::nullopt, 90, 20}));
    EXPECT_EQ(grid.unreadable, 0);
}

TEST(ProgressGrid, AnEmptyClassHasNoRowsColumnsOrAverages)
{
    const ProgressGrid grid = buildProgressGrid(QStringLiteral("Empty"), ClassRecords{}, Catalogue, {});
    EXPECT_TRUE(grid.rows.isEmpty());
    EXPECT_TRUE(grid.columns.isEmpty());
    EXPECT_EQ(grid.classAverage, std::nullopt);
}

struct PercentageCase {
    std::string name;
    QString line;
    // No value means the line is refused; 0 is a valid result.
    ChartCell cell;
};

class ParsePercentageTest : public ::testing::TestWithParam<PercentageCase> {};

TEST_P(ParsePercentageTest, ReadsWholePercentagesOnly)
{
    EXPECT_EQ(parsePercentage(GetParam().line), GetParam().cell);
}

// Blanks are allowed around the number and before the sign, but the sign itself is required, and
// the number must be whole and from 0 to 100.
INSTANTIATE_TEST_SUITE_P(Lines, ParsePercentageTest,
                         ::testing::Values(PercentageCase{"zero", QStringLiteral("0%"), 0},
                                           PercentageCase{"hundred", QStringLiteral("100%"), 100},
                                           PercentageCase{"blanks_around", QStringLiteral(" 85 % "), 85},
                                           PercentageCase{"over_a_hundred", QStringLiteral("101%"), std::nullopt},
                                           PercentageCase{"no_sign", QStringLiteral("85"), std::nullopt},
                                           PercentageCase{"negative", QStringLiteral("-5%"), std::nullopt},
                                           PercentageCase{"fraction", QStringLiteral("85.5%"), std::nullopt},
                                           PercentageCase{"empty", QString(), std::nullopt}),
                         ParamName());

struct AverageCase {
    std::string name;
    QList<ChartCell> cells;
    ChartCell average;
};

class AverageTest : public ::testing::TestWithParam<AverageCase> {};

// The mean counts only cells that hold a value and rounds to the nearest whole percent, with a
// half going up.
TEST_P(AverageTest, WholePercentHalvesUp)
{
    EXPECT_EQ(averageOf(GetParam().cells), GetParam().average);
}

INSTANTIATE_TEST_SUITE_P(Cells, AverageTest,
                         ::testing::Values(AverageCase{"half_rounds_up", {50, 51}, 51},
                                           AverageCase{"below_half_down", {0, 0, 1}, 0},
                                           AverageCase{"above_half_up", {0, 1, 1}, 1},
                                           AverageCase{"blanks_not_counted", {std::nullopt, 40, std::nullopt, 61}, 51},
                                           AverageCase{"only_blanks", {std::nullopt}, std::nullopt},
                                           AverageCase{"none", {}, std::nullopt},
                                           AverageCase{"zero_is_a_result", {0, 100}, 50}),
                         ParamName());

TEST(ProgressGrid, LoadsTheCatalogueAndTheClassFromTheProgramFolder)
{
    const TempProgramFolder dir;
    // Verbs stands before Nouns here, against the alphabet, so the columns show that topics keep
    // this file's order.
    dir.write(QStringLiteral("directory.dat"), "Verbs\r\nNouns\r\n");
    dir.write(QStringLiteral("Nouns/Proper.que"), "");
    // Lower-case name and upper-case extension: the lesson must still be found, sort before Proper
    // although a plain character comparison puts capitals first, and match the record's "Common".
    // The column keeps the file's spelling.
    dir.write(QStringLiteral("Nouns/common.QUE"), "");
    dir.write(QStringLiteral("Verbs/Action.que"), "");
    dir.write(QStringLiteral("students/Room 5/b.stu"), "d\r\nZed\r\nAlpha\r\n*Nouns\r\nProper\r\n30%\r\n");
    dir.write(QStringLiteral("students/Room 5/a.stu"),
              "d\r\nYan\r\nBeta\r\n*Nouns\r\nCommon\r\n60%\r\n*Verbs\r\nAction\r\n80%\r\n");
    const ProgressGrid grid = loadProgressGrid(dir.folder(), QStringLiteral("Room 5"), QStringLiteral("12/15/2026"));
    EXPECT_EQ(columnNames(grid), QStringList({"Verbs/Action", "Nouns/common", "Nouns/Proper"}));
    ASSERT_EQ(grid.rows.size(), 2);
    // The roster's order: by last name (Alpha before Beta), not by record file name (a before b).
    EXPECT_EQ(grid.rows[0].name, QStringLiteral("Zed Alpha"));
    // The 30 belongs to Proper, the last column; the other two columns exist because of Yan Beta's
    // results.
    EXPECT_EQ(grid.rows[0].cells, QList<ChartCell>({std::nullopt, std::nullopt, 30}));
    EXPECT_EQ(grid.rows[1].name, QStringLiteral("Yan Beta"));
}

} // namespace
