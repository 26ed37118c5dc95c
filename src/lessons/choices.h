#pragma once
// The choices of a "+" (ChooseAnswer) or "#" (ChooseForWord) answer line: the texts written in
// square brackets, in file order. Text outside brackets is ignored; a "[" inside a choice belongs to
// its text.
#include "shell/exercise_kind.h"
#include "shell/program_state.h"

#include <QStringList>

// The exercise screens have four answer buttons.
constexpr qsizetype MaxChoices = 4;

struct ChoiceSet {
    QStringList choices;    // at most MaxChoices; further choices of the line are dropped
    int correctChoice = 0;  // 1-based; 0 when the line names no choice that exists
    int highlightToken = 0; // ChooseForWord: the 1-based token to highlight; 0 for none
};

// Every choice the line writes, from its third character on, however many there are.
QStringList WrittenChoices(const QString& answerLine);

// The number written in a header field: leading spaces skipped, then its digits ("07", "7 " and
// " 7" all give 7). 0 when the field holds no digits.
int HeaderFieldNumber(QStringView field);

// Reads the choices and the header numbers of a line of the given choice kind ("+2[..][..]",
// "#073[..]..." or "#7 1[..]..."). Any other kind gives an empty set.
ChoiceSet ParseChoices(const QString& answerLine, ExerciseKind kind);

// The same for the current sentence; sets CorrectChoice.
ChoiceSet ParseChoices(ProgramState& state);

// The 0-based label of the highlighted token of a sentence with `tokenCount` tokens, or -1 when
// nothing is to be highlighted (no number, or a token the sentence has no label for).
qsizetype HighlightedLabel(const ChoiceSet& choices, qsizetype tokenCount);
