// The grammar review screen driven as a student would: clicks on tokens and answer buttons, the
// moves between sentences, and the way back to the main menu.
#include "lessons/review.h"
#include "history/attempt_history.h"
#include "lessons/token_label.h"
#include "support/param_name.h"
#include "support/screen_test.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// Background colours of a token label as #rrggbb text, the form in which the helpers below return
// colours.
const QString Plain = QColor(255, 255, 192).name();
const QString Clicked = QColor(255, 192, 192).name();

// Opens the real screen on a lesson from the fixture folder and finds its widgets by object name.
// Tests act through mouse clicks and read back what the labels show, along with the shared state
// and the platform's record of beeps and messages.
class ReviewTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.copyFixture(QStringLiteral("review"));
        dir.writeSettings();
        RandomSource::program().reseed();
    }

    // Topic, lesson and directions go into the state first, because createReview takes the lesson
    // to show from there. It returns null for a lesson without sentences, so callers check the
    // result before they use the widgets.
    Review* open(const char* topic = "Review Words", const char* lesson = "Twelve")
    {
        state.TopicName = QString::fromLatin1(topic);
        state.LessonName = QString::fromLatin1(lesson);
        state.DirectionsText = QStringLiteral("Find every %.");
        review = createReview(context, nullptr);
        if (review)
            review->showMaximized();
        return review;
    }

    // Moves forward to sentence n (1-based).
    void goTo(int n)
    {
        // Relies on each click raising SentenceNumber. On the last sentence Next no longer does
        // so, and the loop would not end, so n must not exceed the lesson's count; a smaller n
        // than the current one does nothing.
        while (state.SentenceNumber < n)
            click(button("Command3"));
    }

    static void click(QWidget* widget)
    {
        // A failed ASSERT leaves this helper, not the test that called it, so the test goes on to
        // its next line.
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(review, QString::fromLatin1(name)); }
    QPushButton* answer(int i) const { return child<QPushButton>(review, QStringLiteral("AnswerButton_%1").arg(i)); }
    TokenLabel* token(int i) const { return child<TokenLabel>(review, QStringLiteral("WordLabel_%1").arg(i)); }
    QString text(const char* name) const { return child<QLabel>(review, QString::fromLatin1(name))->text(); }
    QString answerText() const { return text("AnswerBox"); }
    QString answerColour() const
    {
        return child<QLabel>(review, QStringLiteral("AnswerBox"))->palette().color(QPalette::Window).name();
    }
    static QString colour(const QWidget* w) { return w->palette().color(QPalette::Window).name(); }
    // Takes in all 24 labels, hidden ones too, so a colour left on an unused label is noticed as
    // well.
    QStringList tokenColours() const
    {
        QStringList colours;
        for (int i = 0; i < 24; ++i)
            colours << colour(token(i));
        return colours;
    }
    QTimer* timer() const { return review->findChild<QTimer*>(QStringLiteral("Timer1")); }

    Review* review = nullptr;
};

TEST_F(ReviewTest, OpensOnTheFirstSentenceWithTheSentenceCount)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(review->windowTitle(), QStringLiteral("Grammar Review"));
    EXPECT_EQ(text("LeftLabel"), QStringLiteral("Sentence  1 of  12"));
    EXPECT_EQ(text("DirectionLabel"), QStringLiteral("Find every noun."));
    // The count shown before any click, one for each noun: dog, cat and bird.
    EXPECT_EQ(text("Label1"), QStringLiteral("Remaining: 3"));
    EXPECT_EQ(token(0)->text(), QStringLiteral("The "));
    EXPECT_EQ(token(13)->text(), QStringLiteral("."));
    // This sentence fills labels 0 to 13; the labels after its full stop stay hidden.
    EXPECT_FALSE(token(14)->isVisible());
    EXPECT_EQ(token(12)->x(), token(0)->x()) << "label 12 starts the second row";
    EXPECT_GT(token(12)->y(), token(0)->y());
    EXPECT_EQ(token(0)->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ReviewTest, FindSentenceCountsDownAndARepeatedRightClickOnlyBeeps)
{
    ASSERT_NE(open(), nullptr);
    click(token(2)); // dog
    EXPECT_EQ(answerText(), QStringLiteral("Correct!"));
    EXPECT_EQ(answerColour(), QColor(192, 255, 255).name());
    EXPECT_EQ(text("Label1"), QStringLiteral("Remaining: 2"));
    EXPECT_EQ(platform.beeps, 1);

    click(token(2));
    EXPECT_EQ(platform.beeps, 2) << "every right click beeps";
    EXPECT_EQ(text("Label1"), QStringLiteral("Remaining: 2"));

    click(token(7));  // cat
    click(token(12)); // bird, on the second row
    EXPECT_EQ(text("Label1"), QStringLiteral("Remaining: 0"));
    EXPECT_TRUE(child<QLabel>(review, QStringLiteral("Label1"))->isVisible());
    // The three right tokens lie on both rows, so this also shows that a later right click leaves
    // the earlier colours alone.
    for (int i : {2, 7, 12})
        EXPECT_EQ(colour(token(i)), Clicked) << "right tokens stay coloured: " << i;
}

TEST_F(ReviewTest, WrongClickClearsEveryColourAndFlashesSixTimes)
{
    ASSERT_NE(open(), nullptr);
    // This right click comes first for two reasons: it colours a label on the second row, which
    // the wrong click must clear, and it gives the box the colour from which the flash starts.
    click(token(12));
    ASSERT_EQ(colour(token(12)), Clicked);
    click(token(0)); // The: an article
    EXPECT_EQ(answerText(), QStringLiteral("Wrong. Try again."));
    EXPECT_EQ(tokenColours(), QStringList(24, Plain)) << "labels 12 to 23 included";
    // Clearing the colours does not undo the progress: bird stays found, so 2 of the 3 nouns
    // remain.
    EXPECT_EQ(text("Label1"), QStringLiteral("Remaining: 2"));
    ASSERT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 50);
    // From the "Correct!" colour the box alternates plain and yellow and ends yellow.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !timer()->isActive(); }, 3000));
    EXPECT_EQ(answerColour(), QColor(255, 255, 0).name());
    EXPECT_EQ(platform.beeps, 1) << "only the right click beeped";
}

TEST_F(ReviewTest, HoverColoursOnlyPlainLabels)
{
    ASSERT_NE(open(), nullptr);
    click(token(2));
    // Hover colours change when the events are handled, not at the call, so the checks wait for
    // them with QTRY_COMPARE.
    QTest::mouseMove(token(3), QPoint(2, 2));
    QTRY_COMPARE(colour(token(3)), QColor(192, 192, 255).name());
    QTest::mouseMove(token(2), QPoint(2, 2));
    // Waiting until label 3 is plain again makes sure the move has been handled before label 2 is
    // checked.
    QTRY_COMPARE(colour(token(3)), Plain);
    EXPECT_EQ(colour(token(2)), Clicked) << "a clicked label keeps its colour";
}

TEST_F(ReviewTest, ExploreClickShowsTheNameOfTheTokensCode)
{
    ASSERT_NE(open(), nullptr);
    goTo(2);
    EXPECT_EQ(text("LeftLabel"), QStringLiteral("Sentence  2 of  12"));
    EXPECT_FALSE(child<QLabel>(review, QStringLiteral("Label1"))->isVisible());
    click(token(0));
    EXPECT_EQ(answerText(), QStringLiteral("Noun"));
    EXPECT_EQ(colour(token(0)), Clicked);
    click(token(2));
    EXPECT_EQ(answerText(), QStringLiteral("Adverb"));
    // Unlike in a find sentence, where right tokens stay coloured together, one token at a time is
    // marked here.
    EXPECT_EQ(colour(token(0)), Plain) << "each explore click clears the colours first";
    click(token(3)); // "." has no code in the line
    // The box must be emptied, or "Adverb" from the click before would seem to name the full stop.
    EXPECT_EQ(answerText(), QString());
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_FALSE(timer()->isActive()) << "nothing is judged";
}

TEST_F(ReviewTest, WrongThenRightChoice)
{
    ASSERT_NE(open(), nullptr);
    goTo(3);
    // The arrow shows that these tokens cannot be clicked; in the find sentence the same label has
    // the pointing hand.
    EXPECT_EQ(token(0)->cursor().shape(), Qt::ArrowCursor);
    click(token(0));
    EXPECT_EQ(answerText(), QString()) << "tokens of a choice sentence do not react";
    click(answer(0));
    EXPECT_EQ(answerText(), QStringLiteral("Wrong."));
    EXPECT_TRUE(timer()->isActive());
    click(answer(1));
    // The wrong choice has not closed the question: a second pick is still judged and replaces the
    // text.
    EXPECT_EQ(answerText(), QStringLiteral("Correct!"));
    EXPECT_TRUE(answer(0)->isVisible()) << "the buttons stay";
}

TEST_F(ReviewTest, ASignedInStudentsAnswersGoIntoTheHistoryOncePerShowing)
{
    StudentsFolder students(dir.folder());
    ASSERT_EQ(students.CreateClass(QStringLiteral("Room 5")), CreateClassResult::Created);
    ASSERT_TRUE(students.CreateRecord(QStringLiteral("Room 5"), QStringLiteral("pw"), QStringLiteral("Ann"), QStringLiteral("Lee")));
    // A path in StudentFile is what makes a student signed in here. It has to name the record just
    // created, whose file is pw.stu.
    state.StudentFile = students.recordPath(QStringLiteral("Room 5"), QStringLiteral("pw.stu"));
    state.StudentFirstName = QStringLiteral("Ann");
    state.StudentLastName = QStringLiteral("Lee");
    ASSERT_NE(open(), nullptr);
    goTo(3);
    click(answer(0));
    click(answer(1));  // right after the wrong one: the first try decided it
    // Shows sentence 4 and leaves it unanswered, which adds nothing to the history.
    click(button("Command3"));
    click(button("Command4"));  // back to sentence 3: shown again, answered right at once
    click(answer(1));

    const QList<Attempt> history = ReadHistory(historyPathOf(state.StudentFile));
    // Three answers give two entries: wrong for the first showing of sentence 3, right for the
    // second. The right click after the wrong one is not stored.
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].mode, AttemptMode::Review);
    EXPECT_EQ(history[0].topic, QStringLiteral("Review Words"));
    EXPECT_EQ(history[0].lesson, QStringLiteral("Twelve"));
    EXPECT_EQ(history[0].line, 3);
    EXPECT_EQ(history[0].outcome.result, ItemOutcome::Result::Wrong);
    EXPECT_EQ(history[0].outcome.wrongPick, QStringLiteral("a noun"));
    // The time comes from the test platform's clock, so it can be compared exactly.
    EXPECT_EQ(history[0].when, wallClockTime(platform.now));
    EXPECT_EQ(history[1].outcome.result, ItemOutcome::Result::Right);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ReviewTest, NobodySignedInLeavesNoHistory)
{
    ASSERT_NE(open(), nullptr);
    goTo(3);
    // A wrong choice settles the outcome at once, so with a student signed in this click would
    // have been written.
    click(answer(0));
    EXPECT_TRUE(QDir(dir.path(QStringLiteral("students"))).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

// A sentence number, counted from one, and the captions its buttons must show from left to right.
struct ChoicePlacesCase {
    std::string name;
    int sentence;
    QStringList captions;
};

class ReviewChoicePlacesTest : public ReviewTest, public ::testing::WithParamInterface<ChoicePlacesCase> {};

TEST_P(ReviewChoicePlacesTest, ChoicesStandInOrderCentredAcrossTheWindow)
{
    ASSERT_NE(open(), nullptr);
    goTo(GetParam().sentence);
    const QStringList& captions = GetParam().captions;
    const int count = static_cast<int>(captions.size());
    // Buttons beyond the number of choices must be hidden, not just left without a caption.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(answer(i)->isVisible(), i < count) << "button " << i;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(answer(i)->text(), captions.at(i));
        if (i > 0) {
            EXPECT_GT(answer(i)->x(), answer(i - 1)->geometry().right()) << "button " << i;
        }
    }
    const int leftMargin = answer(0)->x();
    // QRect's right() is x + width - 1, hence the extra 1. In a window 1000 wide, a button at 800
    // with width 100 has right() 899 and leaves 1000 - 899 - 1 = 100.
    const int rightMargin = review->width() - answer(count - 1)->geometry().right() - 1;
    // Places are whole pixels, so the two margins may differ slightly through rounding.
    EXPECT_LE(std::abs(leftMargin - rightMargin), 2) << "centred";
}

INSTANTIATE_TEST_SUITE_P(Counts, ReviewChoicePlacesTest,
                         ::testing::Values(ChoicePlacesCase{"Two", 3, {"a noun", "a verb"}},
                                           ChoicePlacesCase{"Three", 4, {"a statement", "a question", "a command"}},
                                           ChoicePlacesCase{"Four", 5, {"noun", "verb", "adverb", "adjective"}}),
                         ParamName());

TEST_F(ReviewTest, ChoiceForAWordHighlightsItAndTheNextSentencePutsTheButtonsBack)
{
    ASSERT_NE(open(), nullptr);
    goTo(3);
    // Kept for comparison: sentence 3 has two choices and sentence 5 four, so the first button has
    // to stand somewhere else there.
    const int twoChoiceLeft = answer(0)->x();
    goTo(5);
    // The highlight is a stronger red than the colour of a clicked label, so the two cannot be
    // taken for each other.
    EXPECT_EQ(colour(token(1)), QColor(255, 128, 128).name());
    EXPECT_NE(answer(0)->x(), twoChoiceLeft);
    goTo(6);
    EXPECT_FALSE(answer(0)->isVisible());
    // The highlight belongs to sentence 5; left in place, it would mark a slot of the punctuation
    // sentence.
    EXPECT_EQ(colour(token(1)), Plain);
}

TEST_F(ReviewTest, PunctuationModeReactsOnlyToBlankSlots)
{
    ASSERT_NE(open(), nullptr);
    goTo(6);
    ASSERT_TRUE(state.PunctuationMode);
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(token(i)->y(), token(0)->y()) << "one row: " << i;
    // Words are no answer in this mode, so the click must leave both the box and the label as they
    // were.
    click(token(0)); // Wait
    EXPECT_EQ(answerText(), QString());
    EXPECT_EQ(colour(token(0)), Plain);

    click(token(1));
    EXPECT_EQ(answerText(), QStringLiteral("Correct!"));
    // The label shows the mark in place of the blank, in the size that goes with it: 14 for a
    // comma, and 8 for the quote below.
    EXPECT_EQ(token(1)->text(), QStringLiteral(","));
    EXPECT_EQ(token(1)->font().pointSizeF(), 14);

    click(token(5)); // the slot for "!"
    // A blank slot does react, but this one is not where the mark asked for belongs.
    EXPECT_EQ(answerText(), QStringLiteral("Wrong. Try again."));

    goTo(7);
    click(token(2));
    EXPECT_EQ(token(2)->text(), QStringLiteral("\""));
    EXPECT_EQ(token(2)->font().pointSizeF(), 8);
}

TEST_F(ReviewTest, BackOnTheFirstSentenceBeepsAndShowsItAgain)
{
    ASSERT_NE(open(), nullptr);
    // Finds one noun first, so that there is a count, a text and a colour for the return to reset.
    click(token(2));
    click(button("Command4"));
    // One beep for the right click and one for Back, which has nowhere to go.
    EXPECT_EQ(platform.beeps, 2);
    EXPECT_EQ(state.SentenceNumber, 1);
    EXPECT_EQ(text("LeftLabel"), QStringLiteral("Sentence  1 of  12"));
    EXPECT_EQ(text("Label1"), QStringLiteral("Remaining: 3"));
    EXPECT_EQ(answerText(), QString());
    // Showing the sentence again clears the text of the box but not its colour, so the colour of
    // the earlier Correct! remains.
    EXPECT_EQ(answerColour(), QColor(192, 255, 255).name()) << "the box keeps its colour";
    EXPECT_EQ(colour(token(2)), Plain);
}

TEST_F(ReviewTest, NextOnTheLastSentenceAsksWhetherToLeave)
{
    ASSERT_NE(open(), nullptr);
    goTo(12);
    // Leaves a text and a coloured token behind, by which the test can tell that answering No did
    // not show the sentence anew.
    click(token(1)); // jump
    // Taken after the right click, which beeps too, so the difference below is due to Next alone.
    const int beeps = platform.beeps;
    // The answer must be ready before the click, since the question is asked while the click is
    // being handled.
    platform.nextAnswers = {MessageAnswer::No};
    click(button("Command3"));
    EXPECT_EQ(platform.beeps, beeps + 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Review complete."));
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("You have completed this review topic. Would you like to return to the main screen now?"));
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(state.SentenceNumber, 12);
    EXPECT_EQ(text("LeftLabel"), QStringLiteral("Sentence  12 of  12"));
    EXPECT_EQ(answerText(), QStringLiteral("Correct!")) << "No leaves the sentence as it was";
    EXPECT_EQ(colour(token(1)), Clicked);
    EXPECT_TRUE(window(QStringLiteral("Review")));

    platform.nextAnswers = {MessageAnswer::Yes};
    click(button("Command3"));
    // The change of screens may finish after the click returns, so the test waits for the main
    // menu before it checks that the review is gone.
    QTRY_VERIFY(window(QStringLiteral("Title")) != nullptr);
    EXPECT_EQ(window(QStringLiteral("Review")), nullptr);
}

TEST_F(ReviewTest, ToolbarGoesBackToTheMainMenu)
{
    ASSERT_NE(open(), nullptr);
    auto* toolbar = child<QToolBar>(review, QStringLiteral("Toolbar1"));
    ASSERT_NE(toolbar, nullptr);
    QStringList captions;
    for (QAction* action : toolbar->actions())
        captions << action->text();
    // The order matters, as the next step triggers the first action by its position.
    EXPECT_EQ(captions, QStringList({"Back to Main Screen", "Grammar Glossary", "Quit"}));
    toolbar->actions().at(0)->trigger();
    QTRY_VERIFY(window(QStringLiteral("Title")) != nullptr);
    EXPECT_EQ(window(QStringLiteral("Review")), nullptr);
}

TEST_F(ReviewTest, LessonWithoutSentencesIsToldAndLeadsBackToTheMainMenu)
{
    // No review is made at all: the user gets one message, and the main menu opens in place of the
    // screen. A caller of createReview therefore has nothing to show or clean up when it gets
    // null.
    EXPECT_EQ(open("Blank Lesson", "Nothing"), nullptr);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("The lesson \"Nothing\" of \"Blank Lesson\" has no sentences to review."));
    EXPECT_NE(window(QStringLiteral("Title")), nullptr);
    EXPECT_EQ(window(QStringLiteral("Review")), nullptr);
}

} // namespace
