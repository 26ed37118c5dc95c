// A whole quest as a child plays it: from the main menu through the chooser, the preview and every
// chest of the map to the results and back to a new main menu.
#include "lessons/answer_line.h"
#include "quest/quest_form.h"
#include "quest/quest_options.h"
#include "quest/quest_preview.h"
#include "shell/navigation.h"
#include "shell/title.h"
#include "support/screen_test.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The helpers find widgets by object name and act on them as a child would. Windows open and close
// through timers and the event loop, so a step that changes windows is followed by a wait.
class QuestJourneyTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.copyFixture(QStringLiteral("quest"));
        // The random source belongs to the whole program, so without this its state would carry
        // over from tests run earlier in the same process.
        RandomSource::program().reseed();
    }

    // A simulated click is sent straight to the widget, so the visibility check is what proves
    // that a child could have made it. A failed assertion leaves only this helper; the test itself
    // goes on.
    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
    }
    static QPushButton* button(QWidget* w, const QString& name) { return child<QPushButton>(w, name); }
    static QString text(QWidget* w, const char* name) { return child<QLabel>(w, QString::fromLatin1(name))->text(); }

    // On a timeout this records a failure and returns null, which callers must expect.
    QWidget* waitForWindow(const QString& name)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return window(name) != nullptr; }, 5000)) << name.toStdString();
        return window(name);
    }

    // Opens chest k and waits for its exercise to appear at the end of the zoom.
    QWidget* openChest(QuestForm* map, int k)
    {
        click(child<QLabel>(map, QStringLiteral("Chest_%1").arg(k)));
        return waitForWindow(QStringLiteral("UnlockForm"));
    }

    // Clicks every token bearing the code the sentence asks for.
    void findEveryTarget(QWidget* unlock)
    {
        // Token i of the sentence, its code in the answer line and the label WordLabel_i share one
        // index. The loop looks for the window each time round because the exercise may be gone
        // after a click. Codes are compared in upper case, so their case in the file does not
        // matter.
        const int tokens = static_cast<int>(SplitSentence(state.SentenceText).size());
        for (int i = 0; i < tokens && window(QStringLiteral("UnlockForm")); ++i) {
            if (TokenCode(state.AnswerLine, i).toUpper() == state.TargetCode.toUpper())
                click(child<QLabel>(unlock, QStringLiteral("WordLabel_%1").arg(i)));
        }
    }

    // Closes an exercise by its "Great!"/"Continue" and waits until the chest has left the map.
    void leaveOpened(QuestForm* map, QWidget* unlock, int unlockedBefore)
    {
        click(button(unlock, QStringLiteral("Command1")));
        // The argument counts chests opened before this one. For the first of six that makes 6 - 0
        // - 1 = 5 left. The removal comes a moment after the click, so the count is waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return state.ChestCountdown == map->chestTotal() - unlockedBefore - 1; }, 5000));
        QTest::qWait(80);  // the closing zoom
    }
};

// The chests are opened in the order 0, 1, 2, 3, 4, 5 and 3 again, because chest 3 is skipped the
// first time. Chest 2 turns out empty after a wrong answer, so five of the six pay 10000 each and
// the quest ends with 50000.
TEST_F(QuestJourneyTest, ChooseAQuestOpenEveryChestAndComeBackToTheMainMenu)
{
    Title* title = showMainMenu(context);
    ASSERT_NE(title, nullptr);
    click(button(title, QStringLiteral("Command1")));  // Begin A Quest
    QWidget* chooser = waitForWindow(QStringLiteral("QuestOptions"));
    EXPECT_TRUE(windows(QStringLiteral("Title")).isEmpty());
    EXPECT_EQ(button(chooser, QStringLiteral("QuestButton_0"))->text(), QStringLiteral("Nouns-- Noun Island!"));

    click(button(chooser, QStringLiteral("Command3")));  // More->
    // The second page has two quests, so the third button is hidden and there is nothing more to
    // turn to. The buttons are used again for the new page: QuestButton_1 now stands for topic 7.
    EXPECT_FALSE(button(chooser, QStringLiteral("Command3"))->isEnabled());
    EXPECT_FALSE(button(chooser, QStringLiteral("QuestButton_2"))->isVisible());
    click(button(chooser, QStringLiteral("QuestButton_1")));
    EXPECT_EQ(state.TopicNumber, 7);
    EXPECT_EQ(state.TopicName, QStringLiteral("Adventure Verbs"));
    EXPECT_EQ(state.QuestName, QStringLiteral("Sands of Action"));
    EXPECT_EQ(state.ThemeName, QStringLiteral("Desert"));
    auto* lessons = child<QListWidget>(chooser, QStringLiteral("LessonList"));
    ASSERT_EQ(lessons->count(), 2);
    lessons->setCurrentRow(1);
    // The answer must be queued before the click, because the question is asked and answered while
    // the click is being handled. No leads straight on to the preview.
    platform.nextAnswers = {MessageAnswer::No};
    click(button(chooser, QStringLiteral("StartButton")));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Review?"));
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Would you like to review Adventure Verbs before starting your quest?"));
    EXPECT_EQ(state.LessonName, QStringLiteral("Lesson Two"));
    // The % is still in the text here. It is filled in for each exercise, and chest 0 shows "verb"
    // in its place.
    EXPECT_EQ(state.DirectionsText, QStringLiteral("Find each % in this sentence!"));

    QWidget* preview = waitForWindow(QStringLiteral("QuestPreview"));
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Sands of Action!"));
    // The button to begin is not there at once; the preview brings it up after a while and takes
    // Label2 away.
    QTRY_VERIFY_WITH_TIMEOUT(button(preview, QStringLiteral("Command1"))->isVisible(), 5000);
    EXPECT_FALSE(child<QLabel>(preview, QStringLiteral("Label2"))->isVisible());
    click(button(preview, QStringLiteral("Command1")));  // Begin!
    // The cast gives null both for a missing window and for one of another class, so one check
    // covers the two.
    auto* map = qobject_cast<QuestForm*>(waitForWindow(QStringLiteral("QuestForm")));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->chestTotal(), 6);
    // The opening text has one blank before the 0, while counts written later have two: the
    // label's own and the one that stands where a minus sign would be.
    EXPECT_EQ(text(map, "Unlocked"), QStringLiteral("Chests Unlocked: 0"));
    EXPECT_EQ(text(map, "Remaining"), QStringLiteral("Chests Remaining:  6"));
    QTRY_VERIFY(!soundBackend.starts.empty());
    // Only the last sound started is looked at, so an earlier one does not matter.
    EXPECT_EQ(soundBackend.starts.back().path, dir.path(QStringLiteral("sounds/arctic.wav"))) << "desert plays arctic";

    // Chest 0: found at once.
    QWidget* unlock = openChest(map, 0);
    // While an exercise is open the map takes no further chest clicks.
    EXPECT_TRUE(map->inputLocked());
    EXPECT_EQ(text(unlock, "DirectionsLabel"), QStringLiteral("Find each verb in this sentence!"));
    EXPECT_EQ(text(unlock, "TotRem"), QStringLiteral("Total Left to Find:  1"));
    findEveryTarget(unlock);
    EXPECT_EQ(text(unlock, "DirectionsLabel"), QStringLiteral("Treasure recovered!"));
    leaveOpened(map, unlock, 0);
    EXPECT_EQ(text(map, "Unlocked"), QStringLiteral("Chests Unlocked:  1"));
    EXPECT_EQ(text(map, "Remaining"), QStringLiteral("Chests Remaining:  5"));
    EXPECT_EQ(text(map, "TreasureLabel"), QStringLiteral("Treasure Recovered: $ 10000"));

    // Chest 1: a drawn code, found at once.
    unlock = openChest(map, 1);
    // Which code is drawn differs from run to run. The helper reads it from the state, so the test
    // holds for whichever one comes up.
    EXPECT_EQ(state.ExerciseKind, ExerciseKind::RandomCode);
    findEveryTarget(unlock);
    leaveOpened(map, unlock, 1);

    // Chest 2: three choices in order; a wrong one, Reset, then the right one opens it empty.
    unlock = openChest(map, 2);
    QPushButton* first = button(unlock, QStringLiteral("AnswerButton_0"));
    QPushButton* second = button(unlock, QStringLiteral("AnswerButton_1"));
    QPushButton* third = button(unlock, QStringLiteral("AnswerButton_2"));
    EXPECT_LT(first->x(), second->x());
    EXPECT_LT(second->x(), third->x());
    // Equal margins mean that the left edge of the first button equals the window's width minus
    // the right edge of the third, so the sum must be the width. Three pixels are allowed for
    // rounding.
    EXPECT_NEAR(first->x() + third->x() + third->width(), unlock->width(), 3) << "centred";
    click(first);
    EXPECT_TRUE(child<QLabel>(unlock, QStringLiteral("WrongLabel"))->isVisible());
    EXPECT_TRUE(child<QLabel>(unlock, QStringLiteral("Arrow"))->isVisible());
    click(button(unlock, QStringLiteral("Command2")));  // Reset
    // One beep in all, counted over the wrong answer and the Reset.
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_FALSE(child<QLabel>(unlock, QStringLiteral("WrongLabel"))->isVisible());
    // The right answer still opens the chest after a mistake, but no treasure is paid. The total
    // below stays at the 20000 from chests 0 and 1, while the chest counts as unlocked.
    click(button(unlock, QStringLiteral("AnswerButton_1")));
    EXPECT_EQ(text(unlock, "DirectionsLabel"), QStringLiteral("The chest was empty..."));
    EXPECT_EQ(button(unlock, QStringLiteral("Command1"))->text(), QStringLiteral("Continue"));
    leaveOpened(map, unlock, 2);
    EXPECT_EQ(text(map, "TreasureLabel"), QStringLiteral("Treasure Recovered: $ 20000"));

    // Chest 3: four choices stand as choice 3, 1, 2, 4; skipped first, played again later.
    unlock = openChest(map, 3);
    // The variable is captured by reference, so the lambda looks at whichever exercise it holds at
    // the time of the call. From left to right the buttons must stand as 2, 0, 1, 3.
    const auto left = [&](int b) { return button(unlock, QStringLiteral("AnswerButton_%1").arg(b))->x(); };
    EXPECT_LT(left(2), left(0));
    EXPECT_LT(left(0), left(1));
    EXPECT_LT(left(1), left(3));
    EXPECT_EQ(child<QLabel>(unlock, QStringLiteral("WordLabel_3"))->palette().color(QPalette::Window), QColor(255, 128, 128));
    click(button(unlock, QStringLiteral("Command3")));  // Skip
    QTRY_VERIFY(windows(QStringLiteral("UnlockForm")).isEmpty());
    // The zoom back has to finish before the map takes another click.
    QTest::qWait(80);
    EXPECT_TRUE(child<QLabel>(map, QStringLiteral("Chest_3"))->isVisible());
    // A skipped chest is neither unlocked nor lost: three of the six have been opened, so three
    // remain.
    EXPECT_EQ(text(map, "Remaining"), QStringLiteral("Chests Remaining:  3"));

    // Chest 4: punctuation in one row; only the blank slot for the comma is right.
    unlock = openChest(map, 4);
    EXPECT_TRUE(state.PunctuationMode);
    const QLabel* word0 = child<QLabel>(unlock, QStringLiteral("WordLabel_0"));
    const QLabel* word4 = child<QLabel>(unlock, QStringLiteral("WordLabel_4"));
    // Words and blank slots take turns, words at even and slots at odd indexes here. Equal heights
    // show that the row has not wrapped.
    EXPECT_EQ(word0->y(), word4->y());
    click(child<QLabel>(unlock, QStringLiteral("WordLabel_0")));
    EXPECT_FALSE(child<QLabel>(unlock, QStringLiteral("WrongLabel"))->isVisible()) << "words ignore clicks";
    // One right click solves this exercise, and the slot then shows the comma in the larger type.
    click(child<QLabel>(unlock, QStringLiteral("WordLabel_1")));
    EXPECT_EQ(text(unlock, "WordLabel_1"), QStringLiteral(","));
    EXPECT_EQ(child<QLabel>(unlock, QStringLiteral("WordLabel_1"))->font().pointSizeF(), 14);
    // The count before is 3 and not 4, because the skipped chest does not count.
    leaveOpened(map, unlock, 3);

    unlock = openChest(map, 5);
    findEveryTarget(unlock);
    leaveOpened(map, unlock, 4);

    unlock = openChest(map, 3);
    click(button(unlock, QStringLiteral("AnswerButton_2")));
    // The last chest leads to the results, so the usual wait for the map is replaced by one for
    // the results window.
    click(button(unlock, QStringLiteral("Command1")));

    QWidget* results = waitForWindow(QStringLiteral("WinnerForm"));
    EXPECT_EQ(state.TreasureTotal, 50000);
    EXPECT_EQ(text(results, "Label2"), QStringLiteral("Total Treasure Recovered:   $ 50000"));
    // Losses are counted against twenty chests and not against the six on this map: 20 - 5 = 15.
    EXPECT_EQ(text(results, "Label3"), QStringLiteral("You lost  15 chests of treasure..."));
    EXPECT_EQ(text(results, "QuestLabel"), QStringLiteral("Sands of Action"));
    EXPECT_EQ(text(results, "LessonLabel"), QStringLiteral("Lesson Two"));
    // The map window still exists behind the results, but its picture is hidden; it closes only
    // after Continue.
    EXPECT_FALSE(child<QLabel>(map, QStringLiteral("MapImage"))->isVisible());

    click(button(results, QStringLiteral("Command1")));  // Continue
    QTRY_VERIFY(windows(QStringLiteral("WinnerForm")).isEmpty());
    QTRY_VERIFY(windows(QStringLiteral("QuestForm")).isEmpty());
    // The quest's names and its running flag are cleared, so the new menu starts without anything
    // left of this quest.
    EXPECT_NE(window(QStringLiteral("Title")), nullptr);
    EXPECT_TRUE(state.TopicName.isEmpty());
    EXPECT_TRUE(state.QuestName.isEmpty());
    EXPECT_FALSE(state.QuestRunning);
}

}  // namespace
