#pragma once
// The grammar review over one lesson, without a window: which sentence is shown, the judging of
// token clicks and choices, the running count of targets, and the answer box with its flash. The
// review screen shows what this decides; the program state holds the current sentence.
#include "lessons/choices.h"
#include "lessons/lesson.h"
#include "lessons/sentence_parse.h"
#include "shell/item_outcome.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <optional>

inline const QString ReviewCorrectText = QStringLiteral("Correct!");
inline const QString ReviewWrongTokenText = QStringLiteral("Wrong. Try again.");
inline const QString ReviewWrongChoiceText = QStringLiteral("Wrong.");

// "Sentence  3 of  12": each number written by the number-to-text rule, with its leading blank.
QString SentenceCountText(int number, int total);

// The answer box: its text and its back colour, which a wrong answer makes flash. The colour is
// kept from sentence to sentence; only the text is emptied.
class AnswerBox {
public:
    static inline const QColor Plain{255, 192, 128};
    static inline const QColor Right{192, 255, 255};
    static inline const QColor Flash{255, 255, 0};
    static constexpr int FlashIntervalMs = 50;
    static constexpr int FlashLength = 6;

    const QString& text() const { return text_; }
    const QColor& colour() const { return colour_; }
    bool flashing() const { return flashing_; }

    void setText(const QString& text) { text_ = text; }
    void showRight();
    // Starts the flash afresh, also while one runs.
    void showWrong(const QString& text);
    // One tick of the flash: the right colour and yellow turn plain, anything else turns yellow;
    // the sixth tick ends the flash. A tick while not flashing changes nothing.
    void tick();

private:
    QString text_;
    QColor colour_ = Plain;
    int flashTicks_ = 0;
    bool flashing_ = false;
};

class ReviewExercise {
public:
    // Takes over DirectionsText as the directions template, puts ExerciseKind to None and
    // PunctuationMode to false, and shows sentence 1 when the lesson has one.
    ReviewExercise(ProgramState& state, Lesson lesson, const SentenceSources& sources);

    int sentenceCount() const { return static_cast<int>(lesson_.size()); }
    QString sentenceCountText() const;

    // Parses sentence SentenceNumber into the state and builds its tokens, targets and choices.
    void showSentence();

    enum class Move { Shown, Beeped, PastTheEnd };
    // "Next->": the next sentence (answer box emptied), or PastTheEnd on the last one, which stays
    // as it was: the screen then asks whether to leave.
    Move next();
    // "<-Back": the sentence before, or sentence 1 again with a beep; the answer box is emptied.
    Move back();

    // The captions as shown: a blank slot found right shows its mark.
    const QStringList& tokens() const { return tokens_; }
    const ChoiceSet& choices() const { return choices_; }
    bool isWordFinding() const;
    bool isChoice() const;
    // The 0-based label that a ChooseForWord sentence asks about, or -1.
    qsizetype highlightedLabel() const;
    // Whether a token reacts to the pointer and to clicks: every token of a word-finding sentence,
    // only the blank slots in punctuation mode, none of any other sentence.
    bool tokenReacts(qsizetype index) const;

    // The "Remaining: " line: shown for a FindCode sentence that had targets when it was shown,
    // and kept at 0 once every target is found.
    bool remainingShown() const { return remainingShown_; }
    int remainingCount() const { return remaining_; }
    QString remainingText() const;

    struct TokenClick {
        enum class Result { Ignored, Named, Right, Wrong } result = Result::Ignored;
        bool clearColoursFirst = false; // the box did not read "Correct!" before the click
        QString slotMark;               // a right blank slot shows this mark ...
        qreal slotMarkPoints = 0;       // ... at this font size
    };
    // A click on token `index`: explore sentences name the token's code, FindCode sentences judge it.
    TokenClick clickToken(qsizetype index);
    // A click on answer button `button` (0-based); false when ignored or wrong.
    bool chooseAnswer(int button);

    // How the sentence shown went, once, at the moment it is known: its first wrong answer, or its
    // last target found (or right choice) without one. Explore sentences are never judged.
    std::optional<ItemOutcome> takeOutcome();

    AnswerBox& answerBox() { return answerBox_; }
    const AnswerBox& answerBox() const { return answerBox_; }

private:
    void judge(ItemOutcome::Result result, const QString& wrongPick);

    ProgramState& state_;
    Lesson lesson_;
    QString directionsTemplate_;
    SentenceSources sources_;
    QStringList tokens_;
    ChoiceSet choices_;
    QList<bool> pending_;
    int remaining_ = 0;
    bool remainingShown_ = false;
    AnswerBox answerBox_;
    bool judged_ = false;  // the sentence shown has had its outcome
    std::optional<ItemOutcome> outcome_;
};
