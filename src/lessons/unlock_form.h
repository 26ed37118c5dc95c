#pragma once
// The unlock-the-chest exercise, opened by the quest map over itself for one chest: the sentence as
// clickable tokens or up to four answer buttons; a right answer opens the chest, full when no
// wrong answer was given on the way. It reports back to the map when it closes.
#include "lessons/unlock_exercise.h"
#include "shell/app_context.h"

#include <QDialog>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class ReadToMeButton;
class TokenLabel;

class UnlockForm : public QDialog {
    Q_OBJECT
public:
    // `onClose` is told, when the exercise closes by "Great!"/"Continue" (true) or "Skip" (false),
    // and how the item went. `over` (the map) keeps the exercise in front of it: a click on the map
    // never hides it.
    UnlockForm(AppContext& context, Navigator::UnlockClosed onClose, QWidget* over = nullptr);

    // The window's place on the screen, in twips.
    static QPointF placeOnScreen(const twips::Size& screen);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void showSentence();
    void layOutTokens();
    void arrangeThreeChoices();
    void clickToken(int index);
    void hoverToken(int index);
    void chooseAnswer(int button);
    void wrongAnswer();
    void showEnd();
    void flash();
    void leave(bool chestOpened);

    AppContext& context_;
    Navigator::UnlockClosed onClose_;
    UnlockExercise exercise_;
    bool leaving_ = false;
    bool harpPending_ = false;
    bool flashRed_ = false;

    QLabel* chestImage_ = nullptr;
    QLabel* lockImage_ = nullptr;
    QLabel* spinImage_ = nullptr;
    QLabel* directions_ = nullptr;
    QFrame* frame_ = nullptr;
    std::array<TokenLabel*, 24> tokens_{};
    QLabel* wrongLabel_ = nullptr;
    QLabel* arrow_ = nullptr;
    QLabel* totRem_ = nullptr;
    std::array<QPushButton*, 4> answers_{};
    std::array<int, 4> savedButtonLefts_{};
    QPushButton* reset_ = nullptr;
    QPushButton* skip_ = nullptr;
    QPushButton* great_ = nullptr;
    QWidget* resetFrame_ = nullptr;
    QWidget* skipFrame_ = nullptr;
    QWidget* greatFrame_ = nullptr;
    QTimer* flashTimer_ = nullptr;
    ReadToMeButton* readToMe_ = nullptr;
};

inline const QString WrongChoiceText = QStringLiteral("Wrong choice! Click \"Reset\" to try again!");
