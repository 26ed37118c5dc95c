// The review chooser from the main menu's "Grammar Review" to the review, and back by Cancel.
#include "lessons/review_options.h"
#include "shell/navigation.h"
#include "shell/title.h"
#include "support/param_name.h"
#include "support/screen_test.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class ReviewOptionsTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // The topics and settings must be on disk before a screen is opened, so tests that need
        // other data overwrite files after this.
        dir.copyFixture(QStringLiteral("review"));
        dir.writeSettings();
    }

    // The chooser as the main menu opens it.
    QWidget* openFromMainMenu()
    {
        // Opens the menu, clicks through and waits up to three seconds for the chooser. It has to
        // run before button() or list(), which search inside the window stored here.
        Title* title = showMainMenu(context);
        // An ASSERT cannot be used in a function that returns a value, so the callers assert on
        // the returned pointer instead.
        EXPECT_NE(title, nullptr);
        click(child<QPushButton>(title, QStringLiteral("Command4")));
        EXPECT_TRUE(QTest::qWaitFor([] { return window(QStringLiteral("ReviewOptions")) != nullptr; }, 3000));
        chooser = window(QStringLiteral("ReviewOptions"));
        return chooser;
    }

    static void click(QWidget* widget)
    {
        // A failed ASSERT leaves only this helper, and the test that called it goes on.
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
    }
    static void doubleClick(QListWidget* list, int row)
    {
        ASSERT_TRUE(list->isVisible()) << list->objectName().toStdString();
        // The rectangle is in the viewport's coordinates, so the events below go to the viewport
        // and not to the list itself.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        // The view takes a double click only on the item that the first click pressed.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(chooser, QString::fromLatin1(name)); }
    QListWidget* list(const char* name) const { return child<QListWidget>(chooser, QString::fromLatin1(name)); }
    static QStringList texts(const QListWidget* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    // Set by openFromMainMenu(). After the chooser closes, tests look windows up by name instead
    // of using this pointer.
    QWidget* chooser = nullptr;
};

TEST_F(ReviewOptionsTest, MainMenuOpensTheTopicStep)
{
    ASSERT_NE(openFromMainMenu(), nullptr);
    EXPECT_EQ(window(QStringLiteral("Title")), nullptr) << "the main menu closes";
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Grammar Review Options"));
    EXPECT_EQ(texts(list("TopicList")), QStringList({"Sorting", "Review Words", "No Lessons", "Blank Lesson"}));
    // The first topic is selected from the start, so Command2 works without a click on a row.
    EXPECT_EQ(list("TopicList")->currentRow(), 0);
    EXPECT_TRUE(button("Command2")->isVisible());
    EXPECT_FALSE(button("StartButton")->isVisible());
    EXPECT_FALSE(list("LessonList")->isVisible());
}

struct BeginCase {
    std::string name;
    bool byDoubleClick;
    MessageAnswer answer;
};

// Runs the whole way to the review by buttons or by double clicks, which must behave alike.
class ReviewOptionsBeginTest : public ReviewOptionsTest, public ::testing::WithParamInterface<BeginCase> {};

TEST_P(ReviewOptionsBeginTest, LastLessonTakesItsReviewDirectionsAndOpensTheReview)
{
    ASSERT_NE(openFromMainMenu(), nullptr);
    if (GetParam().byDoubleClick)
        doubleClick(list("TopicList"), 0);
    else
        click(button("Command2"));
    // The topic is stored on entering the lesson step, before any lesson is chosen.
    EXPECT_EQ(state.TopicName, QStringLiteral("Sorting"));
    EXPECT_EQ(texts(list("LessonList")), QStringList({"a", "b", "c"}));
    EXPECT_EQ(list("LessonList")->currentRow(), 0);
    EXPECT_TRUE(child<QLabel>(chooser, QStringLiteral("LessonLabel"))->isVisible());
    EXPECT_FALSE(list("TopicList")->isVisible());
    EXPECT_FALSE(child<QLabel>(chooser, QStringLiteral("Label1"))->isVisible());
    EXPECT_FALSE(button("Command2")->isVisible());
    EXPECT_TRUE(button("Command1")->isVisible());

    list("LessonList")->setCurrentRow(2);
    // The answer must be queued before the click below, because that click brings up the question.
    platform.nextAnswers = {GetParam().answer};
    if (GetParam().byDoubleClick)
        doubleClick(list("LessonList"), 2);
    else
        click(button("StartButton"));

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Review?"));
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Would you like to review Sorting before doing the exercises?"));
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(state.LessonName, QStringLiteral("c"));
    EXPECT_EQ(state.DirectionsFile, QStringLiteral("Sorting"));
    EXPECT_EQ(state.DirectionsText, QStringLiteral("line 6")) << "line 2 + 3 + 1 of Sorting.dir";
    // Closing may need the event loop, so this waits rather than checking once.
    QTRY_VERIFY(window(QStringLiteral("ReviewOptions")) == nullptr);
    QWidget* review = window(QStringLiteral("Review"));
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(child<QLabel>(review, QStringLiteral("DirectionLabel"))->text(), QStringLiteral("line 6"));
    // The review opens after either answer. Yes opens the lesson form as well.
    EXPECT_EQ(window(QStringLiteral("LessonForm")) != nullptr, GetParam().answer == MessageAnswer::Yes);
}

// Two rows are enough to cover both ways of choosing and both answers, without all four
// combinations.
INSTANTIATE_TEST_SUITE_P(Ways, ReviewOptionsBeginTest,
                         ::testing::Values(BeginCase{"ButtonsAndNo", false, MessageAnswer::No},
                                           BeginCase{"DoubleClicksAndYes", true, MessageAnswer::Yes}),
                         ParamName());

TEST_F(ReviewOptionsTest, CancelFromEitherStepLeavesTheLessonUnchosen)
{
    for (const bool lessonStep : {false, true}) {
        SCOPED_TRACE(lessonStep ? "lesson step" : "topic step");
        ASSERT_NE(openFromMainMenu(), nullptr);
        if (lessonStep)
            click(button("Command2"));
        click(button("Command1"));
        QTRY_VERIFY(window(QStringLiteral("ReviewOptions")) == nullptr);
        EXPECT_NE(window(QStringLiteral("Title")), nullptr);
        // Neither step may leave a lesson or directions behind, even though the lesson step has
        // already stored the topic.
        EXPECT_EQ(state.LessonName, QString());
        EXPECT_EQ(state.DirectionsText, QString());
        // Without this the menu of the first round would still be open in the second, and the
        // check for a returned main menu could find the old one.
        for (QWidget* w : windows(QStringLiteral("Title")))
            w->close();
    }
}

TEST_F(ReviewOptionsTest, TopicWithoutLessonsIsToldAndTheTopicStepStays)
{
    ASSERT_NE(openFromMainMenu(), nullptr);
    // Row 2 is "No Lessons" in the fixture's order.
    list("TopicList")->setCurrentRow(2);
    click(button("Command2"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("There are no lessons in \"No Lessons\" yet. Please choose another topic."));
    EXPECT_TRUE(list("TopicList")->isVisible());
    EXPECT_TRUE(button("Command2")->isVisible());
    // The topic is stored only once it is known to have lessons, so a refused one leaves no trace.
    EXPECT_EQ(state.TopicName, QString());
}

TEST_F(ReviewOptionsTest, EmptyCatalogueKeepsTheMainMenuAndSaysThereIsNoTopic)
{
    // Replaces the fixture's list of topics with an empty file before the menu opens.
    dir.write(QStringLiteral("directory.dat"), "");
    Title* title = showMainMenu(context);
    ASSERT_NE(title, nullptr);
    // Clicked directly, since openFromMainMenu() would wait for a chooser that must not appear.
    click(child<QPushButton>(title, QStringLiteral("Command4")));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("There are no topics to review."));
    EXPECT_EQ(window(QStringLiteral("ReviewOptions")), nullptr);
    // The very same window, not a new main menu opened in its place.
    EXPECT_EQ(window(QStringLiteral("Title")), title);
}

TEST_F(ReviewOptionsTest, LessonWithoutSentencesEndsOnTheMainMenuWithoutTheQuestion)
{
    ASSERT_NE(openFromMainMenu(), nullptr);
    // Row 3 is "Blank Lesson". It has a lesson to start, so it passes the topic step and is
    // stopped only after StartButton.
    list("TopicList")->setCurrentRow(3);
    click(button("Command2"));
    click(button("StartButton"));
    ASSERT_EQ(platform.messages.size(), 1u);
    // An Ok message and not the Yes/No question. As it is the only message, the review was never
    // offered.
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
    QTRY_VERIFY(window(QStringLiteral("ReviewOptions")) == nullptr);
    EXPECT_NE(window(QStringLiteral("Title")), nullptr);
    EXPECT_EQ(window(QStringLiteral("Review")), nullptr);
}

} // namespace
