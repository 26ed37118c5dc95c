/*
 * Makes an attempt from the program state and appends it to the signed-in student's history.
 * currentAttempt must be called while the state still holds the answered sentence, because the
 * topic, text and kind are taken from there.
 */
#include "history/attempt_recording.h"

#include "history/attempt_history.h"
#include "lessons/item_text.h"
#include "lessons/tokens.h"

Attempt currentAttempt(const ProgramState& state, const QString& lesson, int line, AttemptMode mode,
                       const ItemOutcome& outcome, const QDateTime& when)
{
    Attempt attempt;
    attempt.when = wallClockTime(when);
    attempt.topic = state.TopicName;
    attempt.lesson = lesson;
    attempt.line = line;
    attempt.sentence = readableSentence(SplitSentence(state.SentenceText));
    attempt.mode = mode;
    attempt.kind = itemKindName(state.ExerciseKind, state.PunctuationMode);
    attempt.outcome = outcome;
    return attempt;
}

RecordUpdate RecordSignedInAttempt(ProgramState& state, const Attempt& attempt, QString* why)
{
    if (state.StudentFile.isEmpty())
        return RecordUpdate::Saved;
    ResultOwner owner{state.StudentFile, state.StudentFirstName, state.StudentLastName};
    const RecordUpdate update = RecordAttempt(owner, attempt, why);
    // Copied back whatever the outcome, so that the next attempt starts from the path the owner
    // has now.
    state.StudentFile = owner.recordPath;
    return update;
}
