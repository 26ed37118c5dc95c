// The class chooser opened from the student management screen: edit a class's roster, delete a
// class, report on a class or on one student.
#include "support/screen_test.h"
#include "teacher/choose_class_form.h"
#include "teacher/record_fixtures.h"
#include "teacher/stu_manage_form.h"
#include "worksheets/quiz_form.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// Every test starts with one class, Room5, holding two records: Ann Lee in b-key.stu and Bo Kim in
// a-key.stu. The helpers act on the window kept in `chooser`, so openChooser must come first in a
// test.
class ChooserTeacherModesTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.writeSettings();
        dir.write(QStringLiteral("students/Room5/b-key.stu"), recordFixture("ann_lee_two_topics.stu"));
        dir.write(QStringLiteral("students/Room5/a-key.stu"), "*****\r\nBo\r\nKim\r\n");
    }
    // The student management screen with the chooser opened by its button `index`.
    QWidget* openChooser(int index)
    {
        // The index is both the number in the button's object name and, in the tests below, the
        // chooser mode passed in, so the mode constants have to match the button numbers. The
        // chooser is looked up straight after the click, which works only because it is already
        // visible when the click returns.
        management = showStuManageForm(context);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(management));
        QTest::mouseClick(child<QPushButton>(management, QStringLiteral("Command1_%1").arg(index)), Qt::LeftButton);
        chooser = window(QStringLiteral("ChooseClassForm"));
        EXPECT_NE(chooser, nullptr);
        return chooser;
    }
    QListWidget* list() const { return child<QListWidget>(chooser, QStringLiteral("List1")); }
    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
    void choose(const QString& entry) const
    {
        // Exactly one match is required, so a missing or doubled entry is reported by name. The
        // assertion leaves only this helper; the test itself carries on with whatever was selected
        // before.
        const QList<QListWidgetItem*> found = list()->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        list()->setCurrentItem(found.first());
    }
    void ok() const { QTest::mouseClick(child<QPushButton>(chooser, QStringLiteral("Command1")), Qt::LeftButton); }
    QuizForm* editor() const { return qobject_cast<QuizForm*>(window(QStringLiteral("QuizForm"))); }

    // QPointer turns null when its widget is deleted, which lets the tests ask whether a closed
    // window is really gone; a plain pointer would be left dangling.
    QPointer<QWidget> management;
    QPointer<QWidget> chooser;
};

TEST_F(ChooserTeacherModesTest, EditOpensTheRosterOfTheChosenClassAndClosesBoth)
{
    // A second class makes the choice count: the roster must come from the entry picked, not from
    // the only one there is.
    QDir().mkpath(dir.path(QStringLiteral("students/Art")));
    openChooser(EditClassMode);
    choose(QStringLiteral("Room5"));
    ok();
    EXPECT_EQ(state.CurrentClass, QStringLiteral("Room5"));
    QWidget* roster = window(QStringLiteral("StuList"));
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(child<QListWidget>(roster, QStringLiteral("List1"))->count(), 2);
    // Waited for, because the two windows may be deleted only once the event loop runs again.
    QTRY_VERIFY(chooser.isNull() && management.isNull());
}

TEST_F(ChooserTeacherModesTest, DeletionAsksAboutTheClassInCapitalsAndStaysOpen)
{
    dir.write(QStringLiteral("students/Art/c-key.stu"), "*****\r\nCy\r\nLo\r\n");
    openChooser(DeleteClassMode);
    choose(QStringLiteral("Room5"));
    // Each press of OK takes one answer: No keeps Room5, the first Yes deletes it and the second
    // deletes Art. An answer left over would fail the test when the platform is destroyed.
    platform.nextAnswers = {MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::Yes};  // Room5 twice, then Art
    ok();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Are you sure you want to delete the class ROOM5? Records for all "
                             "students in this class will be deleted!"));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Confirm Class Delete."));
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNoDefaultNo) << "Enter answers No";
    EXPECT_TRUE(dir.exists(QStringLiteral("students/Room5/b-key.stu"))) << "No deletes nothing";

    // Nothing is chosen again here, so this also shows that answering No leaves Room5 selected.
    ok();
    EXPECT_FALSE(dir.exists(QStringLiteral("students/Room5")));
    EXPECT_TRUE(dir.exists(QStringLiteral("students/Art/c-key.stu")));
    EXPECT_EQ(entries(), QStringList({"Art"}));
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_TRUE(management->isVisible());

    // A new choice is made because the entry that was selected has left the list.
    choose(QStringLiteral("Art"));
    ok();
    EXPECT_FALSE(dir.exists(QStringLiteral("students/Art")));
    EXPECT_TRUE(entries().isEmpty()) << "the only class is gone";
    EXPECT_TRUE(chooser->isVisible());
}

TEST_F(ChooserTeacherModesTest, AClassFolderThatCannotBeRemovedIsReported)
{
    // A folder inside the class folder is not a record: it keeps the class folder from being removed.
    QDir().mkpath(dir.path(QStringLiteral("students/Room5/photos")));
    dir.write(QStringLiteral("students/Art/c-key.stu"), "*****\r\nCy\r\nLo\r\n");
    openChooser(DeleteClassMode);
    choose(QStringLiteral("Room5"));
    // One answer is enough for two messages: the confirmation takes it, and the error that follows
    // must be a box with only OK, since a second question would be unscripted and fail the test.
    platform.nextAnswers = {MessageAnswer::Yes};
    ok();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text,
              QStringLiteral("Error: The class Room5 could not be removed completely. A file in "
                             "its folder may be in use or read-only."));
    // The class stays in the list because its folder is still there, and the other class is
    // untouched.
    EXPECT_EQ(entries(), QStringList({"Art", "Room5"}));
    EXPECT_TRUE(dir.exists(QStringLiteral("students/Art/c-key.stu")));
    EXPECT_TRUE(chooser->isVisible());
}

TEST_F(ChooserTeacherModesTest, AClassReportOpensInTheEditorAndClosesBoth)
{
    openChooser(ClassReportMode);
    choose(QStringLiteral("Room5"));
    ok();
    QuizForm* shown = editor();
    ASSERT_NE(shown, nullptr);
    // Only the beginning is compared: the heading, the date from the platform's fixed `today`, the
    // count of the two records and the first student, Bo Kim.
    EXPECT_TRUE(shown->quizBox()->toPlainText().startsWith(
        QStringLiteral("Class Summary Report for Room5\n\nReport Date: 12/15/2026\nTotal Students: 2\n\nBo Kim\n")));
    EXPECT_TRUE(shown->answerBox()->toPlainText().isEmpty());
    QTRY_VERIFY(chooser.isNull() && management.isNull());
}

TEST_F(ChooserTeacherModesTest, IndividualReportListsTheStudentsThenReportsOnTheChosenOne)
{
    openChooser(IndividualReportMode);
    choose(QStringLiteral("Room5"));
    ok();
    // The first OK opens no report. The same window switches to its second step, with a new mode,
    // a new prompt and students in place of classes, so `chooser` stays valid for the next choice.
    EXPECT_EQ(state.ClassChooserMode, ChooseStudentMode);
    EXPECT_EQ(child<QLabel>(chooser, QStringLiteral("Label1"))->text(),
              QStringLiteral("Choose a student from the list below:"));
    // Bo Kim comes before Ann Lee, so the list is not sorted by first name.
    EXPECT_EQ(entries(), QStringList({"Bo Kim", "Ann Lee"}));
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(editor(), nullptr);

    choose(QStringLiteral("Ann Lee"));
    ok();
    QuizForm* shown = editor();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->quizBox()->toPlainText().startsWith(QStringLiteral(
        "Syntavo Report for Ann Lee\n\nReport Date: 12/15/2026\n(Student last used Syntavo on 10/2/2006)\n")));
    QTRY_VERIFY(chooser.isNull() && management.isNull());
}

TEST_F(ChooserTeacherModesTest, AStudentRecordGoneSinceItWasListedIsReportedAndTheChooserStays)
{
    openChooser(IndividualReportMode);
    choose(QStringLiteral("Room5"));
    ok();
    // The file goes after the list was filled, so Ann Lee can still be chosen although her record
    // no longer exists.
    QFile::remove(dir.path(QStringLiteral("students/Room5/b-key.stu")));
    choose(QStringLiteral("Ann Lee"));
    ok();
    // The error is the only message, which also shows that picking the class and the student asks
    // nothing.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Error: This student's record could not be read, so there is no "
                             "report for it."));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(chooser->isVisible());
}

} // namespace
