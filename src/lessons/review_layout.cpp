/*
 * Works out the left edges of the review's answer buttons: the first left centres the whole row,
 * and each later one lies a fixed share of the button width further right.
 */
#include "lessons/review_layout.h"

ChoiceLefts fourChoiceLefts(double windowWidth, double buttonWidth)
{
    ChoiceLefts lefts{};
    // Four widths and three gaps of 0.02 make 4.06.
    lefts[0] = (windowWidth - 4.06 * buttonWidth) / 2;
    for (std::size_t i = 1; i < lefts.size(); ++i)
        lefts[i] = lefts[i - 1] + 1.02 * buttonWidth;
    return lefts;
}

ChoiceLefts arrangeChoices(qsizetype choiceCount, double windowWidth, double buttonWidth,
                           const ChoiceLefts& fourChoices)
{
    ChoiceLefts lefts = fourChoices;
    if (choiceCount == 2) {
        lefts[0] = (windowWidth - 2.6 * buttonWidth) / 2;
        lefts[1] = lefts[0] + 1.6 * buttonWidth;
    } else if (choiceCount == 3) {
        lefts[0] = (windowWidth - 3.6 * buttonWidth) / 2;
        lefts[1] = lefts[0] + 1.3 * buttonWidth;
        lefts[2] = lefts[1] + 1.3 * buttonWidth;
    }
    return lefts;
}
