// A student's whole visit, from the program's start to signing off: the start-up backdrop and
// splash, the main menu, signing in with the class password, a whole quest with chests answered
// right at once, after a wrong answer and skipped then replayed, the results, the result in the
// student's record, and signing off.
#include "damaged_program_folder.h"
#include "quest_player.h"
#include "shell/splash_back.h"
#include "support/screen_test.h"
#include "teacher/record_key.h"
#include "teacher/student_records.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

using questplayer::Answer;
using questplayer::button;
using questplayer::click;
using questplayer::waitForWindow;

class StudentJourneyTest : public ScreenTest {};

TEST_F(StudentJourneyTest, StartSignInPlayAQuestFindTheResultInTheRecordAndSignOff)
{
    damage::fillProgramFolder(dir);
    const QString record = QStringLiteral("students/Room 5/") + MakeRecordKey(QStringLiteral("Tiger7")) + RecordExtension;
    dir.write(record, "*****\r\nAnn\r\nLee\r\n*Nouns\r\nPlurals\r\n85%\r\n");
    QFile::remove(dir.path(damage::RecordFile));

    // Start-up: the backdrop runs the display test, the splash hands over to the main menu.
    (new SplashBack(context))->show();
    QWidget* splash = waitForWindow(QStringLiteral("TWSplash"));
    ASSERT_NE(splash, nullptr);
    QTest::mouseClick(splash, Qt::LeftButton);
    QWidget* title = waitForWindow(QStringLiteral("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(platform.messages.empty());

    // Sign-in: the class, then the password typed in another letter case.
    click(button(title, QStringLiteral("Command2")));
    QWidget* chooser = waitForWindow(QStringLiteral("ChooseClassForm"));
    ASSERT_NE(chooser, nullptr);
    auto* classes = chooser->findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_EQ(classes->count(), 1);
    classes->item(0)->setSelected(true);
    platform.nextInputs.push_back(QStringLiteral("TIGER7"));
    click(button(chooser, QStringLiteral("Command1")));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Welcome Ann! Click <OK> to continue."));
    EXPECT_EQ(title->findChild<QLabel*>(QStringLiteral("LogLabel"))->text(), QStringLiteral("Currently logged on as Ann Lee"));
    EXPECT_TRUE(dir.read(record).startsWith("12/15/2026\r\nAnn\r\nLee\r\n"));

    // Lesson Two has six chests: a word to find, a drawn code answered wrong first, a choice
    // skipped and replayed, a highlighted-word choice, punctuation, and another word to find.
    const questplayer::QuestRun run = questplayer::QuestPlayer(state, platform)
                                          .play(damage::Topic, QStringLiteral("Lesson Two"), {Answer::Right, Answer::WrongThenRight, Answer::Skip});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.chests, 6);
    EXPECT_EQ(run.directions.size(), 7) << "six chests and the skipped one again";
    EXPECT_EQ(run.directions.value(0), QStringLiteral("Find each verb in this sentence!"));
    EXPECT_EQ(state.TreasureTotal, 50000);
    EXPECT_EQ(run.results, QStringLiteral("Total Treasure Recovered:   $ 50000\nYou lost  15 chests of treasure..."));
    EXPECT_EQ(dir.read(record), QByteArray("12/15/2026\r\nAnn\r\nLee\r\n*Nouns\r\nPlurals\r\n85%\r\n"
                                          "*Adventure Verbs\r\nLesson Two\r\n25%\r\n"));

    // Back to a new main menu, still signed in; then sign off.
    click(button(waitForWindow(QStringLiteral("WinnerForm")), QStringLiteral("Command1")));
    QTRY_VERIFY(windows(QStringLiteral("QuestForm")).isEmpty());
    title = waitForWindow(QStringLiteral("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->findChild<QLabel*>(QStringLiteral("LogLabel"))->text(), QStringLiteral("Currently logged on as Ann Lee"));
    click(button(title, QStringLiteral("Command2")));
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Goodbye Ann Lee!"));
    EXPECT_TRUE(state.StudentFile.isEmpty());
    EXPECT_EQ(button(title, QStringLiteral("Command2"))->text(), QStringLiteral("Student Sign-In"));
    EXPECT_EQ(StudentsFolder(dir.folder()).ListRecords(QStringLiteral("Room 5")).size(), 1);
}

}  // namespace
