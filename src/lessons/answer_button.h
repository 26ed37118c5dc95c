#pragma once
// The answer buttons of the unlock exercise and the review.
#include <QString>

class QPushButton;

// Shows choice number `index` (from 0) on its button; a screen reader says "Answer 2: verb", so
// that the answers can be told apart and counted without seeing them.
void showAnswerChoice(QPushButton* button, int index, const QString& choice);
