#pragma once
// The answer buttons of the unlock exercise and the review.
#include <QString>

#include <array>

class QPushButton;

// Shows the answer buttons' choices (up to four), once they stand in their places: Tab visits them
// from left to right, and a screen reader numbers them so ("Answer 2: verb"), whatever order the
// choices have in the lesson.
void showAnswerChoices(const std::array<QPushButton*, 4>& buttons, const QStringList& choices);

// The choices of the buttons shown, in their order on the screen (left to right).
QStringList choicesOnScreen(const std::array<QPushButton*, 4>& buttons);
