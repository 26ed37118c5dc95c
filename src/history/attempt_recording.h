#pragma once
// What the exercise screens hand over when an item has been answered: the attempt at the sentence
// the program state holds, recorded for the signed-in student.
#include "history/attempt.h"
#include "shell/program_state.h"
#include "teacher/student_records.h"

// The attempt at the current sentence of the state (its text, kind and punctuation mode), sentence
// `line` of `lesson` in the state's topic.
Attempt currentAttempt(const ProgramState& state, const QString& lesson, int line, AttemptMode mode,
                       const ItemOutcome& outcome, const QDateTime& when);

// Appends the attempt to the signed-in student's history; Saved without writing anything when
// nobody is signed in. A record renamed since the sign-in is followed, and the state names it.
RecordUpdate RecordSignedInAttempt(ProgramState& state, const Attempt& attempt, QString* why = nullptr);

// The one sentence a student is told when an answer could not be kept.
inline QString attemptNotSavedText(const QString& why)
{
    return QStringLiteral("Your answers could not be saved because ") + why + QLatin1Char('.');
}
