/*
 * Turns a colour depth into a number of colours and checks that number and the screen width
 * against the start-up limits.
 */
#include "shell/display_test.h"

#include <cmath>

// 8 bits give 256 and 16 give 65536; powers of two are exact in a double, so the equality test
// below is reliable.
double ColourCount(int bitsPerPixel) { return std::pow(2.0, bitsPerPixel); }

DisplayWarnings checkDisplay(double colours, double screenWidthTwips)
{
    DisplayWarnings warnings;
    warnings.askAboutColours = colours == 256.0;
    // A width of exactly 12000 twips does not warn.
    warnings.warnNarrowScreen = screenWidthTwips < MinimumScreenWidthTwips;
    return warnings;
}
