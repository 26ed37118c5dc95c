#pragma once
// Feedback that changes while a student plays ("Correct!", the counts still to go) is told to
// screen readers when it changes, not only when the student happens to move onto it.
#include <QString>

class QLabel;

// Shows `text` in the label and tells the accessibility clients that the label's name changed,
// also when the text stays the same (the same message given again, a hidden message shown).
void announce(QLabel* label, const QString& text);
