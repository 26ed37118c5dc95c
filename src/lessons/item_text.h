#pragma once
// How the history names an item and what was picked in it.
#include "shell/exercise_kind.h"

#include <QString>
#include <QStringList>

// The sentence as the child reads it: the captions joined, each blank slot written "_".
QString readableSentence(const QStringList& captions);
// What a click on caption `index` picked, as the history names it.
QString pickedToken(const QStringList& captions, qsizetype index);
// The item's kind as the history names it: "find", "random", "punctuation", "choice" or "word".
QString itemKindName(ExerciseKind kind, bool punctuation);
