#pragma once
// The grammar review: every sentence of one lesson in turn, as clickable tokens or up to four
// answer buttons, each click answered at once in the answer box; "<-Back" and "Next->" move freely
// between the sentences, and the last one offers the way back to the main menu.
#include "lessons/review_exercise.h"
#include "lessons/review_layout.h"
#include "shell/app_context.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class ReadToMeButton;
class TokenLabel;

class Review : public QWidget {
    Q_OBJECT
public:
    // Loads the lesson named in the program state and shows its first sentence; the window itself
    // is shown by whoever opens it.
    explicit Review(AppContext& context);
    // The same over a lesson already at hand (the Lesson Maker's preview of a sentence not saved).
    Review(AppContext& context, Lesson lesson);

    // Why the lesson cannot be reviewed (missing, or without sentences); empty when it can.
    const QString& loadError() const { return loadError_; }

private:
    void setUp();
    void buildControls(double W, double H);
    void showSentence();
    void layOutTokens();
    void clearTokens();
    void resetAnswerButtons();
    void showAnswerBox();
    // The answer box after the student answered: shown, and told to screen readers even when it
    // says the same as before.
    void answerShown();
    void clickToken(int index);
    void recordOutcome();
    void hoverToken(int index);
    void chooseAnswer(int button);
    void startFlash();
    void flashTick();
    void next();
    void back();
    void backToMainMenu();

    AppContext& context_;
    QString loadError_;
    ReviewExercise exercise_;
    bool attemptFailureShown_ = false;
    double windowWidth_ = 0;
    ChoiceLefts savedButtonLefts_{};

    QLabel* directionLabel_ = nullptr;
    QFrame* frame_ = nullptr;
    std::array<TokenLabel*, 24> tokens_{};
    std::array<QPushButton*, 4> answers_{};
    QLabel* remainingLabel_ = nullptr;
    QLabel* answerBox_ = nullptr;
    QLabel* leftLabel_ = nullptr;
    QTimer* flashTimer_ = nullptr;
    ReadToMeButton* readToMe_ = nullptr;
};

// Makes the review for the lesson in the program state, not yet shown. A lesson that cannot be
// reviewed is told in a message box over `parent` and a new main menu is shown; then nothing is
// returned.
Review* createReview(AppContext& context, QWidget* parent);
