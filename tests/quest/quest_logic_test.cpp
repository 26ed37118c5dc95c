/*
 * Checks the calculations behind the quest screens without opening a window or reading a file: how
 * numbers are written, where chests stand and in which order they are read, the steps of the zoom
 * and the wording of the results. Positions and sizes are in twips. Chest placing builds on parsed
 * coordinate lines and has to cope with those that cannot be parsed. The tests share no state and
 * can run in any order.
 */
#include "quest/chest_placement.h"
#include "quest/quest_results.h"
#include "quest/zoom_path.h"
#include "shell/number_text.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace {

// A number that is not negative gets a blank where the minus would stand, which is why joined
// texts elsewhere show two or three blanks in a row.
TEST(NumberTextTest, BlankForZeroAndPositiveMinusForNegative)
{
    EXPECT_EQ(NumberText(0), QStringLiteral(" 0"));
    EXPECT_EQ(NumberText(17), QStringLiteral(" 17"));
    EXPECT_EQ(NumberText(200000), QStringLiteral(" 200000"));
    EXPECT_EQ(NumberText(-3), QStringLiteral("-3"));
    EXPECT_EQ(NumberText(1.5), QStringLiteral(" 1.5"));
}

struct CoordinateCase {
    const char* name;
    const char* line;
    bool readable;
    double x;
    double y;
};

class ChestCoordinatesTest : public ::testing::TestWithParam<CoordinateCase> {};

TEST_P(ChestCoordinatesTest, FirstAndLastFourCharactersGiveTheOffsets)
{
    const auto place = ParseChestCoordinates(QString::fromLatin1(GetParam().line));
    // Rows marked unreadable carry zeros that are never compared, since there is no place to
    // compare them with.
    ASSERT_EQ(place.has_value(), GetParam().readable);
    if (place) {
        EXPECT_EQ(place->x(), GetParam().x);
        EXPECT_EQ(place->y(), GetParam().y);
    }
}

// The columns are fixed at four characters from each end: " 450  90" splits into " 450" and "
// 90", and whatever lies between is ignored. "12.7 99.9" gives 12 and 99, cut off and not rounded
// to 13 and 100.
INSTANTIATE_TEST_SUITE_P(Lines, ChestCoordinatesTest,
                         ::testing::Values(CoordinateCase{"Plain", "1200 2100", true, 1200, 2100},
                                           CoordinateCase{"PaddedWithBlanks", " 450  90", true, 450, 90},
                                           CoordinateCase{"AnythingBetweenIgnored", "1200 junk 2100", true, 1200, 2100},
                                           CoordinateCase{"FractionTruncated", "12.7 99.9", true, 12, 99},
                                           CoordinateCase{"Empty", "", false, 0, 0},
                                           CoordinateCase{"Words", "left top!", false, 0, 0},
                                           CoordinateCase{"TooShort", "12", false, 0, 0}),
                         ParamName());

// Places are listed by chest number; the order holds chest numbers in the sequence in which they
// are read.
struct ReadingOrderCase {
    std::string name;
    QList<QPointF> places;
    QList<int> order;
};

class ChestReadingOrderTest : public ::testing::TestWithParam<ReadingOrderCase> {};

TEST_P(ChestReadingOrderTest, RowByRowFromTheTopLeftToRight)
{
    EXPECT_EQ(ChestReadingOrder(GetParam().places), GetParam().order);
}

// A row is measured from its first chest, not from the one before. In the uneven row the first
// chest is at 1000, so 1187 still belongs to it, but 1188 starts a new row although it is just 1
// below 1187. Within the row chests go by their distance from the left: 100, 2000, 3000. Chests at
// the same place keep their numbers' order, so the sort must be stable.
INSTANTIATE_TEST_SUITE_P(
    Orders, ChestReadingOrderTest,
    ::testing::Values(
        ReadingOrderCase{"none", {}, {}},
        ReadingOrderCase{"trail_up_the_map", {{892, 4440}, {1642, 4665}, {2917, 3840}, {517, 2565}, {3667, 2565}},
                         {3, 4, 2, 0, 1}},
        // within half a chest's height of a row's first chest is the same row, further is the next
        ReadingOrderCase{"uneven_row", {{3000, 1100}, {100, 1000}, {2000, 1187}, {50, 1188}}, {1, 2, 0, 3}},
        ReadingOrderCase{"same_place_keeps_chest_order", {{500, 500}, {500, 500}}, {0, 1}}),
    ParamName());

TEST(PlaceChestsTest, OneChestPerSentenceUpToTwenty)
{
    // Line i puts a chest at 400 x i across and 250 x i down, padded to four characters as the
    // parser expects. Chest 11 is therefore at 4400, 2750. With 25 sentences the limit of twenty
    // applies, and twelve sentences leave the last eight lines unused.
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("%1 %2").arg(i * 400, 4).arg(i * 250, 4);
    EXPECT_EQ(PlaceChests(lines, 25).size(), 20);
    const QList<QPointF> twelve = PlaceChests(lines, 12);
    ASSERT_EQ(twelve.size(), 12);
    EXPECT_EQ(twelve[11], QPointF(4400, 2750));
    EXPECT_TRUE(PlaceChests(lines, 0).isEmpty());
}

TEST(PlaceChestsTest, MissingMalformedOrOffTheMapLinesStillPlaceEveryChestOnTheMapApart)
{
    // Six lines for twenty chests, so fourteen have no line at all. The first line is good and
    // must be kept as it is. A chest at 8500 would start on the map but reach over its right edge
    // at 8655.
    const QList<QPointF> places = PlaceChests({QStringLiteral("1200 2100"), QStringLiteral("oops"), QStringLiteral("17000"),
                                               QStringLiteral("-900 100"), QStringLiteral("8500 100"), QStringLiteral("9e99 100")},
                                              20);
    ASSERT_EQ(places.size(), 20);
    EXPECT_EQ(places[0], QPointF(1200, 2100));
    for (int a = 1; a < places.size(); ++a) {
        const QRectF chest(places[a], QSizeF(ChestWidthTwips, ChestHeightTwips));
        // Touching the edge of the map still counts as inside, and chests that merely share an
        // edge do not intersect.
        EXPECT_TRUE(QRectF(0, 0, MapWidthTwips, MapHeightTwips).contains(chest)) << a;
        for (int b = 1; b < a; ++b)
            EXPECT_FALSE(chest.intersects(QRectF(places[b], QSizeF(ChestWidthTwips, ChestHeightTwips)))) << a << ',' << b;
    }
}

TEST(ZoomPathTest, SevenGrowingRectanglesFromTheChestTowardsTheExercise)
{
    // 7 steps of dy = 3333.5 / 7 = 476.2... -> 476; dx keeps its fraction.
    const auto path = zoomPath(QPointF(2872.5, 2400), QPointF(1530, 5733.5));
    EXPECT_EQ(path[0].place, QRectF(2872.5, 2400, 555, 465));
    EXPECT_EQ(path[0].fill, QColor(255, 128, 128));
    EXPECT_EQ(path[6].place.size(), QSizeF(3915, 4515));
    EXPECT_EQ(path[6].fill, QColor(0, 255, 255));
    EXPECT_NEAR(path[3].place.left(), 2872.5 + 3 * (1530 - 2872.5) / 7, 0.001);
    EXPECT_EQ(path[3].place.top(), 2400 + 3 * 476);
}

// Index 1 is one step from the start, a seventh of the distance: 17.5 / 7 = 2.5. Rounding halves
// away from zero would give 3 and -3 instead of 2 and -2.
TEST(ZoomPathTest, VerticalStepRoundsHalvesToEven)
{
    EXPECT_EQ(zoomPath(QPointF(0, 0), QPointF(0, 17.5))[1].place.top(), 2);    // 2.5 -> 2
    EXPECT_EQ(zoomPath(QPointF(0, 0), QPointF(0, 24.5))[1].place.top(), 4);    // 3.5 -> 4
    EXPECT_EQ(zoomPath(QPointF(0, 0), QPointF(0, -17.5))[1].place.top(), -2);  // -2.5 -> -2
}

struct ResultsCase {
    const char* name;
    int treasure;
    const char* lostLine;
};

class QuestResultsTest : public ::testing::TestWithParam<ResultsCase> {};

TEST_P(QuestResultsTest, LostChestsAreCountedAgainstTwenty)
{
    EXPECT_EQ(lostChestsText(GetParam().treasure), QString::fromLatin1(GetParam().lostLine));
}

// Each 10000 is one chest, so 170000 leaves 20 - 17 = 3. A map of twelve chests opened in full
// still reports 8 lost, and the wording has no singular.
INSTANTIATE_TEST_SUITE_P(Totals, QuestResultsTest,
                         ::testing::Values(ResultsCase{"All", 200000, "You recovered all of the treasure!"},
                                           ResultsCase{"Three", 170000, "You lost  3 chests of treasure..."},
                                           ResultsCase{"OneStaysPlural", 190000, "You lost  1 chests of treasure..."},
                                           ResultsCase{"TwelveChestMap", 120000, "You lost  8 chests of treasure..."},
                                           ResultsCase{"Nothing", 0, "You lost  20 chests of treasure..."}),
                         ParamName());

// Two of the three blanks before the $ belong to no number; the blank after it is the number
// text's own place for a sign.
TEST(QuestResultsTest, TreasureLineHasThreeBlanksThenTheNumberText)
{
    EXPECT_EQ(treasureRecoveredText(50000), QStringLiteral("Total Treasure Recovered:   $ 50000"));
}

}  // namespace
