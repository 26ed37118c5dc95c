#pragma once
// Plays the screens of a quest as a child would, for the journey and damaged-data tests: finds the
// quest in the chooser, starts a lesson, opens every chest it can and reports what was seen on the
// way. Every wait is bounded, so a screen that never comes is a result, not a hang.
#include "shell/program_state.h"
#include "support/scripted_platform.h"

#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace questplayer {

// The one visible top-level window of that objectName, waiting up to `milliseconds` for it.
QWidget* waitForWindow(const QString& objectName, int milliseconds = 5000);
QWidget* visibleWindow(const QString& objectName);
void click(QWidget* widget);
QPushButton* button(QWidget* parent, const QString& objectName);
// Student Sign-In on the main menu: the chooser's first class, OK, then the password typed into
// the box that asks for it. False when no class chooser came.
bool signInToFirstClass(ScriptedPlatform& platform, const QString& password);

// How a chest is answered when the player has the choice.
enum class Answer { Right, WrongThenRight, Skip };

struct QuestRun {
    bool offered = false;       // the chooser listed the quest
    bool lessonOffered = false; // and the lesson
    bool mapShown = false;      // Begin! showed the map
    int chests = 0;             // chests on the map
    bool ended = false;         // the results screen came
    int stuckChests = 0;        // chests the player could not open at all
    QStringList questButtons;   // captions of the chooser's quest buttons, every page
    QStringList directions;     // the directions of every exercise opened
    QStringList sentences;      // the tokens of every exercise opened, joined
    QString results;            // the results screen's treasure and lost lines
};

class QuestPlayer {
public:
    QuestPlayer(ProgramState& state, ScriptedPlatform& platform) : state_(state), platform_(platform) {}

    // From a shown main menu: "Begin A Quest", the quest whose button starts with `topic`, the
    // lesson of that name, No to the review, Begin!, then every chest. `answers` gives the
    // answer for chest k (Right when the list is shorter); skipped chests are played again once.
    QuestRun play(const QString& topic, const QString& lesson, const QList<Answer>& answers = {});

private:
    bool openChest(QWidget* map, int chest, Answer answer, QuestRun& run);
    void solve(QWidget* unlock, Answer answer);

    ProgramState& state_;
    ScriptedPlatform& platform_;
};

}  // namespace questplayer
