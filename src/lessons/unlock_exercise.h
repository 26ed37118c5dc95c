#pragma once
// The judging of one unlock-the-chest exercise over the current sentence of the program state:
// which tokens are still to be found, whether a wrong answer was given (kept through Reset), and
// how the chest ends: full (10000 of treasure) or empty. The screen shows what this decides.
#include "lessons/choices.h"
#include "lessons/item_text.h"
#include "shell/item_outcome.h"
#include "shell/program_state.h"

#include <QList>
#include <QStringList>
#include <optional>

inline constexpr int TreasureInAChest = 10000;

class UnlockExercise {
public:
    explicit UnlockExercise(ProgramState& state);

    // Builds the sentence afresh from the state: tokens, targets, choices. Reset calls it again;
    // a wrong answer given before stays given.
    void showSentence();

    const QStringList& tokens() const { return tokens_; }
    const ChoiceSet& choices() const { return choices_; }
    bool isWordFinding() const;
    bool isChoice() const;
    // The 0-based label that a ChooseForWord sentence asks about, or -1.
    qsizetype highlightedLabel() const;
    // Whether a token reacts to the pointer and to clicks: every token of a word-finding sentence,
    // only the blank slots in punctuation mode, none of a choice sentence.
    bool tokenReacts(qsizetype index) const;

    int remainingToFind() const { return remaining_; }
    bool wrongAnswerGiven() const { return wrongAnswerGiven_; }
    bool ended() const { return ended_; }
    // After the end: the chest held treasure (no wrong answer on the way).
    bool treasureWon() const { return ended_ && !wrongAnswerGiven_; }

    enum class Click {
        Ignored,  // not a reacting token, or the exercise has ended
        Found,    // a target, found now
        Again,    // a target found before: nothing changes
        Wrong,    // not the code asked for
    };
    // A click on token `index`; when it ends the exercise, ended() is true afterwards.
    Click clickToken(qsizetype index);
    // A click on answer button `button` (0-based); false when it was the wrong one.
    bool chooseAnswer(int button);

    // Whether any answer can open the chest: a sentence whose answer line is missing or damaged may
    // leave nothing to click or no right choice, and its chest could then never leave the map.
    bool canBeAnswered() const;
    // Ends such a sentence at once with an empty chest, so that the quest can still end.
    void openEmpty();

    // How the item went when the exercise closes: right when the chest was won, wrong (with the
    // first wrong pick) once a wrong answer was given, else skipped. A sentence that could not be
    // answered gives nothing to record.
    std::optional<ItemOutcome> outcome() const;

private:
    void finish();

    ProgramState& state_;
    QStringList tokens_;
    ChoiceSet choices_;
    QList<bool> pending_;
    int remaining_ = 0;
    bool wrongAnswerGiven_ = false;
    bool ended_ = false;
    bool unanswerable_ = false;
    QString firstWrongPick_;
};
