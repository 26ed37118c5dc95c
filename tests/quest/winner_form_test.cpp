/*
 * Opens the results window on its own, with no map behind it, and checks what it adds to the
 * student's record, what it says and when it plays its sound. The window takes everything from the
 * shared state, so the fixture sets a finished quest of 170000, which is 17 of 20 chests. The
 * tests then add a student or switch the sound on before they show it.
 */
#include "quest/winner_form.h"

#include "support/screen_test.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace {

class WinnerFormTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.writeSettings();
        state.TopicKey = QStringLiteral("Verbs");
        state.LessonKey = QStringLiteral("Lesson 1");
        state.LessonName = QStringLiteral("Lesson 1");
        state.QuestName = QStringLiteral("Sands of Action");
        state.TreasureTotal = 170000;
    }
};

TEST_F(WinnerFormTest, RecordsTheSignedInStudentsResult)
{
    dir.write(QStringLiteral("students/Room5/k.stu"), "12/14/2026\r\nAna\r\nSilva\r\n");
    state.StudentFile = dir.path(QStringLiteral("students/Room5/k.stu"));
    (new WinnerForm(context, nullptr))->show();
    // The result is appended behind the untouched header: 170000 of 200000 is 85%. The file is
    // read straight after show, so the window has to write before show returns.
    EXPECT_EQ(dir.read(QStringLiteral("students/Room5/k.stu")), QByteArray("12/14/2026\r\nAna\r\nSilva\r\n*Verbs\r\nLesson 1\r\n85%\r\n"));
}

// First no student at all, then a path whose file does not exist. Neither may create the file or
// its folder, and the results are still shown.
TEST_F(WinnerFormTest, NobodySignedInOrARecordThatIsGoneTouchesNothing)
{
    (new WinnerForm(context, nullptr))->show();
    state.StudentFile = dir.path(QStringLiteral("students/Room5/gone.stu"));
    auto* results = new WinnerForm(context, nullptr);
    results->show();
    EXPECT_FALSE(dir.exists(QStringLiteral("students")));
    EXPECT_EQ(child<QLabel>(results, QStringLiteral("Label3"))->text(), QStringLiteral("You lost  3 chests of treasure..."));
}

TEST_F(WinnerFormTest, HarpOnceWhenSoundIsOnAndNotOverALoop)
{
    state.SoundEnabled = true;
    (new WinnerForm(context, nullptr))->show();
    QTRY_COMPARE(soundBackend.starts.size(), 1u);
    EXPECT_EQ(soundBackend.starts[0].path, dir.path(QStringLiteral("sounds/harp.wav")));
    // Ending the harp and then waiting shows that it is not started again, as a loop would be.
    soundBackend.finish();
    QTest::qWait(50);
    EXPECT_EQ(soundBackend.starts.size(), 1u);

    // A loop is already running when the second window opens, so its harp must not replace it.
    soundBackend.start(QStringLiteral("arctic.wav"), true);
    (new WinnerForm(context, nullptr))->show();
    QTest::qWait(50);
    EXPECT_EQ(soundBackend.current, QStringLiteral("arctic.wav")) << "the harp is dropped while the theme loop plays";
}

}  // namespace
