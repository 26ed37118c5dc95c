/*
 * Runs the grammar review without a window: it steps through a lesson's sentences, judges clicks
 * on words and answer buttons, and reports how each sentence went. The shared program state
 * carries the sentence number into the parse and the parsed sentence out of it. Tokens, pending
 * targets, choices and the judged flag are rebuilt from that each time a sentence is shown, and
 * clicks then work on them. At most one outcome is recorded per showing, and it has to be
 * collected before another sentence is shown, because showing one drops it.
 */
#include "lessons/review_exercise.h"

#include "lessons/answer_line.h"
#include "lessons/item_text.h"
#include "lessons/tokens.h"
#include "shell/number_text.h"

#include <utility>

namespace {
constexpr qreal MarkPoints = 14;
constexpr qreal QuoteMarkPoints = 8; // the double quote is drawn smaller
} // namespace

QString SentenceCountText(int number, int total)
{
    return QStringLiteral("Sentence ") + NumberText(number) + QStringLiteral(" of ") + NumberText(total);
}

void AnswerBox::showRight()
{
    text_ = ReviewCorrectText;
    colour_ = Right;
}

void AnswerBox::showWrong(const QString& text)
{
    // The colour is left alone here, so the box keeps its old one until the first tick.
    text_ = text;
    flashTicks_ = 0;
    flashing_ = true;
}

void AnswerBox::tick()
{
    if (!flashing_)
        return;
    ++flashTicks_;
    // Starting from plain, the six ticks give yellow, plain, yellow, plain, yellow, plain, so the
    // box ends in the colour it began with.
    colour_ = (colour_ == Right || colour_ == Flash) ? Plain : Flash;
    if (flashTicks_ >= FlashLength)
        flashing_ = false;
}

// The directions template is copied before the first parse, which overwrites DirectionsText for
// word-finding sentences. An empty lesson keeps the kind None, so clicks on tokens and buttons are
// ignored.
ReviewExercise::ReviewExercise(ProgramState& state, Lesson lesson, const SentenceSources& sources)
    : state_(state), lesson_(std::move(lesson)), directionsTemplate_(state.DirectionsText), sources_(sources)
{
    state_.PunctuationMode = false;
    state_.ExerciseKind = ExerciseKind::None;
    state_.SentenceNumber = 1;
    if (sentenceCount() > 0)
        showSentence();
}

QString ReviewExercise::sentenceCountText() const
{
    return SentenceCountText(state_.SentenceNumber, sentenceCount());
}

bool ReviewExercise::isWordFinding() const
{
    return state_.ExerciseKind == ExerciseKind::FindCode || state_.ExerciseKind == ExerciseKind::RandomCode;
}

bool ReviewExercise::isChoice() const
{
    return state_.ExerciseKind == ExerciseKind::ChooseAnswer || state_.ExerciseKind == ExerciseKind::ChooseForWord;
}

void ReviewExercise::showSentence()
{
    // The parse has to come first: everything below reads the sentence text, kind and answer line
    // that it writes.
    ParseReviewSentence(state_, lesson_, directionsTemplate_, sources_);
    tokens_ = SplitSentence(state_.SentenceText);
    // Filling with a size also resizes the list, so there is one flag for each token of this
    // sentence.
    pending_.fill(false, tokens_.size());
    remaining_ = 0;
    remainingShown_ = false;
    choices_ = {};
    judged_ = false;
    outcome_.reset();
    // Only FindCode sentences count targets; an explore sentence stays at 0 with nothing pending.
    if (state_.ExerciseKind == ExerciseKind::FindCode) {
        const TargetMarks marks = CountTargets(state_.AnswerLine, state_.TargetCode, tokens_.size());
        for (qsizetype i = 0; i < tokens_.size() && i < marks.isTarget.size(); ++i)
            pending_[i] = marks.isTarget[i];
        remaining_ = marks.count;
        remainingShown_ = remaining_ > 0;
    } else if (isChoice()) {
        choices_ = ParseChoices(state_);
    }
}

ReviewExercise::Move ReviewExercise::next()
{
    // The number is kept in range before it is stored, so a long lesson cannot wrap it around.
    if (state_.SentenceNumber >= sentenceCount())
        return Move::PastTheEnd;
    ++state_.SentenceNumber;
    answerBox_.setText({});
    showSentence();
    return Move::Shown;
}

ReviewExercise::Move ReviewExercise::back()
{
    answerBox_.setText({});
    // Taken before the number changes, since it also decides the result: from 3 the review goes to
    // 2 and gives Shown, from 1 it stays at 1 and gives Beeped. Either way the sentence is parsed
    // afresh and can be judged again.
    const bool atFirst = state_.SentenceNumber <= 1;
    state_.SentenceNumber = atFirst ? std::int16_t{1} : static_cast<std::int16_t>(state_.SentenceNumber - 1);
    showSentence();
    return atFirst ? Move::Beeped : Move::Shown;
}

qsizetype ReviewExercise::highlightedLabel() const
{
    return state_.ExerciseKind == ExerciseKind::ChooseForWord ? HighlightedLabel(choices_, tokens_.size()) : -1;
}

bool ReviewExercise::tokenReacts(qsizetype index) const
{
    if (!isWordFinding() || index < 0 || index >= tokens_.size())
        return false;
    return !state_.PunctuationMode || IsBlankSlot(tokens_.at(index));
}

QString ReviewExercise::remainingText() const
{
    return QStringLiteral("Remaining: ") + QString::number(remaining_);
}

ReviewExercise::TokenClick ReviewExercise::clickToken(qsizetype index)
{
    TokenClick click;
    if (!tokenReacts(index))
        return click;
    state_.SelectedWord = static_cast<std::int16_t>(index);
    // Read before the branches below rewrite the box, so it tells about the previous click.
    click.clearColoursFirst = answerBox_.text() != ReviewCorrectText;
    state_.AnswerCode = TokenCode(state_.AnswerLine, index);

    if (state_.ExerciseKind == ExerciseKind::RandomCode) {
        // Explore: the name of the token's code; a token without a code has no name to show.
        state_.AnswerCode = LookUpTranslation(sources_.translations, state_.AnswerCode);
        answerBox_.setText(state_.AnswerCode);
        click.result = TokenClick::Result::Named;
        return click;
    }

    // The review's reading compares codes with case, unlike the count of targets made when the
    // sentence was shown.
    if (!IsRightToken(state_, index, ReviewReading)) {
        judge(ItemOutcome::Result::Wrong, pickedToken(tokens_, index));
        answerBox_.showWrong(ReviewWrongTokenText);
        click.result = TokenClick::Result::Wrong;
        return click;
    }
    answerBox_.showRight();
    if (IsBlankSlot(tokens_.at(index))) {
        // The slot now shows its mark and, being no blank slot any more, no longer reacts.
        click.slotMark = state_.TargetCode;
        click.slotMarkPoints = state_.TargetCode == QStringLiteral("\"") ? QuoteMarkPoints : MarkPoints;
        tokens_[index] = click.slotMark;
    }
    // A target counts down only once; clicking it again is still right but leaves the count alone.
    // With two targets, the first find gives 1 and the second gives 0, which judges the sentence.
    if (pending_[index]) {
        pending_[index] = false;
        if (--remaining_ == 0)
            judge(ItemOutcome::Result::Right, {});
    }
    click.result = TokenClick::Result::Right;
    return click;
}

bool ReviewExercise::chooseAnswer(int button)
{
    if (!isChoice() || button < 0 || button >= choices_.choices.size())
        return false;
    // CorrectChoice counts from 1 and button from 0, so button 2 is right when CorrectChoice is 3.
    if (state_.CorrectChoice != button + 1) {
        judge(ItemOutcome::Result::Wrong, choices_.choices.at(button));
        answerBox_.showWrong(ReviewWrongChoiceText);
        return false;
    }
    judge(ItemOutcome::Result::Right, {});
    answerBox_.showRight();
    return true;
}

void ReviewExercise::judge(ItemOutcome::Result result, const QString& wrongPick)
{
    // The first verdict stands: after a wrong click, finding the last target no longer makes the
    // sentence right.
    if (judged_)
        return;
    judged_ = true;
    outcome_ = ItemOutcome{result, wrongPick};
}

// Hands the outcome over and empties it in one step. The judged flag stays set, so later clicks on
// the same sentence yield no second outcome.
std::optional<ItemOutcome> ReviewExercise::takeOutcome() { return std::exchange(outcome_, std::nullopt); }
