/*
 * Runs the program's start from the backdrop through the display test to the splash and on to the
 * main menu. Screen size, colour depth and message answers come from the scripted platform, so
 * they have to be set before start() is called; messages and quit requests are collected there for
 * checking. start() returns once a quit was requested or the splash is up, and the hand-over tests
 * then trigger the splash themselves.
 */
#include "shell/display_test.h"
#include "shell/splash_back.h"
#include "support/param_name.h"
#include "support/screen_test.h"

#include <QTest>
#include <QTimer>

namespace {

class StartupTest : public ScreenTest {
protected:
    // The main menu that follows the splash needs a readable settings file, or it would ask the
    // program to quit. "Sound Off" keeps its gong out of these tests.
    void SetUp() override { dir.writeSettings(QStringLiteral("Sound Off")); }

    // The backdrop as the program starts it; its display test runs right after it appears.
    SplashBack* start()
    {
        auto* backdrop = new SplashBack(context);
        backdrop->show();
        // The display test has run once the program ends or the splash stands.
        EXPECT_TRUE(QTest::qWaitFor([this] { return platform.quitRequests > 0 || !windows(QStringLiteral("TWSplash")).isEmpty(); }, 5000));
        return backdrop;
    }
};

TEST_F(StartupTest, At256ColoursNoEndsTheProgramBeforeAnyOtherWindow)
{
    platform.bitsPerPixel = 8;
    // This width would call for the narrow screen warning too, so the single message below shows
    // that answering No ends the start before that check.
    platform.screen = {9000, 9000};
    platform.nextAnswers = {MessageAnswer::No};
    start();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, ColourWarningCaption);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("seriosly degraded")));
    EXPECT_EQ(platform.quitRequests, 1);
    EXPECT_TRUE(windows(QStringLiteral("TWSplash")).isEmpty());
    EXPECT_TRUE(windows(QStringLiteral("Title")).isEmpty());
}

TEST_F(StartupTest, At256ColoursYesGoesOnToTheNarrowScreenWarningAndTheSplash)
{
    platform.bitsPerPixel = 8;
    // 11985 twips is 15 below the limit of 12000, which is one pixel at 15 twips each: the widest
    // whole-pixel screen that still gets the warning.
    platform.screen = {11985, 9000};
    platform.nextAnswers = {MessageAnswer::Yes};
    start();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].caption, ColourWarningCaption);
    EXPECT_EQ(platform.messages[1].caption, NarrowScreenCaption);
    EXPECT_EQ(platform.messages[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(platform.quitRequests, 0);
    EXPECT_NE(window(QStringLiteral("TWSplash")), nullptr);
}

TEST_F(StartupTest, OrdinaryDisplayAndExactly12000TwipsPassWithoutAMessage)
{
    platform.bitsPerPixel = 4;  // 16 colours: no question either
    platform.screen = {12000, 9000};
    start();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_NE(window(QStringLiteral("TWSplash")), nullptr);
}

TEST_F(StartupTest, SplashIsCentredAndEmptiesTheSignedInStudent)
{
    state.StudentFile = QStringLiteral("left over");
    start();
    QWidget* splash = window(QStringLiteral("TWSplash"));
    ASSERT_NE(splash, nullptr);
    // Centred means (1024 - 512) / 2 = 256 from the left and (768 - 332) / 2 = 218 from the top.
    EXPECT_EQ(splash->geometry(), QRect(256, 218, 512, 332));  // 1024 x 768 screen
    EXPECT_TRUE(state.StudentFile.isEmpty());
}

struct HandOverCase {
    const char* name;
    // A plain function pointer, so the triggers below must be lambdas without captures and get
    // everything from the splash passed in.
    void (*trigger)(QWidget* splash);
};

class SplashHandOverTest : public StartupTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(SplashHandOverTest, OpensTheMainMenuOnceAndClosesTheStartUpScreens)
{
    start();
    QWidget* splash = window(QStringLiteral("TWSplash"));
    ASSERT_NE(splash, nullptr);
    GetParam().trigger(splash);
    QTRY_COMPARE_WITH_TIMEOUT(windows(QStringLiteral("Title")).size(), 1, 5000);
    // The check above is met as soon as one menu exists; these 50 ms give a second one, opened by
    // a late trigger, time to show up.
    QTest::qWait(50);
    EXPECT_EQ(windows(QStringLiteral("Title")).size(), 1);
    EXPECT_TRUE(windows(QStringLiteral("TWSplash")).isEmpty());
    EXPECT_TRUE(windows(QStringLiteral("SplashBack")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, SplashHandOverTest,
    ::testing::Values(HandOverCase{"Key", [](QWidget* s) { QTest::keyClick(s, Qt::Key_Space); }},
                      HandOverCase{"Click", [](QWidget* s) { QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(20, 20)); }},
                      HandOverCase{"Timer",
                                   [](QWidget* s) { s->findChild<QTimer*>(QStringLiteral("Timer4"))->start(1); }},
                      HandOverCase{"KeyThenTimer",
                                   [](QWidget* s) {
                                       // Fetched before the key press, because that press already
                                       // starts the hand-over. Starting the timer afterwards sends
                                       // a second trigger to a splash that is on its way out,
                                       // which must not open another menu.
                                       QTimer* timer = s->findChild<QTimer*>(QStringLiteral("Timer4"));
                                       QTest::keyClick(s, Qt::Key_A);
                                       if (timer)  // still alive until the deferred delete
                                           timer->start(1);
                                   }}),
    ParamName());

TEST_F(StartupTest, SplashTimerRunsThreeSeconds)
{
    start();
    auto* timer = child<QTimer>(window(QStringLiteral("TWSplash")), QStringLiteral("Timer4"));
    ASSERT_NE(timer, nullptr);
    // The Timer cases above restart this timer with 1 ms, so the real interval is checked here.
    EXPECT_EQ(timer->interval(), 3000);
    EXPECT_TRUE(timer->isActive());
}

}  // namespace
