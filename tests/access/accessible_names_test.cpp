// Every screen, walked as a screen reader walks it: each control a student or teacher can use (a
// button, box, list, edit or other control that takes the focus) says what it is.
#include "keyboard.h"
#include "lessons/review.h"
#include "lessons/review_options.h"
#include "quest/quest_form.h"
#include "quest/quest_options.h"
#include "quest/quest_preview.h"
#include "quest/winner_form.h"
#include "shell/glossary_form.h"
#include "shell/lesson_form.h"
#include "shell/navigation.h"
#include "shell/sound_options.h"
#include "shell/title.h"
#include "support/param_name.h"
#include "support/screen_test.h"
#include "teacher/change_options.h"
#include "teacher/change_password.h"
#include "teacher/choose_class_form.h"
#include "teacher/password_form.h"
#include "teacher/record_key.h"
#include "teacher/stu_list.h"
#include "teacher/stu_manage_form.h"
#include "teacher/student_records.h"
#include "worksheets/add_pic.h"
#include "worksheets/quiz_form.h"
#include "worksheets/show_in_editor.h"
#include "worksheets/work_sheet_options.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <functional>

namespace {

// The listed roles need a name whether or not they take the focus at the moment; any other role
// needs one only when it is focusable.
bool interactive(const QAccessibleInterface* node)
{
    switch (node->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
        return true;
    default:
        return node->state().focusable;
    }
}

// Rows of lists, menus and the text inside edits are named by their own contents.
bool holdsItems(const QAccessibleInterface* node)
{
    switch (node->role()) {
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::MenuBar:
    case QAccessible::ScrollBar:
        return true;
    default:
        return false;
    }
}

// Walks the accessibility tree depth first and adds one entry for each visible control without a
// name. The list is only added to, so the caller starts with an empty one.
void collectNameless(QAccessibleInterface* node, QStringList& nameless)
{
    // An invisible node ends the walk for everything below it, so hidden panels are not reported.
    if (!node || node->state().invisible)
        return;
    // Tested before holdsItems() stops the walk: a list without a name is reported even though its
    // rows are never visited. A name of nothing but spaces counts as none.
    if (interactive(node) && node->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject* object = node->object();
        // Class and object name lead a reader of the failure to the widget; a node without an
        // object can only be told by its role number.
        nameless << (object ? QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') +
                                  object->objectName()
                            : QStringLiteral("role %1").arg(node->role()));
    }
    if (holdsItems(node))
        return;
    for (int i = 0; i < node->childCount(); ++i)
        collectNameless(node->child(i), nameless);
}

// Supplies the lesson, quest, class and student record that the screens are opened with. Tests
// change the state further only where a screen needs something else.
class AccessibleNamesTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.copyFixture(QStringLiteral("quest"));
        // One student in the class that CurrentClass names below, stored under the key made from
        // "Tiger7", so Room 5 is not empty.
        dir.write(QStringLiteral("students/Room 5/") + MakeRecordKey(QStringLiteral("Tiger7")) + RecordExtension,
                  "12/15/2026\r\nAnn\r\nLee\r\n*Adventure Verbs\r\nLesson Two\r\n30%\r\n");
        state.TopicName = QStringLiteral("Adventure Verbs");
        state.LessonName = QStringLiteral("Lesson Two");
        state.QuestName = QStringLiteral("Sands of Action");
        state.ThemeName = QStringLiteral("Desert");
        // Follows TopicName, so the topic must be set first.
        state.DirectionsFile = state.TopicName;
        state.DirectionsText = QStringLiteral("Find each % in this sentence!");
        state.CurrentClass = QStringLiteral("Room 5");
    }
};

// One row of the screen table: how to open a screen and which window to look for afterwards.
struct ScreenCase {
    std::string name;
    // Opens the screen; the window to walk is the one of that objectName.
    std::function<void(AppContext&)> open;
    QString window;
};

// Adds the table parameter to the shared fixture; Google Test builds a fresh fixture for each row,
// so one screen's state changes do not reach the next.
class EveryScreenTest : public AccessibleNamesTest, public ::testing::WithParamInterface<ScreenCase> {};

// Opens one screen, waits for its window and expects the walk to find no nameless control. All the
// nameless controls of a screen appear in one failure message.
TEST_P(EveryScreenTest, NamesEveryControl)
{
    GetParam().open(context);
    QWidget* shown = nullptr;
    // The window may need the event loop before it appears, so the lookup is repeated for up to
    // five seconds. This has to be an ASSERT: walking a null window would collect nothing and the
    // test would pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = window(GetParam().window)) != nullptr; }, 5000))
        << GetParam().window.toStdString() << " never came";
    QStringList nameless;
    collectNameless(QAccessible::queryAccessibleInterface(shown), nameless);
    EXPECT_TRUE(nameless.isEmpty()) << "without a name: " << nameless.join(QStringLiteral(", ")).toStdString();
}

// Where a label stands beside a control, the screen reader says that label, not the heading of the
// frame round several controls.
TEST_F(AccessibleNamesTest, ControlsAreNamedByTheLabelBesideThem)
{
    // Both windows are opened before the loop, since the rows below look controls up in either
    // one.
    showSoundOptions(context, nullptr);
    showStuList(context);
    // The names are compared exactly, including the double spaces round ON and OFF.
    const struct {
        const char* window;
        const char* control;
        const char* name;
    } rows[] = {
        {"SoundOptions", "SoundOn", "Sound is  ON  by default. (Best for stand-alone computers)"},
        {"SoundOptions", "SoundOff", "Sound is  OFF  by default. (Best for running over networks)"},
        {"StuList", "Text1", "First Name"},
        {"StuList", "Text2", "Last Name"},
        {"StuList", "Text3", "Password"},
    };
    for (const auto& row : rows) {
        QWidget* control = child<QWidget>(window(QString::fromLatin1(row.window)), QString::fromLatin1(row.control));
        // Stops the test here, because the next statement uses the control's interface.
        ASSERT_NE(control, nullptr) << row.control;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), QString::fromLatin1(row.name))
            << row.window << ' ' << row.control;
    }
}

// Checks that number, focus order and position on screen agree, although the buttons' own indexes
// follow the lesson's order instead.
TEST_F(AccessibleNamesTest, AnswersAreNumberedAndVisitedFromLeftToRight)
{
    auto* map = new QuestForm(context);
    map->show();
    map->clickChest(3); // four choices, standing as the lesson's choice 3, 1, 2, 4
    QWidget* unlock = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (unlock = window(QStringLiteral("UnlockForm"))) != nullptr; }, 5000));
    QList<QPushButton*> answers;
    for (int i = 0; i < 4; ++i)
        answers << child<QPushButton>(unlock, QStringLiteral("AnswerButton_%1").arg(i));
    // From here on answers[n] is the button standing n-th from the left, whatever its index in the
    // object name.
    std::sort(answers.begin(), answers.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    // The leftmost button is the lesson's choice 3, which has index 2. This proves that the order
    // on screen differs from the index order; if they were equal, the loop below could not tell
    // one from the other.
    ASSERT_EQ(answers.first()->objectName(), QStringLiteral("AnswerButton_2"));

    // Starts from the leftmost answer, reached by keyboard; the loop then needs only Tab.
    ASSERT_TRUE(keyboard::tabTo(answers.first()));
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(QApplication::focusWidget(), answers[n]) << n;
        // Numbers are spoken from 1, so the button at n = 0 must be called "Answer 1: " followed
        // by its text.
        EXPECT_EQ(answers[n]->accessibleName(), QStringLiteral("Answer %1: %2").arg(n + 1).arg(answers[n]->text()));
        // Sent to whatever has the focus, so a wrong stop shows up in the next round's check.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

// Returns the map so that a case can go on from it, by clicking a chest or handing it to the
// winner form.
QuestForm* openMap(AppContext& context)
{
    auto* map = new QuestForm(context);
    map->show();
    return map;
}

// The text box of the open worksheet editor, or null when no editor is open. The editor is found
// by its object name among the top-level windows; with several open, the last one listed is used.
QTextEdit* editorBox()
{
    QWidget* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        editor = w->objectName() == QStringLiteral("QuizForm") ? w : editor;
    return editor ? editor->findChild<QTextEdit*>() : nullptr;
}

// Opens the editor on a one-line worksheet, enough for its controls to be there. The document is
// local and is gone when this returns.
void openEditor(AppContext& context)
{
    QTextDocument worksheet;
    worksheet.setPlainText(QStringLiteral("1. Birds sing sweetly."));
    ShowInEditor(context, worksheet, nullptr);
}

// Each row becomes a test of its own. To cover another screen, add a row whose function opens it
// and whose last value is its window's object name; any state the screen reads must be set inside
// that function before the screen is shown.
INSTANTIATE_TEST_SUITE_P(
    Screens, EveryScreenTest,
    ::testing::Values(
        ScreenCase{"main_menu", [](AppContext& c) { showMainMenu(c); }, QStringLiteral("Title")},
        ScreenCase{"sign_in",
                   [](AppContext& c) {
                       // The same chooser serves sign-in and class reports, so the mode is set
                       // before it opens; the class_chooser row covers the other mode.
                       c.state.ClassChooserMode = SignInMode;
                       showClassChooser(c, nullptr);
                   },
                   QStringLiteral("ChooseClassForm")},
        ScreenCase{"quest_chooser", [](AppContext& c) { showQuestOptions(c); }, QStringLiteral("QuestOptions")},
        ScreenCase{"quest_preview", [](AppContext& c) { showQuestPreview(c); }, QStringLiteral("QuestPreview")},
        ScreenCase{"quest_map", [](AppContext& c) { openMap(c); }, QStringLiteral("QuestForm")},
        ScreenCase{"unlock_exercise", [](AppContext& c) { openMap(c)->clickChest(2); }, QStringLiteral("UnlockForm")},
        ScreenCase{"winner_form", [](AppContext& c) { (new WinnerForm(c, openMap(c)))->show(); },
                   QStringLiteral("WinnerForm")},
        ScreenCase{"review_chooser", [](AppContext& c) { showReviewOptions(c); }, QStringLiteral("ReviewOptions")},
        ScreenCase{"review",
                   [](AppContext& c) {
                       // Replaces the fixture's "Lesson Two" for this row, before the review is
                       // created.
                       c.state.LessonName = QStringLiteral("Lesson One");
                       createReview(c, nullptr)->show();
                   },
                   QStringLiteral("Review")},
        ScreenCase{"glossary", [](AppContext& c) { showGlossary(c); }, QStringLiteral("GlossaryForm")},
        ScreenCase{"lesson_viewer", [](AppContext& c) { showLessonText(c, c.state.TopicName); },
                   QStringLiteral("LessonForm")},
        ScreenCase{"teacher_prompt", [](AppContext& c) { showPasswordForm(c, nullptr); },
                   QStringLiteral("PasswordForm")},
        ScreenCase{"teacher_menu", [](AppContext& c) { showChangeOptions(c); }, QStringLiteral("ChangeOptions")},
        ScreenCase{"change_password", [](AppContext& c) { showChangePassword(c, nullptr); },
                   QStringLiteral("ChangePassword")},
        ScreenCase{"sound_options", [](AppContext& c) { showSoundOptions(c, nullptr); },
                   QStringLiteral("SoundOptions")},
        ScreenCase{"student_management", [](AppContext& c) { showStuManageForm(c); }, QStringLiteral("StuManageForm")},
        ScreenCase{"roster_editor", [](AppContext& c) { showStuList(c); }, QStringLiteral("StuList")},
        ScreenCase{"class_chooser",
                   [](AppContext& c) {
                       c.state.ClassChooserMode = ClassReportMode;
                       showClassChooser(c, nullptr);
                   },
                   QStringLiteral("ChooseClassForm")},
        ScreenCase{"worksheet_chooser", [](AppContext& c) { showWorkSheetOptions(c); },
                   QStringLiteral("WorkSheetOptions")},
        ScreenCase{"worksheet_editor", openEditor, QStringLiteral("QuizForm")},
        ScreenCase{"add_pic",
                   [](AppContext& c) {
                       // The editor has to come first: editorBox() searches the open windows for
                       // it and would give null otherwise.
                       openEditor(c);
                       AddPic::open(c, editorBox(), c.folder.path(QStringLiteral("graphics")));
                   },
                   QStringLiteral("AddPic")}),
    ParamName());

} // namespace
