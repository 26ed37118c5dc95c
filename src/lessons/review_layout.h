#pragma once
// Where the review's answer buttons stand, in twips: four in a row centred across the window, or
// two or three spread wider and centred, always in choice order from left to right.
#include <QtGlobal>

#include <array>

using ChoiceLefts = std::array<double, 4>;

// The four-choice places, kept when the review opens: 0.02 of a button between neighbours.
ChoiceLefts fourChoiceLefts(double windowWidth, double buttonWidth);

// The places for `choiceCount` choices: two or three spread out, four at `fourChoiceLefts`, any
// other number leaves the buttons where those places put them.
ChoiceLefts arrangeChoices(qsizetype choiceCount, double windowWidth, double buttonWidth,
                           const ChoiceLefts& fourChoices);
