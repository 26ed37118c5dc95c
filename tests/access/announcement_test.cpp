// Feedback is told to screen readers as it changes: a wrong and a right answer in the unlock
// exercise and in the review each send a name change of the label that shows them.
#include "keyboard.h"
#include "lessons/review.h"
#include "quest/quest_form.h"
#include "shell/keyboard_play.h"
#include "support/screen_test.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// One name change as it was heard: the object name of the widget it came from, and the name a
// screen reader would have read out at that moment.
struct Told {
    QString label;
    QString name;
};

// Qt takes a bare function pointer as its update handler, so the handler has no fixture to work on
// and reaches the running test's list through this pointer. Null means that nobody is collecting
// and the events are dropped.
std::vector<Told>* told = nullptr;

void recordNameChanges(QAccessibleEvent* event)
{
    // The handler receives other kinds of update too, such as the focus changes that tabbing
    // causes.
    if (!told || event->type() != QAccessible::NameChanged || !event->object())
        return;
    QAccessibleInterface* node = event->accessibleInterface();
    // The name is read while the event is being handled, because the label may show another text
    // by the time the test looks.
    told->push_back({event->object()->objectName(), node ? node->text(QAccessible::Name) : QString()});
}

class AnnouncementTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.copyFixture(QStringLiteral("quest"));
        RandomSource::program().reseed();
        state.TopicName = QStringLiteral("Adventure Verbs");
        state.ThemeName = QStringLiteral("Desert");
        state.DirectionsText = QStringLiteral("Find each % in this sentence!");
        told = &events;
        QAccessible::installUpdateHandler(recordNameChanges);
        // Qt passes events on only while a client listens, as a screen reader does.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    void TearDown() override
    {
        // Undone in reverse order and before the base class cleans up, so that nothing told during
        // the clean-up is recorded. The list is a member of the fixture, so the pointer must not
        // outlive it.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        told = nullptr;
        ScreenTest::TearDown();
    }

    // Answers with the button's choice and returns what was told since.
    std::vector<Told> answer(QWidget* screen, int choice)
    {
        events.clear();
        EXPECT_TRUE(
            keyboard::press(child<QPushButton>(screen, QStringLiteral("AnswerButton_%1").arg(choice)), Qt::Key_Space));
        return events;
    }
    static bool tells(const std::vector<Told>& events, const char* label, const QString& name)
    {
        return std::any_of(events.begin(), events.end(),
                           [&](const Told& t) { return t.label == QLatin1String(label) && t.name == name; });
    }
    static int wrongChoice(const ProgramState& state) { return state.CorrectChoice == 1 ? 1 : 0; }
    // The map of Lesson Two with its third chest (three choices) opened: the unlock exercise.
    QWidget* openChestOfThreeChoices()
    {
        state.LessonName = QStringLiteral("Lesson Two");
        auto* map = new QuestForm(context);
        map->show();
        map->clickChest(2);
        QWidget* unlock = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (unlock = window(QStringLiteral("UnlockForm"))) != nullptr; }, 5000));
        return unlock;
    }

    std::vector<Told> events;
};

TEST_F(AnnouncementTest, TheUnlockExerciseTellsAWrongAndARightAnswer)
{
    QWidget* unlock = openChestOfThreeChoices();
    ASSERT_NE(unlock, nullptr);

    const std::vector<Told> wrong = answer(unlock, wrongChoice(state));
    EXPECT_TRUE(tells(wrong, "WrongLabel", QStringLiteral("Wrong choice! Click \"Reset\" to try again!")));
    EXPECT_TRUE(keyboard::press(child<QPushButton>(unlock, QStringLiteral("Command2")), Qt::Key_Return)); // Reset
    const std::vector<Told> right = answer(unlock, state.CorrectChoice - 1);
    EXPECT_TRUE(tells(right, "DirectionsLabel", QStringLiteral("The chest was empty...")));
    EXPECT_FALSE(tells(right, "WrongLabel", QStringLiteral("Wrong choice! Click \"Reset\" to try again!")));
}

TEST_F(AnnouncementTest, TheReviewTellsTheAnswerBoxEveryTimeEvenWhenItSaysTheSame)
{
    state.LessonName = QStringLiteral("Lesson Two");
    Review* review = createReview(context, nullptr);
    ASSERT_NE(review, nullptr);
    review->show();
    // The review may begin with sentences that have no answer buttons, so Command3 moves on until
    // one does. The sentence number bounds the loop.
    while (!child<QPushButton>(review, QStringLiteral("AnswerButton_0"))->isVisible() && state.SentenceNumber < 6)
        QTest::keyClick(child<QPushButton>(review, QStringLiteral("Command3")), Qt::Key_Return);
    ASSERT_TRUE(child<QPushButton>(review, QStringLiteral("AnswerButton_0"))->isVisible())
        << "no sentence with choices";

    const QString wrongText = child<QLabel>(review, QStringLiteral("AnswerBox"))->text();
    std::vector<Told> wrong = answer(review, wrongChoice(state));
    ASSERT_FALSE(wrong.empty());
    // The test does not fix the wording of the message. It takes the last name told, then checks
    // that it came from the answer box and differs from the text before.
    const QString wrongTold = wrong.back().name;
    EXPECT_TRUE(tells(wrong, "AnswerBox", wrongTold));
    EXPECT_NE(wrongTold, wrongText) << "the wrong answer's message";
    // The box already shows this text, so a notice sent only when the text differs would fail
    // here.
    EXPECT_TRUE(tells(answer(review, wrongChoice(state)), "AnswerBox", wrongTold)) << "told again";
    EXPECT_TRUE(tells(answer(review, state.CorrectChoice - 1), "AnswerBox", QStringLiteral("Correct!")));
}

// A child presses Enter twice on a chest: the second press, come before the exercise was on screen,
// must not answer it. Only a press after it has been shown a moment does.
TEST_F(AnnouncementTest, AKeyPressedBeforeTheExerciseWasOnScreenAnswersNothing)
{
    setStaleKeyWindowForTesting(StaleKeyWindowMs);
    QWidget* unlock = openChestOfThreeChoices();
    ASSERT_NE(unlock, nullptr);
    auto* wrongAnswer = child<QPushButton>(unlock, QStringLiteral("AnswerButton_%1").arg(wrongChoice(state)));
    ASSERT_NE(wrongAnswer, nullptr);
    events.clear();
    QTest::keyClick(wrongAnswer, Qt::Key_Return);  // the second Enter, at once
    QTest::keyClick(wrongAnswer, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(events.empty()) << "a stale key answered: " << events.front().label.toStdString();

    QTest::qWait(StaleKeyWindowMs + 100);
    QTest::keyClick(wrongAnswer, Qt::Key_Return);
    setStaleKeyWindowForTesting(0);
    EXPECT_TRUE(tells(events, "WrongLabel", QStringLiteral("Wrong choice! Click \"Reset\" to try again!")))
        << "a fresh press answers";
}

} // namespace
