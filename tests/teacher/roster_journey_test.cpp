// A teacher's visit to student management, from the teacher menu: create a class, enrol three
// students, edit one, remove one, then the class report and one student's report in the editor, and
// back to the main menu.
#include "support/screen_test.h"
#include "teacher/change_options.h"
#include "teacher/sign_in.h"
#include "teacher/student_records.h"
#include "worksheets/quiz_form.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

class RosterJourneyTest : public ScreenTest {
protected:
    // Windows may appear only after further events have been processed, so this waits up to five
    // seconds. On a timeout it records a failure and returns null; callers that go on with the
    // pointer have to check it.
    QWidget* waitFor(const char* name) const
    {
        const QString objectName = QString::fromLatin1(name);
        EXPECT_TRUE(QTest::qWaitFor([&objectName] { return window(objectName) != nullptr; }, 5000)) << name;
        return window(objectName);
    }
    // ASSERT_NE leaves only this helper, not the test that called it. A missing button is
    // reported, and the journey goes on without the click.
    static void click(QWidget* parent, const char* name)
    {
        auto* button = child<QPushButton>(parent, QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // setText replaces what a field holds, so the same helper serves a new student and an edit
    // where the fields are already filled. It sends no key events.
    static void typeStudent(QWidget* roster, const char* first, const char* last, const char* password)
    {
        child<QLineEdit>(roster, QStringLiteral("Text1"))->setText(QString::fromLatin1(first));
        child<QLineEdit>(roster, QStringLiteral("Text2"))->setText(QString::fromLatin1(last));
        child<QLineEdit>(roster, QStringLiteral("Text3"))->setText(QString::fromLatin1(password));
    }
    static QStringList rows(QWidget* w)
    {
        auto* list = child<QListWidget>(w, QStringLiteral("List1"));
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // Insists on exactly one match. With two equal names the wrong student could be edited or
    // removed without notice.
    static void select(QWidget* w, const QString& text)
    {
        auto* list = child<QListWidget>(w, QStringLiteral("List1"));
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.first());
    }
    // From the teacher menu to the student management screen.
    QWidget* studentManagement()
    {
        QWidget* menu = showChangeOptions(context);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        click(menu, "Command6");
        return waitFor("StuManageForm");
    }
    // The report shown in the editor, then "Back to Main Screen".
    QString reportAndBack()
    {
        auto* editor = qobject_cast<QuizForm*>(waitFor("QuizForm"));
        if (!editor)
            return {};
        // The text has to be taken before the action is triggered, because going back closes the
        // editor.
        const QString text = editor->quizBox()->toPlainText();
        editor->findChild<QAction*>(QStringLiteral("BackToMainItem"))->trigger();
        EXPECT_NE(waitFor("Title"), nullptr);
        // Both windows must be gone before the next round. They are looked up by name, so a
        // leftover StuManageForm could be found in place of the new one.
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
                return windows(QStringLiteral("QuizForm")).isEmpty() &&
                       windows(QStringLiteral("StuManageForm")).isEmpty();
            },
            5000));
        return text;
    }
};

TEST_F(RosterJourneyTest, CreateEnrolEditRemoveAndReport)
{
    dir.writeSettings();
    QWidget* management = studentManagement();
    // The name must be queued before the click, since the prompt for it comes up while the click
    // is being handled.
    platform.nextInputs.push_back(QStringLiteral("Room 5"));
    click(management, "Command1_0");
    QWidget* roster = waitFor("StuList");
    ASSERT_NE(roster, nullptr);

    // Command1 starts a new entry and Command4 saves it. The passwords differ from one another, so
    // no save is refused and the message list stays empty.
    for (const auto& [first, last, password] :
         {std::tuple{"Ann", "Lee", "Tiger7"}, std::tuple{"Bo", "Kim", "zebra"}, std::tuple{"Cy", "Lo", "owl"}}) {
        click(roster, "Command1");
        typeStudent(roster, first, last, password);
        click(roster, "Command4");
    }
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(rows(roster).size(), 3);

    // Changes both the last name and the password, so the save has to rewrite the record's lines
    // and give the file a new name in one step.
    select(roster, QStringLiteral("Bo Kim"));
    click(roster, "Command3");
    typeStudent(roster, "Bo", "Kimura", "Lion3");
    click(roster, "Command4");
    select(roster, QStringLiteral("Cy Lo"));
    // The answer must be waiting before the click, as the question is asked during it. Without the
    // Yes, Cy would not be removed.
    platform.nextAnswers = {MessageAnswer::Yes};  // "Confirm Student Delete."
    click(roster, "Command2");
    QStringList names = rows(roster);
    // The list follows the file names, which come from password keys, so the order of the students
    // can't be predicted. Sorting makes the comparison independent of it.
    names.sort();
    EXPECT_EQ(names, QStringList({"Ann Lee", "Bo Kimura"}));

    // Bo signs in with the new password only.
    const StudentsFolder students(dir.folder());
    // Looks the record up as a sign-in would. LION3 finds the password typed as Lion3, so letter
    // case doesn't count, while the old zebra must no longer match. The first line is still *****,
    // because an edit is not a sign-in.
    const std::optional<StudentRecordMatch> bo =
        findStudentRecord(students, QStringLiteral("Room 5"), QStringLiteral("LION3"));
    ASSERT_TRUE(bo.has_value());
    EXPECT_EQ(bo->lines, QStringList({"*****", "Bo", "Kimura"}));
    EXPECT_FALSE(findStudentRecord(students, QStringLiteral("Room 5"), QStringLiteral("zebra")).has_value());

    click(roster, "Command5");
    ASSERT_NE(waitFor("ChangeOptions"), nullptr);
    // studentManagement opens a teacher menu of its own, so this one is closed first to keep a
    // single window of that name.
    window(QStringLiteral("ChangeOptions"))->close();

    management = studentManagement();
    click(management, "Command1_3");
    QWidget* chooser = waitFor("ChooseClassForm");
    select(chooser, QStringLiteral("Room 5"));
    click(chooser, "Command1");
    const QString classReport = reportAndBack();
    // Two students remain of the three enrolled, and the edited name appears, so the report reads
    // the records as they are now and not as they were entered.
    EXPECT_TRUE(classReport.startsWith(QStringLiteral("Class Summary Report for Room 5\n\nReport Date: 12/15/2026\n"
                                                      "Total Students: 2\n\n")))
        << classReport.toStdString();
    EXPECT_TRUE(classReport.contains(QStringLiteral("Bo Kimura\nDate last accessed: *****\n\n")));
    EXPECT_FALSE(classReport.contains(QStringLiteral("Cy Lo")));

    // The first report ended on the main screen. It is closed so that the wait for Title after the
    // second report can't be satisfied by this window.
    window(QStringLiteral("Title"))->close();
    management = studentManagement();
    click(management, "Command1_4");
    chooser = waitFor("ChooseClassForm");
    // The chooser is used twice in the same window: the first Command1 accepts the class and fills
    // the list with its students, the second accepts the student. Selecting Bo Kimura before the
    // first click would find no row.
    select(chooser, QStringLiteral("Room 5"));
    click(chooser, "Command1");
    select(chooser, QStringLiteral("Bo Kimura"));
    click(chooser, "Command1");
    EXPECT_EQ(reportAndBack(), QStringLiteral("Syntavo Report for Bo Kimura\n\nReport Date: 12/15/2026\n"
                                              "(Student last used Syntavo on *****)\n\nLesson Summary:\n\n\n"));
    // Messages are collected over the whole visit, so this also proves that the edit and both
    // reports showed no error.
    EXPECT_EQ(platform.messages.size(), 1u) << "only the question about Cy";
}

} // namespace
