/*
 * Drives the quest screens with simulated mouse clicks, finding windows and widgets by object
 * name. play goes from the main menu to the results and hands each chest to openChest, which opens
 * the exercise and leaves the answering to solve. The program state is only read here: it tells
 * solve the right answer and openChest whether the chest count fell. Replies to boxes are queued
 * on the scripted platform before the click that leads to them. A screen that does not come ends
 * the run early, with the QuestRun filled in up to that point.
 */
#include "quest_player.h"

#include "history/practice.h"

#include "lessons/sentence_parse.h"
#include "lessons/tokens.h"
#include "quest/quest_form.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>

namespace questplayer {
namespace {

QString labelText(QWidget* parent, const QString& name)
{
    const auto* label = parent ? parent->findChild<QLabel*>(name) : nullptr;
    return label ? label->text() : QString();
}

bool visibleButton(QWidget* parent, const QString& name)
{
    // Requires the button to be enabled too, since solve and play read a usable button as the sign
    // that a screen is ready.
    const QPushButton* b = button(parent, name);
    return b && b->isVisible() && b->isEnabled();
}

}  // namespace

QWidget* visibleWindow(const QString& objectName)
{
    QWidget* found = nullptr;
    // The application's list also holds hidden windows, so the name alone is not enough; if
    // several visible ones share it, the last in the list wins.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName && w->isVisible())
            found = w;
    }
    return found;
}

QWidget* waitForWindow(const QString& objectName, int milliseconds)
{
    (void)QTest::qWaitFor([&] { return visibleWindow(objectName) != nullptr; }, milliseconds);
    // Looks the window up again rather than using the wait's result, so a timeout simply gives
    // null.
    return visibleWindow(objectName);
}

void click(QWidget* widget)
{
    // Null and hidden widgets are ignored, so callers can pass a failed lookup straight in.
    if (widget && widget->isVisible())
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
}

QPushButton* button(QWidget* parent, const QString& objectName)
{
    return parent ? parent->findChild<QPushButton*>(objectName) : nullptr;
}

bool signInToFirstClass(ScriptedPlatform& platform, const QString& password)
{
    click(button(visibleWindow(QStringLiteral("Title")), QStringLiteral("Command2")));
    QWidget* chooser = waitForWindow(QStringLiteral("ChooseClassForm"));
    if (!chooser)
        return false;
    // Needs at least one class in the list, as item(0) is used unchecked.
    chooser->findChild<QListWidget*>(QStringLiteral("List1"))->item(0)->setSelected(true);
    platform.nextInputs.push_back(password);
    click(button(chooser, QStringLiteral("Command1")));
    // True means only that the chooser came and OK was clicked; whether the password was accepted
    // is for the caller to check.
    return true;
}

QuestRun QuestPlayer::play(const QString& topic, const QString& lesson, const QList<Answer>& answers)
{
    QuestRun run;
    click(button(visibleWindow(QStringLiteral("Title")), QStringLiteral("Command1")));  // Begin A Quest
    if (visibleWindow(QStringLiteral("Title")))
        return run;  // the main menu stayed: it said why no quest can be chosen
    QWidget* chooser = waitForWindow(QStringLiteral("QuestOptions"));
    if (!chooser)
        return run;
    QPushButton* chosen = nullptr;
    // Turns pages until a caption matches or there is no usable More button, with 50 pages as the
    // limit. Captions are gathered up to and including the page of the match.
    for (int page = 0; page < 50 && !chosen; ++page) {
        for (int i = 0; i < 5; ++i) {
            QPushButton* quest = button(chooser, QStringLiteral("QuestButton_%1").arg(i));
            if (!quest || !quest->isVisible())
                continue;
            run.questButtons << quest->text();
            if (!chosen && quest->text().startsWith(topic))
                chosen = quest;
        }
        if (chosen || !visibleButton(chooser, QStringLiteral("Command3")))
            break;
        click(button(chooser, QStringLiteral("Command3")));  // More->
    }
    if (!chosen)
        return run;
    run.offered = true;
    click(chosen);
    auto* lessons = chooser->findChild<QListWidget*>(QStringLiteral("LessonList"));
    // A signed-in student's next lesson carries its mark.
    QList<QListWidgetItem*> named = lessons->findItems(lesson, Qt::MatchExactly);
    // The unmarked texts come first in the list, so one of them is preferred when both forms are
    // found.
    named += lessons->findItems(suggestedLessonText(lesson), Qt::MatchExactly);
    if (named.isEmpty())
        return run;
    run.lessonOffered = true;
    lessons->setCurrentItem(named.first());
    platform_.nextAnswers.push_back(MessageAnswer::No);  // no review before the quest
    click(button(chooser, QStringLiteral("StartButton")));

    // The preview deletes itself when it finds the lesson unusable, so it is watched through a guard.
    QPointer<QWidget> preview = waitForWindow(QStringLiteral("QuestPreview"), 3000);
    if (!preview)
        return run;
    (void)QTest::qWaitFor(
        [&] { return !preview || !preview->isVisible() || visibleButton(preview, QStringLiteral("Command1")); }, 5000);
    // The wait also ends when the preview is deleted or hidden, so its outcome has to be told
    // apart here.
    if (!preview || !visibleButton(preview, QStringLiteral("Command1")))
        return run;  // the preview said why and went back to the main menu
    click(button(preview, QStringLiteral("Command1")));  // Begin!
    auto* map = qobject_cast<QuestForm*>(waitForWindow(QStringLiteral("QuestForm")));
    if (!map)
        return run;
    run.mapShown = true;
    run.chests = map->chestTotal();

    // Chests that did not open are retried after the first pass, this time with Right. With three
    // chests and answers {Skip, Right}, chest 0 is skipped, 1 and 2 are answered right, then 0 is
    // played again.
    QList<int> skipped;
    for (int chest = 0; chest < run.chests && !visibleWindow(QStringLiteral("WinnerForm")); ++chest) {
        if (!openChest(map, chest, answers.value(chest, Answer::Right), run))
            skipped << chest;
    }
    for (const int chest : skipped) {
        if (!visibleWindow(QStringLiteral("WinnerForm")) && !openChest(map, chest, Answer::Right, run))
            ++run.stuckChests;
    }
    // With a stuck chest the results are not expected, so only a short wait is spent on them.
    QWidget* results = waitForWindow(QStringLiteral("WinnerForm"), run.stuckChests > 0 ? 300 : 5000);
    if (results) {
        run.ended = true;
        run.results = labelText(results, QStringLiteral("Label2")) + QLatin1Char('\n') + labelText(results, QStringLiteral("Label3"));
    }
    return run;
}

// Opens one chest and answers it; true when the chest left the map.
bool QuestPlayer::openChest(QWidget* map, int chest, Answer answer, QuestRun& run)
{
    auto* label = map->findChild<QLabel*>(QStringLiteral("Chest_%1").arg(chest));
    // A chest no longer on the map counts as opened, so it is neither retried nor counted as
    // stuck.
    if (!label || !label->isVisible())
        return true;
    // Taken before the click, because a later drop below this value is what shows that the chest
    // was opened. A skipped exercise that leaves it unchanged runs out the 400 ms wait and returns
    // false.
    const int countdown = state_.ChestCountdown;
    click(label);
    QWidget* unlock = waitForWindow(QStringLiteral("UnlockForm"));
    if (!unlock)
        return false;
    run.directions << labelText(unlock, QStringLiteral("DirectionsLabel"));
    run.sentences << SplitSentence(state_.SentenceText).join(QString());
    solve(unlock, answer);
    (void)QTest::qWaitFor([] { return visibleWindow(QStringLiteral("UnlockForm")) == nullptr; }, 3000);
    // The chest leaves 100 ms after its exercise closed; the closing zoom runs meanwhile.
    const bool opened = QTest::qWaitFor([&] { return state_.ChestCountdown < countdown || visibleWindow(QStringLiteral("WinnerForm")); }, 400);
    QTest::qWait(60);
    return opened;
}

void QuestPlayer::solve(QWidget* unlock, Answer answer)
{
    // Checked before every step, since an exercise may already be finished when it opens or become
    // so after any click.
    const auto finished = [&] { return visibleButton(unlock, QStringLiteral("Command1")); };  // Great! / Continue
    if (!finished() && answer == Answer::Skip) {
        click(button(unlock, QStringLiteral("Command3")));
        return;
    }
    const bool wordFinding = state_.ExerciseKind == ExerciseKind::FindCode || state_.ExerciseKind == ExerciseKind::RandomCode;
    const bool choice = state_.ExerciseKind == ExerciseKind::ChooseAnswer || state_.ExerciseKind == ExerciseKind::ChooseForWord;
    const int tokens = static_cast<int>(SplitSentence(state_.SentenceText).size());
    const auto token = [&](int i) { return unlock->findChild<QLabel*>(QStringLiteral("WordLabel_%1").arg(i)); };

    if (!finished() && answer == Answer::WrongThenRight) {
        if (wordFinding) {
            for (int i = 0; i < tokens; ++i) {
                // Picks the first token that is not an answer; in punctuation mode it must also be
                // a blank slot. If none qualifies, no wrong click is made.
                if (!IsRightToken(state_, i, QuestReading) && (!state_.PunctuationMode || IsBlankSlot(token(i)->text()))) {
                    click(token(i));
                    break;
                }
            }
        } else if (choice) {
            // CorrectChoice counts from 1 and the buttons from 0: for 1 the wrong pick is button
            // 1, for 3 it is button 0.
            click(button(unlock, QStringLiteral("AnswerButton_%1").arg(state_.CorrectChoice == 1 ? 1 : 0)));
        }
        click(button(unlock, QStringLiteral("Command2")));  // Reset
    }
    if (!finished() && wordFinding) {
        bool any = false;
        for (int i = 0; i < tokens && !finished(); ++i) {
            if (IsRightToken(state_, i, QuestReading)) {
                click(token(i));
                any = true;
            }
        }
        if (!any && tokens > 0)
            click(token(0));  // nothing to find: the first click ends the sentence
    } else if (!finished() && choice) {
        // Here the same shift gives the right button: choice 3 is AnswerButton_2.
        click(button(unlock, QStringLiteral("AnswerButton_%1").arg(state_.CorrectChoice - 1)));
    }
    // Exercises of any other kind come straight here, and are skipped unless already finished.
    if (finished())
        click(button(unlock, QStringLiteral("Command1")));
    else
        click(button(unlock, QStringLiteral("Command3")));  // cannot be answered: Skip
}

}  // namespace questplayer
