// A student who cannot use a mouse: signs in, plays a whole quest and a whole review with key
// presses only (Tab to a control, then Enter, Space or an arrow key), and finds the quest's result
// in the record.
#include "keyboard.h"
#include "lessons/sentence_parse.h"
#include "lessons/token_label.h"
#include "lessons/tokens.h"
#include "quest/quest_form.h"
#include "shell/navigation.h"
#include "shell/title.h"
#include "support/screen_test.h"
#include "teacher/record_key.h"
#include "teacher/student_records.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

using keyboard::press;
using keyboard::tabTo;

class KeyboardJourneyTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.copyFixture(QStringLiteral("quest"));
        RandomSource::program().reseed();
    }

    QWidget* waitForWindow(const QString& name)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return window(name) != nullptr; }, 5000)) << name.toStdString();
        return window(name);
    }
    static QPushButton* button(QWidget* w, const char* name)
    {
        return child<QPushButton>(w, QString::fromLatin1(name));
    }
    static QListWidget* list(QWidget* w, const char* name) { return child<QListWidget>(w, QString::fromLatin1(name)); }
    static QString text(QWidget* w, const char* name) { return child<QLabel>(w, QString::fromLatin1(name))->text(); }

    // Answers the open exercise right: Enter on every right token, or Space on the right answer.
    void answerRight(QWidget* exercise, const SentenceReading& reading)
    {
        if (state.ExerciseKind == ExerciseKind::ChooseAnswer || state.ExerciseKind == ExerciseKind::ChooseForWord) {
            ASSERT_TRUE(
                press(child<QPushButton>(exercise, QStringLiteral("AnswerButton_%1").arg(state.CorrectChoice - 1)),
                      Qt::Key_Space));
            return;
        }
        const qsizetype tokens = SplitSentence(state.SentenceText).size();
        for (qsizetype i = 0; i < tokens; ++i) {
            if (IsRightToken(state, i, reading)) {
                auto* word = child<TokenLabel>(exercise, QStringLiteral("WordLabel_%1").arg(i));
                ASSERT_TRUE(keyboard::tabTo(word));
                // The focus shows: the pointer colour and a frame.
                EXPECT_TRUE(word->showsFocusFrame()) << "word " << i;
                EXPECT_EQ(word->look(), TokenLabel::Look::Pointer) << "word " << i;
                QTest::keyClick(word, Qt::Key_Return);
            }
        }
    }
};

TEST_F(KeyboardJourneyTest, SignInPlayAQuestAndAReviewWithTheKeyboardAlone)
{
    const QString record =
        QStringLiteral("students/Room 5/") + MakeRecordKey(QStringLiteral("Tiger7")) + RecordExtension;
    dir.write(record, "*****\r\nAnn\r\nLee\r\n");

    // Sign in: Space chooses the class the list's focus is on, Enter signs in with it (Enter alone
    // would ask for a class first); the password comes from its box.
    QWidget* title = showMainMenu(context);
    ASSERT_TRUE(press(button(title, "Command2"), Qt::Key_Return));
    QWidget* classes = waitForWindow(QStringLiteral("ChooseClassForm"));
    ASSERT_NE(classes, nullptr);
    platform.nextInputs.push_back(QStringLiteral("tiger7"));
    ASSERT_TRUE(press(list(classes, "List1"), Qt::Key_Space));
    QTest::keyClick(list(classes, "List1"), Qt::Key_Return);
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Welcome Ann! Click <OK> to continue."));
    EXPECT_EQ(state.StudentFile.isEmpty(), false);

    // The quest chooser: More-> turns the page, Space picks the quest, Down and Enter the lesson.
    title = waitForWindow(QStringLiteral("Title"));
    ASSERT_TRUE(press(button(title, "Command1"), Qt::Key_Return));
    QWidget* chooser = waitForWindow(QStringLiteral("QuestOptions"));
    ASSERT_TRUE(press(button(chooser, "Command3"), Qt::Key_Return));
    ASSERT_TRUE(press(button(chooser, "QuestButton_1"), Qt::Key_Space));
    EXPECT_EQ(state.TopicName, QStringLiteral("Adventure Verbs"));
    platform.nextAnswers = {MessageAnswer::No};
    ASSERT_TRUE(press(list(chooser, "LessonList"), Qt::Key_Down));
    QTest::keyClick(list(chooser, "LessonList"), Qt::Key_Return);
    EXPECT_EQ(state.LessonName, QStringLiteral("Lesson Two"));

    QWidget* preview = waitForWindow(QStringLiteral("QuestPreview"));
    ASSERT_NE(preview, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(button(preview, "Command1")->isVisible(), 5000);
    ASSERT_TRUE(press(button(preview, "Command1"), Qt::Key_Return));

    // The map: every chest, visited with Tab and opened with Enter, is answered right.
    auto* map = qobject_cast<QuestForm*>(waitForWindow(QStringLiteral("QuestForm")));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->chestTotal(), 6);
    for (int k = 0; k < map->chestTotal(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(press(child<QLabel>(map, QStringLiteral("Chest_%1").arg(k)), Qt::Key_Return));
        QWidget* unlock = waitForWindow(QStringLiteral("UnlockForm"));
        ASSERT_NE(unlock, nullptr);
        answerRight(unlock, QuestReading);
        ASSERT_EQ(text(unlock, "DirectionsLabel"), QStringLiteral("Treasure recovered!"));
        ASSERT_TRUE(press(button(unlock, "Command1"), Qt::Key_Return)); // Great!
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.ChestCountdown == map->chestTotal() - k - 1; }, 5000));
        QTest::qWait(80); // the closing zoom
    }
    QWidget* results = waitForWindow(QStringLiteral("WinnerForm"));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(state.TreasureTotal, 60000);
    EXPECT_EQ(dir.read(record), QByteArray("12/15/2026\r\nAnn\r\nLee\r\n*Adventure Verbs\r\nLesson Two\r\n30%\r\n"));
    ASSERT_TRUE(press(button(results, "Command1"), Qt::Key_Space)); // Continue
    QTRY_VERIFY(windows(QStringLiteral("QuestForm")).isEmpty());

    // The review chooser: Enter in the topic list, then in the lesson list.
    title = waitForWindow(QStringLiteral("Title"));
    ASSERT_TRUE(press(button(title, "Command4"), Qt::Key_Return));
    QWidget* reviewChooser = waitForWindow(QStringLiteral("ReviewOptions"));
    QListWidget* topics = list(reviewChooser, "TopicList");
    ASSERT_TRUE(tabTo(topics));
    while (topics->currentItem() && topics->currentItem()->text() != QStringLiteral("Adventure Verbs"))
        QTest::keyClick(topics, Qt::Key_Down);
    QTest::keyClick(topics, Qt::Key_Return);
    platform.nextAnswers = {MessageAnswer::No};
    ASSERT_TRUE(press(list(reviewChooser, "LessonList"), Qt::Key_Return));
    EXPECT_EQ(state.LessonName, QStringLiteral("Lesson One"));

    // The review: every sentence answered right, "Next->" with Enter, Yes back to the main menu.
    QWidget* review = waitForWindow(QStringLiteral("Review"));
    ASSERT_NE(review, nullptr);
    int sentences = 0;
    while (window(QStringLiteral("Review")) && sentences < 30) {
        SCOPED_TRACE(state.SentenceNumber);
        ++sentences;
        if (state.ExerciseKind != ExerciseKind::RandomCode) { // exploring has no right answer
            answerRight(review, ReviewReading);
            EXPECT_EQ(text(review, "AnswerBox"), QStringLiteral("Correct!"));
        }
        platform.nextAnswers = {MessageAnswer::Yes};
        ASSERT_TRUE(press(button(review, "Command3"), Qt::Key_Return));
    }
    EXPECT_GT(sentences, 1);
    EXPECT_EQ(platform.messages.back().caption, QStringLiteral("Review complete."));
    EXPECT_NE(waitForWindow(QStringLiteral("Title")), nullptr);
}

} // namespace
