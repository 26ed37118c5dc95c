/*
 * Feeds a colour depth and a screen width to checkDisplay and compares its two answers, which are
 * independent of each other: a display can bring on neither, either or both. The depth goes
 * through ColourCount first, so that conversion is tested along with the check.
 */
#include "shell/display_test.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace {

struct DisplayCase {
    const char* name;
    int bitsPerPixel;
    double widthTwips;
    bool ask;
    bool warn;
};

class DisplayTestTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTestTest, AsksOnlyAt256ColoursAndWarnsOnlyBelow12000Twips)
{
    const DisplayCase& c = GetParam();
    const DisplayWarnings w = checkDisplay(ColourCount(c.bitsPerPixel), c.widthTwips);
    EXPECT_EQ(w.askAboutColours, c.ask);
    EXPECT_EQ(w.warnNarrowScreen, c.warn);
}

// Eight bits give 2^8 = 256 colours and the question; four bits give only 16 and still no
// question, so the rule is not "256 or fewer". At 15 twips to the pixel, 12000 is 800 pixels and
// passes, while 11985 is 799 and warns.
INSTANTIATE_TEST_SUITE_P(Displays, DisplayTestTest,
                         ::testing::Values(DisplayCase{"Colours256", 8, 15360, true, false},
                                           DisplayCase{"Colours16", 4, 15360, false, false},
                                           DisplayCase{"HighColour", 16, 15360, false, false},
                                           DisplayCase{"TrueColour", 24, 15360, false, false},
                                           DisplayCase{"Bits32", 32, 15360, false, false},
                                           DisplayCase{"Exactly12000", 24, 12000, false, false},
                                           DisplayCase{"OnePixelNarrower", 24, 11985, false, true},
                                           DisplayCase{"Both", 8, 9600, true, true}),
                         ParamName());

}  // namespace
