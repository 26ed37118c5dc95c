#pragma once
// The checks that a lesson measures what it claims: that it cannot be passed without the grammar
// (a button that is nearly always right, a punctuation sentence whose every gap takes the mark), and
// that a child can see what is asked (a blank written as spaces) and reads numbers as the rest of
// the content writes them.
#include "lessons/finding.h"
#include "lessons/lesson.h"
#include "lessons/lesson_check.h"

// A two-button lesson whose right answers stand on one button in more than 65% of its quest
// sentences, or a lesson of three or four buttons above 50%, and more than this many quest
// sentences in a row right on the same button, are warned of.
inline constexpr double MaxShareOfTwoButtons = 0.65;
inline constexpr double MaxShareOfMoreButtons = 0.50;
inline constexpr int MaxRunOnOneButton = 4;

// A punctuation sentence asks for a mark in its blank slots; the slots where that mark does not
// belong are its decoys. The count of decoys, or -1 when the sentence is no punctuation exercise.
int DecoySlots(const QString& sentence, const QString& answer);

// The spread of a lesson's right answers over its buttons, in its quest sentences.
void CheckAnswerSpread(const Lesson& lesson, const LessonFiles& files, FindingSink& sink);

// One sentence: a blank of a choice sentence written as spaces (an error), a punctuation sentence
// whose every blank takes the mark asked for, and a figure for a number under ten (warnings).
void CheckSentenceFairness(const QString& sentence, const QString& answer, int line, const LessonFiles& files,
                           FindingSink& sink);
