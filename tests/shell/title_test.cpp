#include "shell/title.h"

#include "shell/about_form.h"
#include "shell/navigation.h"
#include "support/screen_test.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

class TitleTest : public ScreenTest {
protected:
    void SetUp() override { dir.writeSettings(); }

    // Passes on the null that showMainMenu() returns when the settings cannot be used, so callers
    // assert on the result before touching it.
    Title* open()
    {
        Title* title = showMainMenu(context);
        if (title) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(title));
        }
        return title;
    }
    static QPushButton* button(Title* t, const char* name) { return child<QPushButton>(t, QString::fromLatin1(name)); }
    // Finds a toolbar entry by its shown text and returns null when there is none.
    static QAction* toolbarAction(Title* t, const QString& text)
    {
        for (QAction* a : child<QToolBar>(t, QStringLiteral("Toolbar1"))->actions()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }
};

TEST_F(TitleTest, ButtonsStandCentredFromJustAboveTheMiddleDown)
{
    Title* t = open();  // 1024 x 768 pixels: W = 15360, H = 11520 twips
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Syntavo"));
    // left (15360 - 5000) / 2 = 5180; tops 0.53 H = 6105.6, then + 715 each; 5000 x 650
    EXPECT_EQ(button(t, "Command2")->geometry(), QRect(345, 407, 333, 43));
    // Each top is converted from twips separately: 6820.6 / 15 = 454.7 gives 455, and 7535.6 / 15
    // = 502.4 gives 502. The steps are therefore 48, 47 and 48 pixels, not one constant pitch.
    EXPECT_EQ(button(t, "Command1")->geometry(), QRect(345, 455, 333, 43));
    EXPECT_EQ(button(t, "Command4")->geometry(), QRect(345, 502, 333, 43));
    EXPECT_EQ(button(t, "Command3")->geometry(), QRect(345, 550, 333, 43));
    EXPECT_EQ(button(t, "Command2")->text(), QStringLiteral("Student Sign-In"));
    EXPECT_EQ(button(t, "Command1")->text(), QStringLiteral("Begin A Quest"));
    EXPECT_EQ(button(t, "Command4")->text(), QStringLiteral("Grammar Review"));
    EXPECT_EQ(button(t, "Command3")->text(), QStringLiteral("Quit"));
    EXPECT_EQ(button(t, "Command1")->font().family(), QStringLiteral("Times New Roman"));
    // Image1 from 810 twips down, H - 800 high; LogLabel at (W - 1.2 x 2745, H - 1.5 x 705).
    EXPECT_EQ(child<QLabel>(t, QStringLiteral("Image1"))->geometry(), QRect(0, 54, 1024, 715));
    // 15360 - 3294 = 12066 twips is 804.4 pixels, giving 804; 11520 - 1057.5 = 10462.5 is 697.5,
    // rounded up to 698.
    EXPECT_EQ(child<QLabel>(t, QStringLiteral("LogLabel"))->geometry(), QRect(804, 698, 183, 47));
    EXPECT_EQ(child<QToolBar>(t, QStringLiteral("Toolbar1"))->height(), 58);
}

TEST_F(TitleTest, ToolbarButtonsCarryTheirTooltips)
{
    Title* t = open();
    ASSERT_NE(t, nullptr);
    const std::pair<QString, QString> expected[] = {
        {QStringLiteral("Teacher Toolbox"), QStringLiteral("Teacher Management Options")},
        {QStringLiteral("Grammar Glossary"), QStringLiteral("List of Online Grammar Lessons")},
        {QStringLiteral("Quit"), QStringLiteral("Exit Syntavo")}};
    for (const auto& [text, tooltip] : expected) {
        QAction* action = toolbarAction(t, text);
        // Stops here if the entry is missing, because the next check dereferences it.
        ASSERT_NE(action, nullptr) << text.toStdString();
        EXPECT_EQ(action->toolTip(), tooltip);
    }
}

TEST_F(TitleTest, LoadClearsTheQuestChoiceButKeepsTheSignedInStudent)
{
    state.TopicName = QStringLiteral("Nouns");
    state.LessonName = QStringLiteral("Lesson1");
    state.QuestName = QStringLiteral("Jungle");
    state.ThemeName = QStringLiteral("jungle");
    state.QuestRunning = true;
    state.TopicKey = QStringLiteral("Nouns");
    // No such file is written: the menu shows the student from the state alone.
    state.StudentFile = dir.path(QStringLiteral("students/Room5/k.stu"));
    state.StudentName = QStringLiteral("Ana Silva");

    Title* t = open();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(state.TopicName.isEmpty());
    EXPECT_TRUE(state.LessonName.isEmpty());
    EXPECT_TRUE(state.QuestName.isEmpty());
    EXPECT_TRUE(state.ThemeName.isEmpty());
    EXPECT_FALSE(state.QuestRunning);
    EXPECT_EQ(state.TopicKey, QStringLiteral("Nouns")) << "only the quest choice is cleared";
    auto* log = child<QLabel>(t, QStringLiteral("LogLabel"));
    EXPECT_TRUE(log->isVisible());
    EXPECT_EQ(log->text(), QStringLiteral("Currently logged on as Ana Silva"));
    EXPECT_EQ(button(t, "Command2")->text(), QStringLiteral("Student Sign Off"));
}

TEST_F(TitleTest, SignOffSaysGoodbyeWritesNothingAndTheNextClickSignsIn)
{
    state.StudentFile = dir.path(QStringLiteral("students/Room5/k.stu"));
    state.StudentName = QStringLiteral("Ana");
    Title* t = open();
    ASSERT_NE(t, nullptr);
    // Taken after the menu is open, so the comparison covers just what signing off does.
    const QByteArray settings = dir.read(QStringLiteral("stvdata.dat"));

    // The same button has two roles: with a student in the state it signs off, without one it
    // opens the class chooser.
    QTest::mouseClick(button(t, "Command2"), Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Goodbye Ana!"));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Syntavo"));
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
    EXPECT_FALSE(child<QLabel>(t, QStringLiteral("LogLabel"))->isVisible());
    EXPECT_TRUE(state.StudentFile.isEmpty());
    EXPECT_TRUE(state.StudentName.isEmpty());
    EXPECT_EQ(button(t, "Command2")->text(), QStringLiteral("Student Sign-In"));
    EXPECT_EQ(dir.read(QStringLiteral("stvdata.dat")), settings);
    // The student's path was only named in the state, and signing off must not create its folder.
    EXPECT_FALSE(dir.exists(QStringLiteral("students/Room5")));

    QTest::mouseClick(button(t, "Command2"), Qt::LeftButton);
    EXPECT_EQ(state.ClassChooserMode, 6);
    // Messages add up over the test, so the goodbye is still at index 0 and the new one is at
    // index 1.
    ASSERT_EQ(platform.messages.size(), 2u) << "the class chooser opens and finds no class";
    EXPECT_EQ(platform.messages[1].text, QStringLiteral("There are no classes enrolled!"));
}

TEST_F(TitleTest, GongPlaysOneSecondAfterEveryCreationWhenSoundIsOn)
{
    Title* t = open();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(state.SoundEnabled);
    auto* timer = child<QTimer>(t, QStringLiteral("Timer1"));
    EXPECT_EQ(timer->interval(), 1000);
    // Nothing may sound at creation itself; the gong waits for the timer's 1000 ms.
    EXPECT_TRUE(soundBackend.starts.empty());
    // Three seconds leave room for a slow machine beyond the one-second interval.
    QTRY_COMPARE_WITH_TIMEOUT(soundBackend.starts.size(), 1u, 3000);
    EXPECT_EQ(soundBackend.starts[0].path, dir.path(QStringLiteral("sounds/gong.wav")));
    EXPECT_FALSE(soundBackend.starts[0].loop);

    // The fake backend counts a sound as playing until it is ended, so the first gong is finished
    // before the second menu is created.
    soundBackend.finish();
    t->close();
    ASSERT_NE(open(), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(soundBackend.starts.size(), 2u, 3000);
}

TEST_F(TitleTest, SilentWhenSoundIsOff)
{
    dir.writeSettings(QStringLiteral("Sound Off"));
    Title* t = open();
    ASSERT_NE(t, nullptr);
    auto* timer = child<QTimer>(t, QStringLiteral("Timer1"));
    // Waits until the timer is no longer running. Checked straight after opening, the list of
    // sounds would be empty even with sound on.
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 3000);
    EXPECT_TRUE(soundBackend.starts.empty());
}

TEST_F(TitleTest, FirstCreationRenamesTheShippedSettingsAndMakesTheStudentsFolder)
{
    // Removes the file that SetUp wrote, so that the shipped stvdata.new is the only source of
    // settings.
    QFile::remove(dir.path(QStringLiteral("stvdata.dat")));
    dir.write(QStringLiteral("stvdata.new"), "qumbrelo\r\n\r\nSound Off\r\n");
    Title* t = open();
    ASSERT_NE(t, nullptr);
    // The shipped file says "Sound Off", so this shows that its content was read after the
    // renaming.
    EXPECT_FALSE(state.SoundEnabled);
    EXPECT_FALSE(dir.exists(QStringLiteral("stvdata.new")));
    EXPECT_TRUE(QFileInfo(dir.path(QStringLiteral("students"))).isDir());

    t->close();
    // The new shipped file holds the opposite setting. If it replaced the existing file,
    // SoundEnabled would turn true.
    dir.write(QStringLiteral("stvdata.new"), "qumbrelo\r\n\r\nSound On\r\n");
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(state.SoundEnabled) << "the existing settings file is read, the shipped one left alone";
    EXPECT_TRUE(dir.exists(QStringLiteral("stvdata.new")));
}

TEST_F(TitleTest, MissingOrShortSettingsStopTheProgramInOrderWritingNothing)
{
    // Empty content means that no file is written at all; the other case has two lines and so
    // lacks the third, which holds the sound setting.
    for (const QByteArray& content : {QByteArray(), QByteArray("pw\r\n\r\n")}) {
        TempProgramFolder folder;
        if (!content.isEmpty())
            folder.write(QStringLiteral("stvdata.dat"), content);
        // A new folder and platform in each round keep the files and the counts of messages and
        // quits from carrying over.
        ScriptedPlatform quiet;
        AppContext ctx{state, quiet, sound, speech, folder.folder(), navigator};
        EXPECT_EQ(showMainMenu(ctx), nullptr);
        ASSERT_EQ(quiet.messages.size(), 1u);
        EXPECT_TRUE(quiet.messages[0].text.contains(QStringLiteral("stvdata.dat")));
        EXPECT_EQ(quiet.quitRequests, 1);
        // The settings are checked before the students folder is made, so a failed start leaves
        // nothing behind.
        EXPECT_FALSE(folder.exists(QStringLiteral("students")));
        EXPECT_EQ(folder.read(QStringLiteral("stvdata.dat")), content);
        EXPECT_TRUE(windows(QStringLiteral("Title")).isEmpty());
    }
}

TEST_F(TitleTest, QuitButtonsEndTheProgram)
{
    Title* t = open();
    ASSERT_NE(t, nullptr);
    QTest::mouseClick(button(t, "Command3"), Qt::LeftButton);
    // The request is only counted here, which lets the toolbar's Quit be tried in the same run.
    EXPECT_EQ(platform.quitRequests, 1);
    toolbarAction(t, QStringLiteral("Quit"))->trigger();
    EXPECT_EQ(platform.quitRequests, 2);
}

TEST_F(TitleTest, AboutButtonShowsTheAboutBoxOverTheMenu)
{
    Title* t = open();
    ASSERT_NE(t, nullptr);
    toolbarAction(t, QStringLiteral("About"))->trigger();
    QWidget* about = window(QStringLiteral("AboutForm"));
    // The box is looked up right after the trigger, so opening it must not block until it is
    // closed.
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(child<QLabel>(about, QStringLiteral("VersionLabel"))->text(), QStringLiteral("Version 1.51"));
    EXPECT_TRUE(t->isVisible());
    QTest::mouseClick(child<QPushButton>(about, QStringLiteral("Command1")), Qt::LeftButton);
    QTRY_VERIFY(windows(QStringLiteral("AboutForm")).isEmpty());
}

}  // namespace

namespace {

// A child who minimises the full-screen menu (or takes it out of its maximised state) would face an
// empty desktop with no taskbar: the menu comes back at once.
TEST_F(TitleTest, AMinimisedOrRestoredMenuGoesBackToCoveringTheScreen)
{
    Title* title = open();
    ASSERT_NE(title, nullptr);
    // Minimised and restored are tried in turn on the same window; the second round starts from
    // the maximised state that the first one waited for.
    for (const Qt::WindowState taken : {Qt::WindowMinimized, Qt::WindowNoState}) {
        title->setWindowState(taken);
        // The state must equal maximised alone: a window still flagged as minimised as well would
        // not pass.
        EXPECT_TRUE(QTest::qWaitFor([title] { return title->windowState() == Qt::WindowMaximized; }, 2000))
            << "state " << int(taken);
        EXPECT_TRUE(title->isVisible());
    }
}

}  // namespace
