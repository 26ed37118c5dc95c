/*
 * Opens the quest map without the chooser or preview and checks where chests stand, how the zoom
 * opens and closes an exercise, when clicks count and when sound is asked for. The fixture fills
 * the shared state that choosing a quest would have filled, and each test changes files, screen or
 * state before it loads the map. Some tests call the map's click and tick methods directly for
 * exact steps, others let the real timers run and wait for the result.
 */
#include "quest/quest_form.h"

#include "quest/quest_preview.h"
#include "support/screen_test.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class QuestFormTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.copyFixture(QStringLiteral("quest"));
        state.TopicName = QStringLiteral("Adventure Verbs");
        state.LessonName = QStringLiteral("Lesson Two");
        state.QuestName = QStringLiteral("Sands of Action");
        state.ThemeName = QStringLiteral("Desert");
        state.DirectionsText = QStringLiteral("Find each %!");
        state.SoundEnabled = true;
    }
    // The map is made on the heap and the tests never delete it themselves. Anything the map is to
    // read has to be in place before this call.
    QuestForm* load()
    {
        auto* map = new QuestForm(context);
        map->show();
        return map;
    }
    // A child counts as visible in Qt only while its parents are shown too, so the map has to be
    // on screen for this count to mean anything.
    static int shownRectangles(QuestForm* map)
    {
        int shown = 0;
        for (int m = 0; m < 7; ++m)
            shown += child<QWidget>(map, QStringLiteral("Shape1_%1").arg(m))->isVisible() ? 1 : 0;
        return shown;
    }
};

TEST_F(QuestFormTest, ChestsStandAtTheirCoordinatesOnTheCentredMap)
{
    // Screen sizes are in twips. Chest 0 is expected at 1672.5 + 1200 = 2872.5 across and 300 +
    // 2100 = 2400 down, chest 1 at 1672.5 + 450 and 300 + 90. Only two coordinate lines are
    // written, while the lesson has six sentences and so six chests.
    platform.screen = {12000, 9000};
    dir.write(QStringLiteral("graphics/desert.cor"), "1200 2100\r\n 450  90\r\n");
    QuestForm* map = load();
    // The map's left edge is at (12000 - 8655) / 2 = 1672.5 twips.
    EXPECT_EQ(child<QLabel>(map, QStringLiteral("Chest_0"))->pos(), QPoint(twips::toPixels(2872.5), twips::toPixels(2400)));
    EXPECT_EQ(child<QLabel>(map, QStringLiteral("Chest_1"))->pos(), QPoint(twips::toPixels(2122.5), twips::toPixels(390)));
    EXPECT_TRUE(child<QLabel>(map, QStringLiteral("Chest_5"))->isVisible()) << "a chest without a line still stands";
    EXPECT_FALSE(child<QLabel>(map, QStringLiteral("Chest_6"))->isVisible());
    EXPECT_EQ(state.ChestCountdown, 6);
}

TEST_F(QuestFormTest, ZoomTakesEightTicksEachWay)
{
    QuestForm* map = load();
    map->clickChest(0);
    auto* zoom = child<QTimer>(map, QStringLiteral("Timer2"));
    // The timer is stopped so that only the calls below advance the zoom; a tick of its own in
    // between would upset the count.
    zoom->stop();
    for (int tick = 1; tick <= 7; ++tick) {
        map->zoomTick();
        EXPECT_EQ(shownRectangles(map), tick);
        EXPECT_EQ(window(QStringLiteral("UnlockForm")), nullptr);
    }
    // Seven ticks show one more rectangle each, and the eighth opens the exercise and ends the
    // timer.
    map->zoomTick();
    QWidget* unlock = window(QStringLiteral("UnlockForm"));
    ASSERT_NE(unlock, nullptr);
    EXPECT_FALSE(zoom->isActive());

    QTest::mouseClick(child<QPushButton>(unlock, QStringLiteral("Command3")), Qt::LeftButton);  // Skip
    // Skipping sets the zoom going again, this time backwards, so the timer has to be stopped a
    // second time.
    zoom->stop();
    for (int tick = 1; tick <= 7; ++tick) {
        map->zoomTick();
        EXPECT_EQ(shownRectangles(map), 7 - tick);
    }
    // Sounds may have started before, so the check is for one more start, not for a total.
    const std::size_t soundsBefore = soundBackend.starts.size();
    map->zoomTick();
    QTRY_COMPARE(soundBackend.starts.size(), soundsBefore + 1);
    EXPECT_TRUE(soundBackend.starts.back().loop) << "the theme loop starts again";
    EXPECT_EQ(state.ChestCountdown, 6) << "a skipped chest stays";
}

TEST_F(QuestFormTest, ChestClicksWaitForTheOpenedChestToLeave)
{
    QuestForm* map = load();
    map->clickChest(5);
    QWidget* unlock = nullptr;
    // Here the real timer runs the zoom, hence the generous limit of three seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (unlock = window(QStringLiteral("UnlockForm"))) != nullptr; }, 3000));
    QTest::mouseClick(child<QLabel>(unlock, QStringLiteral("WordLabel_0")), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(unlock, QStringLiteral("Command1")), Qt::LeftButton);
    map->clickChest(1);  // within the 100 ms before the removal
    // Long enough for a wrongly accepted click to be noticed, and still well inside the 100 ms.
    QTest::qWait(30);
    EXPECT_EQ(window(QStringLiteral("UnlockForm")), nullptr);
    QTRY_COMPARE(state.ChestCountdown, 5);
    EXPECT_FALSE(child<QLabel>(map, QStringLiteral("Chest_5"))->isVisible());
    EXPECT_EQ(child<QLabel>(map, QStringLiteral("TreasureLabel"))->text(), QStringLiteral("Treasure Recovered: $ 10000"));
}

TEST_F(QuestFormTest, ASecondMapBeforeTheMainMenuClosesAtOnceAndChangesNothing)
{
    load();
    // Set after the first map has loaded, to a value that a second map starting a new quest would
    // visibly overwrite.
    state.TreasureTotal = 30000;
    auto* second = new QuestForm(context);
    EXPECT_TRUE(second->closedAtLoad());
    EXPECT_EQ(state.TreasureTotal, 30000);
    // The closed window goes away through the event loop, so the count is polled and not read at
    // once.
    QTRY_COMPARE(windows(QStringLiteral("QuestForm")).size(), 1);
}

TEST_F(QuestFormTest, NoSoundRequestsWhenSoundIsOff)
{
    state.SoundEnabled = false;
    QuestForm* map = load();
    // Requests that arrive through the event loop get time to show up, both after loading and
    // after the click. Stops are counted as well, because even a request for silence is a sound
    // request.
    QTest::qWait(30);
    map->clickChest(0);
    QTest::qWait(30);
    EXPECT_TRUE(soundBackend.starts.empty());
    EXPECT_EQ(soundBackend.stops, 0);
}

TEST_F(QuestFormTest, ALessonWithoutSentencesGoesBackToTheMainMenuWithAMessage)
{
    // The main menu that follows needs a settings file of three lines. Both lesson files exist but
    // are empty, so this is a lesson without sentences and not one that is missing.
    dir.write(QStringLiteral("stvdata.dat"), "qumbrelo\r\n\r\nSound Off\r\n");
    dir.write(QStringLiteral("Adventure Verbs/Lesson Two.que"), "");
    dir.write(QStringLiteral("Adventure Verbs/Lesson Two.ans"), "");
    (new QuestPreview(context))->show();
    QTRY_VERIFY(window(QStringLiteral("Title")) != nullptr);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("Lesson Two")));
    // The menu appears while the other windows may still be closing, so each of them is waited for
    // separately.
    QTRY_VERIFY(windows(QStringLiteral("QuestForm")).isEmpty());
    QTRY_VERIFY(windows(QStringLiteral("QuestPreview")).isEmpty());
}

}  // namespace
