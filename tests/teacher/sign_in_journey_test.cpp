// From the main menu: a student signs in, plays a quest whose result is recorded, and signs off.
#include "shell/navigation.h"
#include "shell/title.h"
#include "support/screen_test.h"
#include "teacher/record_fixtures.h"
#include "teacher/record_key.h"
#include "teacher/record_quest_result.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Runs the real main menu, class chooser and record file together. The program folder, scripted
// platform and shared state come from ScreenTest, so the steps build on one another and must stay
// in this order.
class SignInJourneyTest : public ScreenTest {};

TEST_F(SignInJourneyTest, SignInRecordAQuestAndSignOff)
{
    dir.writeSettings();
    // The record's file name is a key made from "Tiger7". The student types "tiger7" below, so the
    // sign-in must match in another letter case.
    const QString relative = QStringLiteral("students/Room 5/") + MakeRecordKey(QStringLiteral("Tiger7")) + QStringLiteral(".stu");
    dir.write(relative, recordFixture("ann_lee_two_topics.stu"));
    // A second student in the class, so that the sign-in has to pick the right record and not
    // simply the only one.
    dir.write(QStringLiteral("students/Room 5/") + MakeRecordKey(QStringLiteral("zebra")) + QStringLiteral(".stu"),
              "*****\r\nBo\r\nKim\r\n");

    Title* title = showMainMenu(context);
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(title));
    auto* signInButton = child<QPushButton>(title, QStringLiteral("Command2"));
    QTest::mouseClick(signInButton, Qt::LeftButton);

    QWidget* chooser = window(QStringLiteral("ChooseClassForm"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(state.ClassChooserMode, 6);
    child<QListWidget>(chooser, QStringLiteral("List1"))->item(0)->setSelected(true);
    // Queued before the click, because the click handler asks for the password and takes its
    // answer from this list before it returns.
    platform.nextInputs.push_back(QStringLiteral("tiger7"));
    QTest::mouseClick(child<QPushButton>(chooser, QStringLiteral("Command1")), Qt::LeftButton);

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Welcome Ann! Click <OK> to continue."));
    EXPECT_EQ(state.StudentFile, dir.path(relative));
    auto* logLabel = child<QLabel>(title, QStringLiteral("LogLabel"));
    EXPECT_TRUE(logLabel->isVisible());
    EXPECT_EQ(logLabel->text(), QStringLiteral("Currently logged on as Ann Lee"));
    EXPECT_EQ(signInButton->text(), QStringLiteral("Student Sign Off"));
    EXPECT_TRUE(dir.read(relative).startsWith("12/15/2026\r\nAnn\r\nLee\r\n*Nouns\r\n"));
    // The chooser goes away through the event loop, not within the click, so its end is waited
    // for.
    QTRY_VERIFY(windows(QStringLiteral("ChooseClassForm")).isEmpty());

    // The results screen of a quest on Nouns, Plurals with 15 chests opened right.
    EXPECT_EQ(RecordQuestResult(state.StudentFile, QStringLiteral("Nouns"), QStringLiteral("Plurals"), 150000),
              RecordUpdate::Saved);
    // 150000 is recorded as 75%, and the new topic goes in at the head of the existing *Nouns
    // section. The older topics and the *Verbs section keep their lines.
    EXPECT_EQ(dir.read(relative), QByteArray("12/15/2026\r\nAnn\r\nLee\r\n"
                                             "*Nouns\r\nPlurals\r\n75%\r\nProper nouns\r\n85%\r\nCommon nouns\r\n100%\r\n"
                                             "*Verbs\r\nAction verbs\r\n60%\r\n"));

    // The same button now signs off. Signing off clears the student file in the shared state,
    // which the quest result above still needed.
    QTest::mouseClick(signInButton, Qt::LeftButton);
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Goodbye Ann Lee!"));
    EXPECT_TRUE(state.StudentFile.isEmpty());
    EXPECT_FALSE(logLabel->isVisible());
    EXPECT_EQ(signInButton->text(), QStringLiteral("Student Sign-In"));
}

}  // namespace
