// Where the words of an exercise stand: the unlock exercise's two rows without gaps, the review's
// two rows with 10 twips after every word, and the punctuation row; every layout centred, packed
// and in order, whatever the words' widths.
#include "lessons/token_layout.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

enum class Rows { Two, One };

struct LayoutCase {
    std::string name;
    Rows rows;
    double frameWidth;
    double gap;  // after every label
    QList<double> widths;
};

QList<double> widthsOf(std::initializer_list<double> used)
{
    QList<double> widths(used);
    widths.resize(24, 0.0);  // the unused labels stand there empty
    return widths;
}

class TokenLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TokenLayoutTest, RowsAreCentredPackedAndInOrder)
{
    const LayoutCase& c = GetParam();
    constexpr double FirstTop = 210, SecondTop = 495;
    const QList<QPointF> places = c.rows == Rows::Two
                                      ? layoutTokensInTwoRows(c.widths, c.frameWidth, FirstTop, SecondTop, c.gap)
                                      : layoutTokensInOneRow(c.widths, c.frameWidth, FirstTop);
    ASSERT_EQ(places.size(), 24);
    const qsizetype firstRowCount = c.rows == Rows::Two ? 12 : 24;
    const double firstRowWidth =
        std::accumulate(c.widths.cbegin(), c.widths.cbegin() + firstRowCount, 0.0) + c.gap * static_cast<double>(firstRowCount);
    EXPECT_DOUBLE_EQ(places[0].x(), (c.frameWidth - firstRowWidth) / 2) << "the first row is centred";
    for (qsizetype i = 1; i < 24; ++i) {
        const bool startsSecondRow = c.rows == Rows::Two && i == 12;
        const QPointF expected = startsSecondRow ? QPointF(places[0].x(), SecondTop)
                                                 : QPointF(places[i - 1].x() + c.widths[i - 1] + c.gap, places[i - 1].y());
        EXPECT_EQ(places[i], expected) << "label " << i;
    }
    EXPECT_EQ(places[0].y(), FirstTop);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TokenLayoutTest,
    ::testing::Values(
        LayoutCase{"unlock_two_rows_without_gaps", Rows::Two, 8940, 0,
                   widthsOf({100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113})},
        LayoutCase{"review_two_rows_ten_twips_apart", Rows::Two, 15300, 10,
                   widthsOf({100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113})},
        LayoutCase{"short_sentence_on_one_row", Rows::Two, 8940, 0, widthsOf({400, 250, 300})},
        LayoutCase{"punctuation_row_ten_twips_apart", Rows::One, 8895, 10, widthsOf({300, 60, 200})}),
    ParamName());

}  // namespace
