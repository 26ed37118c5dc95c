// Screen changes in the program's own event loop, as the desktop runs them: no hand-over may end
// the program, and only the user closing the last window or Quit does. Offscreen tests that only
// process events cannot see this, because nothing but the real loop ends when the last window goes.
#include "quest/quest_form.h"
#include "quest/quest_options.h"
#include "quest/quest_preview.h"
#include "shell/navigation.h"
#include "shell/title.h"
#include "support/screen_test.h"
#include "worksheets/work_sheet_options.h"

#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

namespace {

// Neither code is 0, since 0 is what exec() returns when the loop is ended by an ordinary quit.
// That keeps the failure under test apart from both expected endings.
constexpr int Arrived = 1;
constexpr int TimedOut = 2;

// Runs the application's event loop, starting with `act`, until `arrived` holds (Arrived) or five
// seconds pass (TimedOut). Anything else, 0 above all, means the loop ended by itself.
int runEventLoop(const std::function<void()>& act, const std::function<bool()>& arrived)
{
    // The condition is checked every 10 milliseconds from inside the loop, so a screen that
    // arrives later, through timers or queued events, is still noticed. The timers are locals and
    // die on return, so a late timeout cannot end the loop of the next call.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (arrived())
            QCoreApplication::exit(Arrived);
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(TimedOut); });
    // Queued with a zero delay so that the action runs once exec() has started. Called directly,
    // it would run before the loop, and a quit it caused would not be seen as the loop ending.
    QTimer::singleShot(0, &poll, act);
    poll.start();
    deadline.start(5000);
    return QApplication::exec();
}

// The window system's close: the close box or the window manager's keys.
void closeAsTheUserDoes(QWidget* window)
{
    // A window that has never been shown may have no window handle, so callers show it first. A
    // failed assertion leaves only this helper, not the test that called it.
    ASSERT_NE(window, nullptr);
    // Synchronous delivery means that the close event has been handled when this returns. Deletion
    // and quitting may still be queued, which is why the tests wait afterwards.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window->windowHandle());
}

class NavigatorTest : public ScreenTest {
protected:
    void SetUp() override { dir.copyFixture(QStringLiteral("quest")); }

    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        // Clicks near the top left corner instead of the widget's centre, which is the default.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
    }
};

TEST_F(NavigatorTest, CreatingAWorksheetReachesTheEditorInTheRealEventLoop)
{
    WorkSheetOptions* chooser = showWorkSheetOptions(context);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
    child<QListWidget>(chooser, QStringLiteral("TopicList"))->setCurrentRow(6);  // Adventure Verbs, with lessons
    platform.nextAnswers = {MessageAnswer::Yes};
    // The click is made inside the loop, so the chooser closes and the editor opens while exec()
    // is running. That is the moment when no window might be left.
    const int ended = runEventLoop([&] { click(child<QPushButton>(chooser, QStringLiteral("StartButton"))); },
                                   [&] { return window(QStringLiteral("QuizForm")) != nullptr; });
    EXPECT_EQ(ended, Arrived) << "the program ended (0) or the editor never came (2) after the chooser closed";
    EXPECT_EQ(window(QStringLiteral("WorkSheetOptions")), nullptr) << "the chooser goes once the editor shows";
}

TEST_F(NavigatorTest, EveryScreenChangeKeepsTheProgramRunning)
{
    // Each row has a name for the failure trace, an action to run inside the loop, and the object
    // name of the window that must follow.
    const struct {
        const char* name;
        std::function<void(AppContext&)> act;
        const char* next;
    } rows[] = {
        {"Back to Main Screen from the editor",
         [](AppContext& c) {
             QTextDocument sheet;
             sheet.setPlainText(QStringLiteral("1. Birds sing."));
             c.navigator.showInEditor(sheet, nullptr, nullptr);
             QWidget* editor = window(QStringLiteral("QuizForm"));
             ASSERT_NE(editor, nullptr);
             editor->findChild<QAction*>(QStringLiteral("BackToMainItem"))->trigger();
         },
         "Title"},
        {"a quest whose lesson cannot be read",
         [](AppContext& c) {
             c.state.TopicName = QStringLiteral("Adventure Verbs");
             c.state.LessonName = QStringLiteral("No Such Lesson");
             c.state.ThemeName = QStringLiteral("Desert");
             showQuestPreview(c);
         },
         "Title"},
        {"the quest chooser's Cancel",
         [](AppContext& c) {
             c.navigator.showQuestChooser(nullptr);
             click(child<QPushButton>(window(QStringLiteral("QuestOptions")), QStringLiteral("Command1")));
         },
         "Title"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int ended = runEventLoop([&] { row.act(context); },
                                       [&] { return window(QString::fromLatin1(row.next)) != nullptr; });
        EXPECT_EQ(ended, Arrived);
        // The rows wait for the same window name, so a main menu left over from one row would make
        // the next succeed at once. The framework calls TearDown again after the last row, so it
        // has to stand repeated calls.
        TearDown();  // every window closed for the next row
    }
}

// Goes through three closings in turn: a screen replaced by code, a window closed by the user
// while another is open, and the last window closed by the user. Only the third may raise the
// count of quit requests. The platform object counts the requests, so the test can go on and look
// at them.
TEST_F(NavigatorTest, OnlyTheUserClosingTheLastWindowEndsTheProgram)
{
    QWidget* title = showMainMenu(context);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(title));
    // A screen change closes the old screen in code: that is no reason to end.
    navigator.showQuestChooser(title);
    // Gives a queued quit request time to arrive; checking at once could pass too early.
    QTest::qWait(50);
    EXPECT_EQ(platform.quitRequests, 0);

    QWidget* chooser = window(QStringLiteral("QuestOptions"));
    // Without a parent this is a window of its own, and it deletes itself when closed, so the test
    // does not free it.
    auto* glossaryOver = new QWidget;
    glossaryOver->setAttribute(Qt::WA_DeleteOnClose);
    glossaryOver->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(glossaryOver));
    closeAsTheUserDoes(glossaryOver);
    QTest::qWait(50);
    EXPECT_EQ(platform.quitRequests, 0) << "another window is still open";

    closeAsTheUserDoes(chooser);
    EXPECT_TRUE(QTest::qWaitFor([&] { return platform.quitRequests == 1; }, 2000)) << "the last window went";
}

// Fills in the topic, lesson, quest and theme directly, so that a test can open the map or the
// preview without going through the choosers.
class QuestMapTest : public NavigatorTest {
protected:
    void SetUp() override
    {
        NavigatorTest::SetUp();
        state.TopicName = QStringLiteral("Adventure Verbs");
        state.LessonName = QStringLiteral("Lesson One");
        state.QuestName = QStringLiteral("Sands of Action");
        state.ThemeName = QStringLiteral("Desert");
        state.DirectionsText = QStringLiteral("Find each % in this sentence!");
        state.SoundEnabled = true;
    }
};

TEST_F(QuestMapTest, TheMapsCloseBoxIsRefusedWhileAnExerciseIsOpen)
{
    auto* map = new QuestForm(context);
    map->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    map->clickChest(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window(QStringLiteral("UnlockForm")) != nullptr; }, 5000));
    QWidget* unlock = window(QStringLiteral("UnlockForm"));

    // The refusal is judged after a short wait, so that a close that takes effect late would also
    // be caught.
    closeAsTheUserDoes(map);
    QTest::qWait(50);
    EXPECT_TRUE(map->isVisible()) << "the child would be left alone with the exercise";
    EXPECT_EQ(platform.quitRequests, 0);

    click(child<QPushButton>(unlock, QStringLiteral("Command3")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window(QStringLiteral("UnlockForm")) == nullptr; }, 5000));
    // The exercise window disappearing is not taken as enough. The menu bar being enabled again is
    // the sign the test uses that the map accepts input, and only then is the close tried a second
    // time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->menuBar()->isEnabled(); }, 5000));
    closeAsTheUserDoes(map);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window(QStringLiteral("QuestForm")) == nullptr; }, 2000))
        << "with no exercise open the close box works";
}

TEST_F(QuestMapTest, AQuestThatCannotStartPlaysNoThemeOverTheMainMenu)
{
    state.LessonName = QStringLiteral("No Such Lesson");
    showQuestPreview(context);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window(QStringLiteral("Title")) != nullptr; }, 5000));
    QTest::qWait(100);  // longer than the map's theme timer
    // Sounds that play once are allowed here; only a looping one counts as a theme.
    for (const FakeSoundBackend::Start& start : soundBackend.starts)
        EXPECT_FALSE(start.loop) << "a theme loop started: " << start.path.toStdString();
    // Exactly one message: the failure is reported, and not a second time on the way back to the
    // menu.
    ASSERT_EQ(platform.messages.size(), 1u);
}

TEST_F(QuestMapTest, ALessonTextOfferedBeforeAQuestThatCannotStartCloses)
{
    state.LessonName = QStringLiteral("No Such Lesson");
    showQuestPreview(context);
    // Opened after the preview and before the main menu has come, so that the change of screen
    // finds the lesson text already standing there.
    navigator.showLessonText(state.TopicName);  // "Review?" answered Yes
    ASSERT_TRUE(QTest::qWaitFor([&] { return window(QStringLiteral("Title")) != nullptr; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window(QStringLiteral("LessonForm")) == nullptr; }, 2000))
        << "the lesson text stayed open beside the main menu";
}

}  // namespace
