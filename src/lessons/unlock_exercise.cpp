/*
 * Judges the one sentence that unlocks a chest and pays out treasure when it ends without a wrong
 * answer. The sentence must already be parsed into the program state, since the constructor builds
 * tokens, targets and choices straight from it. Clicks and choices are accepted until the exercise
 * ends; the first wrong pick is remembered for the outcome.
 */
#include "lessons/unlock_exercise.h"

#include "lessons/answer_line.h"
#include "lessons/sentence_parse.h"
#include "lessons/tokens.h"

UnlockExercise::UnlockExercise(ProgramState& state) : state_(state) { showSentence(); }

bool UnlockExercise::isWordFinding() const
{
    return state_.ExerciseKind == ExerciseKind::FindCode || state_.ExerciseKind == ExerciseKind::RandomCode;
}

bool UnlockExercise::isChoice() const
{
    return state_.ExerciseKind == ExerciseKind::ChooseAnswer || state_.ExerciseKind == ExerciseKind::ChooseForWord;
}

void UnlockExercise::showSentence()
{
    tokens_ = SplitSentence(state_.SentenceText);
    pending_.fill(false, tokens_.size());
    remaining_ = 0;
    choices_ = {};
    // Both word-finding kinds have targets to find here, the drawn code as well as the written
    // one.
    if (isWordFinding()) {
        const TargetMarks marks = CountTargets(state_.AnswerLine, state_.TargetCode, tokens_.size());
        for (qsizetype i = 0; i < tokens_.size() && i < marks.isTarget.size(); ++i)
            pending_[i] = marks.isTarget[i];
        remaining_ = marks.count;
    } else if (isChoice()) {
        choices_ = ParseChoices(state_);
    }
}

qsizetype UnlockExercise::highlightedLabel() const
{
    return state_.ExerciseKind == ExerciseKind::ChooseForWord ? HighlightedLabel(choices_, tokens_.size()) : -1;
}

bool UnlockExercise::tokenReacts(qsizetype index) const
{
    if (!isWordFinding() || index < 0 || index >= tokens_.size())
        return false;
    return !state_.PunctuationMode || IsBlankSlot(tokens_.at(index));
}

UnlockExercise::Click UnlockExercise::clickToken(qsizetype index)
{
    if (ended_ || !tokenReacts(index))
        return Click::Ignored;
    state_.SelectedWord = static_cast<std::int16_t>(index);
    state_.AnswerCode = TokenCode(state_.AnswerLine, index).toUpper();
    Click result = Click::Again;
    // Only the first wrong pick is kept; later ones leave it as it is.
    if (!IsRightToken(state_, index, QuestReading)) {
        if (!wrongAnswerGiven_)
            firstWrongPick_ = pickedToken(tokens_, index);
        wrongAnswerGiven_ = true;
        result = Click::Wrong;
    } else if (pending_[index]) {
        // Clearing the flag keeps a target from counting twice: a second click on it gives Again.
        pending_[index] = false;
        --remaining_;
        result = Click::Found;
    }
    // A sentence in which nothing is left to find ends with this click, even a wrong one: a
    // sentence whose code no token bears can only be opened empty.
    if (remaining_ == 0)
        finish();
    return result;
}

bool UnlockExercise::chooseAnswer(int button)
{
    if (ended_ || !isChoice())
        return false;
    if (state_.CorrectChoice != button + 1) {
        // A button outside the list is recorded as an empty pick, because value() falls back to a
        // default.
        if (!wrongAnswerGiven_)
            firstWrongPick_ = choices_.choices.value(button);
        wrongAnswerGiven_ = true;
        return false;
    }
    finish();
    return true;
}

bool UnlockExercise::canBeAnswered() const
{
    // The correct choice counts from 1, so with three choices 1 to 3 can be answered, while 0 or 4
    // cannot.
    if (isChoice())
        return state_.CorrectChoice >= 1 && state_.CorrectChoice <= choices_.choices.size();
    if (!isWordFinding())
        return false;
    // One token that reacts is enough, even if it is no target; in punctuation mode that takes a
    // blank slot.
    for (qsizetype i = 0; i < tokens_.size(); ++i) {
        if (tokenReacts(i))
            return true;
    }
    return false;
}

void UnlockExercise::openEmpty()
{
    unanswerable_ = true;
    // Set before finishing, so that a chest opened this way adds no treasure.
    wrongAnswerGiven_ = true;
    finish();
}

void UnlockExercise::finish()
{
    ended_ = true;
    if (!wrongAnswerGiven_)
        state_.TreasureTotal += TreasureInAChest;
}

std::optional<ItemOutcome> UnlockExercise::outcome() const
{
    // Asked first, because opening empty also sets the wrong-answer flag and would otherwise be
    // reported as wrong.
    if (unanswerable_)
        return std::nullopt;
    // Comes before the check for the end, so a sentence solved after a mistake still counts as
    // wrong.
    if (wrongAnswerGiven_)
        return ItemOutcome{ItemOutcome::Result::Wrong, firstWrongPick_};
    if (ended_)
        return ItemOutcome{ItemOutcome::Result::Right, {}};
    return ItemOutcome{ItemOutcome::Result::Skipped, {}};
}
