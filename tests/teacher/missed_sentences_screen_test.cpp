// Missed Sentences on the student management screen: the button, the class chooser, the topic asked
// from a list, and the report in the editor, as a teacher meets them.
#include "access/keyboard.h"
#include "history/missed_sentences.h"
#include "support/screen_test.h"
#include "teacher/choose_class_form.h"
#include "teacher/class_chooser_answer.h"
#include "teacher/stu_manage_form.h"
#include "worksheets/quiz_form.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

namespace missed_sentences_screen_test {

const QString Room = QStringLiteral("Room 5");
// The chooser answers and composedReport() share these two values, so the report on screen and the
// expected one concern the same class and topic.
const QString Topic = QStringLiteral("Adventure Verbs");

class MissedSentencesScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.copyFixture(QStringLiteral("quest"));
        dir.copyFixture(QStringLiteral("class_histories"));
        management = showStuManageForm(context);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(management));
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(management, QLatin1String(name)); }
    QuizForm* editor() const { return qobject_cast<QuizForm*>(window(QStringLiteral("QuizForm"))); }
    // Builds the expected text from the same folder with the report's own builder. The comparison
    // therefore tests that the screen passes on the right class, topic and date, not how the
    // report is worded. ClassHistories::Read is needed because readClassRecords leaves the
    // histories empty without it.
    QString composedReport() const
    {
        const ClassRecords records = readClassRecords(StudentsFolder(dir.folder()), Room, ClassHistories::Read);
        QTextDocument report;
        BuildMissedSentencesReport(report, Room, Topic, summariseMissedSentences(dir.folder(), Topic, records),
                                   platform.today);
        return report.toPlainText();
    }

    // Becomes null when the form is destroyed, which lets a test wait for the screen to go away
    // without touching a dangling pointer.
    QPointer<StuManageForm> management;
};

TEST_F(MissedSentencesScreenTest, TheButtonStandsBelowTheProgressChartAndTheKeyboardPressesIt)
{
    QPushButton* missed = button("Command1_8");
    QPushButton* chart = button("Command1_7");
    ASSERT_NE(missed, nullptr);
    EXPECT_EQ(missed->text(), QStringLiteral("Missed Sentences"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(missed);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Missed Sentences"));
    EXPECT_EQ(missed->parentWidget(), management->reportFrame());
    EXPECT_EQ(missed->size(), chart->size());
    EXPECT_EQ(missed->x(), chart->x());
    EXPECT_EQ(missed->y() - chart->y(), chart->y() - button("Command1_6")->y()) << "spaced like the others";
    // The button's geometry is relative to the frame, so its lower edge is mapped into the form's
    // coordinates before it is compared with the exit button.
    EXPECT_LE(management->reportFrame()->mapTo(management, missed->geometry().bottomLeft()).y(),
              button("Command1_5")->y())
        << "above the exit button";

    ASSERT_TRUE(keyboard::press(missed, Qt::Key_Return));
    QWidget* chooser = window(QStringLiteral("ChooseClassForm"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(state.ClassChooserMode, MissedSentencesMode);
    EXPECT_EQ(child<QLabel>(chooser, QStringLiteral("Label1"))->text(),
              QStringLiteral("Which class's missed sentences would you like to see?"));
    // An empty answer cancels the chooser. The topic is asked only after a class has been chosen,
    // so the list of prompts must stay empty.
    answerClassChooser(std::nullopt);
    EXPECT_TRUE(platform.listPrompts.isEmpty()) << "no topic asked for a cancelled class";
}

TEST_F(MissedSentencesScreenTest, TheReportOfTheChosenClassAndTopicOpensInTheEditor)
{
    QTest::mouseClick(button("Command1_8"), Qt::LeftButton);
    QPointer<QWidget> chooser = window(QStringLiteral("ChooseClassForm"));
    // Queued before the class is answered, because the topic prompt comes up while
    // answerClassChooser runs.
    platform.nextInputs.push_back(Topic);
    answerClassChooser(Room);
    EXPECT_EQ(platform.listPrompts, QStringList({"Choose a topic:"}));
    QuizForm* shown = editor();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->quizBox()->toPlainText(), composedReport());
    EXPECT_TRUE(shown->quizBox()->toPlainText().contains(QStringLiteral("Cy Diaz: 2 sentences")));
    EXPECT_TRUE(shown->answerBox()->toPlainText().isEmpty()) << "a report has no answer key";
    EXPECT_TRUE(platform.messages.empty());
    // Opening the report closes both the chooser and the management screen. The macro keeps the
    // event loop running until both are destroyed, as this need not have happened when the click
    // returns.
    QTRY_VERIFY(chooser.isNull() && management.isNull());
}

TEST_F(MissedSentencesScreenTest, ACancelledTopicLeavesTheChooserForAnotherChoice)
{
    QTest::mouseClick(button("Command1_8"), Qt::LeftButton);
    QPointer<QWidget> chooser = window(QStringLiteral("ChooseClassForm"));
    // An empty optional in the queue plays the part of a teacher who cancels the topic list.
    platform.nextInputs.push_back(std::nullopt);
    answerClassChooser(Room);
    EXPECT_EQ(platform.listPrompts.size(), 1);
    EXPECT_EQ(editor(), nullptr);
    // The same chooser must still be open, since the second answer below is given to it without
    // pressing the button again.
    ASSERT_FALSE(chooser.isNull());
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_TRUE(management->isVisible());

    // The second try also covers a topic without any answers: the report opens all the same and
    // says so in its last line.
    platform.nextInputs.push_back(QStringLiteral("Pronouns"));
    answerClassChooser(Room);
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->quizBox()->toPlainText().endsWith(
        QStringLiteral("Topic: Pronouns\n\nNo student of this class has answered a sentence of this topic yet.\n")));
}

}  // namespace missed_sentences_screen_test
