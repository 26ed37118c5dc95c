/*
 * Drives the screen on which a topic and lesson are picked to create a worksheet. The fixture
 * writes a small lesson tree to the test folder; opening the chooser reads the topics from it, and
 * choosing a topic fills the lesson list. The create button asks for confirmation, then either
 * hands the generated worksheet to the editor and closes the chooser, or reports a problem and
 * stays. Topic, lesson and directions pass through the shared state, and answers to questions must
 * be queued before the click.
 */
#include "support/screen_test.h"
#include "teacher/change_options.h"
#include "worksheets/document_description.h"
#include "worksheets/quiz_form.h"
#include "worksheets/work_sheet_options.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

namespace {

using worksheettest::paragraphTexts;

// Three topics cover the cases: Nouns has two complete lessons, Verbs has none, and Commas has one
// that cannot be read in full.
class WorkSheetOptionsTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.writeSettings();
        // The topic list keeps this order, unlike the lessons, so the rows are Nouns 0, Verbs 1
        // and Commas 2.
        dir.write(QStringLiteral("directory.dat"), "Nouns\r\nVerbs\r\nCommas\r\n");
        // Listed out of order and in mixed case: the chooser lists them sorted, letter case ignored.
        dir.write(QStringLiteral("Nouns/plural nouns.que"), "The*cats*sleep@.\r\n");
        dir.write(QStringLiteral("Nouns/plural nouns.ans"), "*N A N V .\r\n");
        // The upper-case extension checks that lesson files are found whatever their letter case.
        dir.write(QStringLiteral("Nouns/Common Nouns.QUE"), "The*dog*barked@.\r\n");
        dir.write(QStringLiteral("Nouns/Common Nouns.ans"), "+2[common][proper]\r\n");
        // Lines of the first group go with the lessons by their sorted position: "Common Nouns"
        // takes the first and "plural nouns" the second.
        dir.write(QStringLiteral("Nouns/Nouns.dir"),
                  "Circle the right word.\r\nUnderline 100% of the nouns.\r\n\r\nreview 1\r\nreview 2\r\n\r\n"
                  "quest 1\r\nquest 2\r\n");
        // Gives the topic a folder with a file in it that must not be listed as a lesson.
        dir.write(QStringLiteral("Verbs/readme.txt"), "no lessons here");
        dir.write(QStringLiteral("Commas/Series.que"), "Red@,*white@,*and*blue@.\r\n");  // its .ans is missing
    }

    WorkSheetOptions* open()
    {
        WorkSheetOptions* chooser = showWorkSheetOptions(context);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chooser));
        return chooser;
    }
    static QListWidget* topics(QWidget* w) { return child<QListWidget>(w, QStringLiteral("TopicList")); }
    static QListWidget* lessons(QWidget* w) { return child<QListWidget>(w, QStringLiteral("LessonList")); }
    static QStringList texts(QListWidget* list)
    {
        QStringList found;
        for (int i = 0; i < list->count(); ++i)
            found.append(list->item(i)->text());
        return found;
    }
    static void create(QWidget* w)
    {
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("StartButton")), Qt::LeftButton);
    }
    // Looks an action up by its exact visible text and returns null if none matches.
    static QAction* toolbarAction(QWidget* w, const QString& text)
    {
        for (QAction* a : child<QToolBar>(w, QStringLiteral("Toolbar1"))->actions()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }
    // Runs the event loop for up to two seconds until the editor exists, and returns null if it
    // does not appear, which the caller asserts on.
    QuizForm* waitForEditor()
    {
        if (!QTest::qWaitFor([this] { return window(QStringLiteral("QuizForm")) != nullptr; }, 2000))
            return nullptr;
        return qobject_cast<QuizForm*>(window(QStringLiteral("QuizForm")));
    }
};

TEST_F(WorkSheetOptionsTest, OpensWithTheFirstTopicAndItsFirstLessonChosen)
{
    WorkSheetOptions* chooser = open();
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Worksheet Creator"));
    EXPECT_EQ(texts(topics(chooser)), (QStringList{"Nouns", "Verbs", "Commas"}));
    EXPECT_EQ(topics(chooser)->currentRow(), 0);
    EXPECT_EQ(texts(lessons(chooser)), (QStringList{"Common Nouns", "plural nouns"}));
    EXPECT_EQ(lessons(chooser)->currentRow(), 0);
    EXPECT_EQ(state.TopicName, QStringLiteral("Nouns"));
    // The number counts from 1, so row 0 is topic 1.
    EXPECT_EQ(state.TopicNumber, 1);
    // 1024 x 768: the lists centred, 7320 twips wide; the button 2 x its height above the bottom
    EXPECT_EQ(topics(chooser)->geometry(), QRect(268, 136, 488, 137));
    EXPECT_EQ(lessons(chooser)->geometry(), QRect(268, 318, 488, 99));
    // The top edge is 768 - 2 x 47 = 674.
    EXPECT_EQ(child<QPushButton>(chooser, QStringLiteral("StartButton"))->geometry(), QRect(328, 674, 369, 47));
    EXPECT_EQ(toolbarAction(chooser, QStringLiteral("Back to Management"))->toolTip(),
              QStringLiteral("Go Back To Teacher Management Screen"));
}

TEST_F(WorkSheetOptionsTest, ChoosingATopicRefillsTheLessonsAndEveryKeyPressDoesAgain)
{
    WorkSheetOptions* chooser = open();
    topics(chooser)->setCurrentRow(2);
    EXPECT_EQ(state.TopicNumber, 3);
    EXPECT_EQ(state.TopicName, QStringLiteral("Commas"));
    EXPECT_EQ(texts(lessons(chooser)), QStringList{"Series"});
    EXPECT_EQ(lessons(chooser)->currentRow(), 0);

    topics(chooser)->setFocus();
    QTest::keyClick(topics(chooser), Qt::Key_Up);
    EXPECT_EQ(state.TopicNumber, 2);
    // Lessons of the previous topic must not remain when the new one has none.
    EXPECT_TRUE(texts(lessons(chooser)).isEmpty());
    QTest::keyClick(topics(chooser), Qt::Key_Up);
    EXPECT_EQ(state.TopicNumber, 1);
    // Moves off the first lesson, so that a refill shows. The next key press does not change the
    // topic row, so the refill must come from the key press itself.
    lessons(chooser)->setCurrentRow(1);
    QTest::keyClick(topics(chooser), Qt::Key_Up);  // already at the top: the lessons are listed anew
    EXPECT_EQ(lessons(chooser)->currentRow(), 0);
}

TEST_F(WorkSheetOptionsTest, AnsweringNoChangesNothing)
{
    // Marker values: the code behind the button would overwrite them if it stored the lesson
    // before getting its answer.
    state.LessonName = QStringLiteral("before");
    state.DirectionsText = QStringLiteral("before");
    WorkSheetOptions* chooser = open();
    lessons(chooser)->setCurrentRow(1);
    platform.nextAnswers = {MessageAnswer::No};
    create(chooser);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Would you like to create a worksheet for \"Nouns:  plural nouns\"?"));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Create Worksheet?"));
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(state.LessonName, QStringLiteral("before"));
    EXPECT_EQ(state.DirectionsText, QStringLiteral("before"));
    // Lets a window that was opened or closed through the event loop show up before its absence is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(window(QStringLiteral("WorkSheetOptions")), chooser);
    EXPECT_EQ(window(QStringLiteral("QuizForm")), nullptr);
}

TEST_F(WorkSheetOptionsTest, YesGeneratesTheWorksheetOpensTheEditorAndClosesTheChooser)
{
    WorkSheetOptions* chooser = open();
    lessons(chooser)->setCurrentRow(1);  // the second lesson takes the second directions line
    platform.nextAnswers = {MessageAnswer::Yes};
    create(chooser);
    EXPECT_EQ(state.LessonName, QStringLiteral("plural nouns"));
    // The percent sign has to come through as ordinary text, here and in the worksheet.
    EXPECT_EQ(state.DirectionsText, QStringLiteral("Underline 100% of the nouns."));

    QuizForm* editor = waitForEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(window(QStringLiteral("WorkSheetOptions")), nullptr);
    // In "The*cats*sleep@." each "*" becomes a space. The "@" leaves a space before the full stop
    // on the worksheet but nothing in the key below.
    EXPECT_EQ(paragraphTexts(*editor->quizBox()->document()).mid(0, 8),
              (QStringList{"NOUNS", "plural nouns", "", "Name_________________________                        Date___________________",
                           "", "Directions: Underline 100% of the nouns.", "", " 1)   The cats sleep ."}));
    EXPECT_EQ(paragraphTexts(*editor->answerBox()->document()),
              (QStringList{"plural nouns", "*Answer Key*", "", "", " 1)    The cats sleep.", ""}));
    EXPECT_TRUE(state.AnswerKeyAvailable);
    // The confirmation was the only message; success is not announced.
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(WorkSheetOptionsTest, UnreadableLessonIsReportedAndTheChooserStays)
{
    WorkSheetOptions* chooser = open();
    topics(chooser)->setCurrentRow(2);
    platform.nextAnswers = {MessageAnswer::Yes};
    create(chooser);
    ASSERT_EQ(platform.messages.size(), 2u);
    // Message 0 is the question answered with Yes; the second must name the file that could not be
    // read.
    EXPECT_TRUE(platform.messages[1].text.contains(QStringLiteral("Series.ans"))) << platform.messages[1].text.toStdString();
    // Gives a delayed close or a late editor time to happen, so the checks that follow mean
    // something.
    QTest::qWait(20);
    EXPECT_EQ(window(QStringLiteral("WorkSheetOptions")), chooser);
    EXPECT_EQ(window(QStringLiteral("QuizForm")), nullptr);
}

TEST_F(WorkSheetOptionsTest, TopicWithoutLessonsAsksNothingAndStays)
{
    WorkSheetOptions* chooser = open();
    topics(chooser)->setCurrentRow(1);
    // No answer is queued, since the single message expected is a notice with an OK button instead
    // of the question.
    create(chooser);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(window(QStringLiteral("WorkSheetOptions")), chooser);
}

TEST_F(WorkSheetOptionsTest, ToolbarOpensTheGlossaryOverItAndGoesBackToManagement)
{
    WorkSheetOptions* chooser = open();
    toolbarAction(chooser, QStringLiteral("Grammar Glossary"))->trigger();
    EXPECT_NE(window(QStringLiteral("GlossaryForm")), nullptr);
    // The glossary leaves the chooser open, while going back to management replaces it.
    EXPECT_EQ(window(QStringLiteral("WorkSheetOptions")), chooser);

    toolbarAction(chooser, QStringLiteral("Back to Management"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_NE(window(QStringLiteral("ChangeOptions")), nullptr);
    EXPECT_EQ(window(QStringLiteral("WorkSheetOptions")), nullptr);

    // The first chooser has been closed by now, so Quit is tried on a newly opened one.
    toolbarAction(open(), QStringLiteral("Quit"))->trigger();
    EXPECT_EQ(platform.quitRequests, 1);
}

}  // namespace
