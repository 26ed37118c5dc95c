/*
 * Drives the student management screen with mouse clicks and checks both what the user sees and
 * what ends up on disk. A test prepares class folders, opens the screen, queues the answers for
 * input boxes, save dialogs and questions on platform, and clicks a button found by its index. It
 * then looks at the recorded messages, the shared state, the open windows and the files. Answers
 * must be queued before the click that needs them; the class chooser differs, as
 * answerClassChooser deals with it after the click has opened it.
 */
#include "support/param_name.h"
#include "support/screen_test.h"
#include "teacher/choose_class_form.h"
#include "teacher/class_chooser_answer.h"
#include "teacher/stu_manage_form.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class StuManageFormTest : public ScreenTest {
protected:
    void SetUp() override { dir.writeSettings(); }

    // Waits until the window is exposed, so that later clicks land on a screen that is really
    // shown. EXPECT is used because GoogleTest's ASSERT macros cannot stand in a function that
    // returns a value.
    StuManageForm* open()
    {
        StuManageForm* form = showStuManageForm(context);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }
    static QPushButton* button(QWidget* form, int index)
    {
        return child<QPushButton>(form, QStringLiteral("Command1_%1").arg(index));
    }
    static void click(QWidget* form, int index) { QTest::mouseClick(button(form, index), Qt::LeftButton); }
    // A class is just a folder under students, and mkpath creates the parent as well when it is
    // missing.
    void addClass(const char* name) const
    {
        QDir().mkpath(dir.path(QStringLiteral("students/") + QLatin1String(name)));
    }
};

TEST_F(StuManageFormTest, SixButtonsInTheirFramesTheExitCentredAtTheBottom)
{
    StuManageForm* form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Student Management Options"));
    const QStringList captions = {"Create A Class", "Edit A Class",      "Delete A Class",
                                  "Class Report",   "Individual Report", "Exit Student Management"};
    // The sixth entry is the form itself: the exit button belongs to neither frame.
    const QStringList frames = {"Frame1", "Frame1", "Frame1", "Frame2", "Frame2", "StuManageForm"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(button(form, i), nullptr) << i;
        EXPECT_EQ(button(form, i)->text(), captions[i]);
        EXPECT_EQ(button(form, i)->parentWidget()->objectName(), frames[i]) << captions[i].toStdString();
        // At 15 twips to the pixel, 4875 / 15 = 325 and 585 / 15 = 39.
        EXPECT_EQ(button(form, i)->size(), QSize(325, 39)); // 4875 x 585 twips
    }
    auto* frame1 = child<QGroupBox>(form, QStringLiteral("Frame1"));
    auto* frame2 = child<QGroupBox>(form, QStringLiteral("Frame2"));
    EXPECT_EQ(frame1->title(), QStringLiteral("Management Options"));
    EXPECT_EQ(frame2->title(), QStringLiteral("Report Options"));
    // The tolerance of one pixel covers the halving of an odd remainder.
    EXPECT_NEAR(frame1->x(), (1024 - frame1->width()) / 2, 1);
    EXPECT_EQ(frame2->x(), frame1->x());
    // Centred, and at 2.2 button heights above the bottom: 10233 twips on a 768-pixel screen.
    EXPECT_EQ(button(form, 5)->geometry(), QRect(350, 682, 325, 39));
    EXPECT_EQ(form->reportFrame(), frame2);
}

struct NewClassCase {
    std::string name;
    // A null QString is still an answer, namely OK with nothing typed, so it is a different case
    // from nullopt.
    std::optional<QString> typed; // nothing: Cancel
    QString message;              // nothing said when empty
};

class CreateClassRefusedTest : public StuManageFormTest, public ::testing::WithParamInterface<NewClassCase> {};

TEST_P(CreateClassRefusedTest, KeepsTheScreenAndMakesNoFolder)
{
    // Gives the duplicate case a name to collide with, and lets the folder check below show that
    // the existing class survives.
    addClass("Room 5");
    StuManageForm* form = open();
    platform.nextInputs.push_back(GetParam().typed);
    click(form, 0);
    EXPECT_EQ(platform.inputPrompts, QStringList({"Type in the name of your new class:"}));
    if (GetParam().message.isEmpty()) {
        EXPECT_TRUE(platform.messages.empty());
    } else {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, GetParam().message);
        EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Syntavo"));
    }
    // Comparing the whole listing catches an added folder as well as a lost one.
    EXPECT_EQ(QDir(dir.path(QStringLiteral("students"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"Room 5"}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(window(QStringLiteral("StuList")), nullptr);
    EXPECT_TRUE(state.CurrentClass.isEmpty());
}

// Cancel and an empty answer end silently, while a taken or impossible name gets a message. "ROOM
// 5" has to be refused against "Room 5" even where the file system tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreateClassRefusedTest,
    ::testing::Values(NewClassCase{"Cancel", std::nullopt, {}}, NewClassCase{"EmptyAnswer", QString(), {}},
                      NewClassCase{"ExistsInOtherLetterCase", "ROOM 5", "Error: Class name already exists!"},
                      NewClassCase{"NotAFolderName", "Room 5/6",
                                   "A class name cannot contain any of these characters: \\ / : * ? \" < > |"}),
    ParamName());

TEST_F(StuManageFormTest, ANewClassOpensItsEmptyRoster)
{
    StuManageForm* form = open();
    // The screen is destroyed once the roster has replaced it. QPointer turns null at that moment,
    // whereas the raw pointer would dangle.
    QPointer<StuManageForm> watched(form);
    platform.nextInputs.push_back(QStringLiteral("Room 6"));
    click(form, 0);
    EXPECT_TRUE(QFileInfo(dir.path(QStringLiteral("students/Room 6"))).isDir());
    EXPECT_EQ(state.CurrentClass, QStringLiteral("Room 6"));
    QWidget* roster = window(QStringLiteral("StuList"));
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(child<QLabel>(roster, QStringLiteral("Label1"))->text(), QStringLiteral("Total in Class: 0"));
    EXPECT_EQ(child<QListWidget>(roster, QStringLiteral("List1"))->count(), 0);
    // QTRY_VERIFY keeps the event loop running while it waits, so a deletion that is still pending
    // can take place.
    QTRY_VERIFY(watched.isNull());
}

TEST_F(StuManageFormTest, EachChooserButtonOpensTheChooserInItsMode)
{
    addClass("Room 5");
    StuManageForm* form = open();
    // The mode values double as button indexes, so renumbering either the modes or the buttons
    // breaks this loop.
    for (int mode = EditClassMode; mode <= IndividualReportMode; ++mode) {
        click(form, mode);
        QWidget* chooser = window(QStringLiteral("ChooseClassForm"));
        ASSERT_NE(chooser, nullptr) << mode;
        EXPECT_EQ(state.ClassChooserMode, mode);
        EXPECT_EQ(chooser->parentWidget(), form) << "the chooser stands over the screen";
        chooser->close();
        // The old chooser has to be gone before the next click, or the lookup by name could find
        // it instead of the new one.
        QTRY_VERIFY(windows(QStringLiteral("ChooseClassForm")).isEmpty());
    }
    EXPECT_TRUE(form->isVisible());
}

TEST_F(StuManageFormTest, ExitGoesBackToTheTeacherMenu)
{
    QPointer<StuManageForm> form = open();
    click(form, 5);
    EXPECT_NE(window(QStringLiteral("ChangeOptions")), nullptr);
    QTRY_VERIFY(form.isNull());
}

struct ExportCase {
    std::string name;
    std::optional<QString> className;  // chosen in the class chooser; nothing cancels
    std::optional<QString> fileName;    // the save dialog's answer in the folder; nothing cancels
    const char* written;                // the file expected, relative to the folder; null when none
    const char* firstRowStart;          // how the first row after the heading begins
    // True expects exactly one message, false expects none.
    bool complains;
};

class StuManageExportTest : public StuManageFormTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(StuManageExportTest, WritesTheChosenClassesThroughTheSaveDialog)
{
    const ExportCase& row = GetParam();
    // The lines are date, first name, last name, then a topic marked by an asterisk, its lesson
    // and the score. In the export they become Room 5,Ann,Lee,1/2/2020,Nouns,Proper,85, without
    // the asterisk and the percent sign.
    dir.write(QStringLiteral("students/Room 5/a.stu"), "1/2/2020\r\nAnn\r\nLee\r\n*Nouns\r\nProper\r\n85%\r\n");
    // A record with no results still gets a row, with its last four columns empty. Art sorts
    // before Room 5, so this is the first row when every class is exported.
    dir.write(QStringLiteral("students/Art/b.stu"), "*****\r\nBo\r\nKim\r\n");
    StuManageForm* form = open();
    QPushButton* exportButton = child<QPushButton>(form, QStringLiteral("Command1_6"));
    ASSERT_NE(exportButton, nullptr);
    EXPECT_EQ(exportButton->text(), QStringLiteral("Export Results"));
    EXPECT_EQ(exportButton->parentWidget()->objectName(), QStringLiteral("Frame2"));
    // The save dialog opens only for a class that was chosen.
    if (row.className)
        platform.nextFileNames.push_back(row.fileName ? std::optional(dir.path(*row.fileName)) : std::nullopt);
    QTest::mouseClick(exportButton, Qt::LeftButton);
    answerClassChooser(row.className);
    EXPECT_TRUE(platform.inputPrompts.isEmpty()) << "the class is chosen from the list, not typed";

    EXPECT_EQ(platform.messages.size(), row.complains ? 1u : 0u);
    if (!row.written) {
        EXPECT_TRUE(QDir(dir.path({})).entryList({QStringLiteral("*.csv")}).isEmpty());
        return;
    }
    // Splitting at the line feed leaves the carriage return on each line. The expected rows end in
    // it, which proves that no further column follows.
    const QList<QByteArray> lines = dir.read(QLatin1String(row.written)).split('\n');
    ASSERT_GE(lines.size(), 2);
    // The file starts with the UTF-8 byte order mark. The literal is split because the C of Class
    // is a hex digit and would otherwise be read as part of the last escape.
    EXPECT_TRUE(lines[0].startsWith("\xEF\xBB\xBF" "Class,")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(row.firstRowStart)) << lines[1].toStdString();
}

// "out" gains the extension, while "all.CSV" counts as having one already and keeps its spelling.
INSTANTIATE_TEST_SUITE_P(
    Exports, StuManageExportTest,
    ::testing::Values(
        ExportCase{"one_class_extension_added", QStringLiteral("Room 5"), QStringLiteral("out"), "out.csv",
                   "Room 5,Ann,Lee,1/2/2020,Nouns,Proper,85\r", false},
        ExportCase{"every_class", AllClassesEntry, QStringLiteral("all.CSV"), "all.CSV", "Art,Bo,Kim,,,,\r", false},
        ExportCase{"cancelled_class", std::nullopt, QStringLiteral("x.csv"), nullptr, nullptr, false},
        ExportCase{"cancelled_save", QStringLiteral("Art"), std::nullopt, nullptr, nullptr, false}),
    ParamName());

// A file of the chosen name exists (the extension added by the program included): the teacher is
// asked before it is replaced, and No keeps it.
TEST_F(StuManageFormTest, ExportAsksBeforeReplacingAFile)
{
    dir.write(QStringLiteral("students/Art/b.stu"), "*****\r\nBo\r\nKim\r\n");
    dir.write(QStringLiteral("out.csv"), "the teacher's own table");
    StuManageForm* form = open();
    QPushButton* exportButton = child<QPushButton>(form, QStringLiteral("Command1_6"));
    // No comes first because it leaves the file in place, so the second pass meets the same
    // question before Yes replaces it.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        platform.nextFileNames.push_back(dir.path(QStringLiteral("out")));
        platform.nextAnswers.push_back(answer);
        QTest::mouseClick(exportButton, Qt::LeftButton);
        answerClassChooser(AllClassesEntry);
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.messages.back().text,
                  QStringLiteral("\"%1\" already exists. Do you want to replace it?")
                      .arg(QDir::toNativeSeparators(dir.path(QStringLiteral("out.csv")))));
        EXPECT_EQ(platform.messages.back().buttons, MessageButtons::YesNoDefaultNo);
        EXPECT_EQ(platform.messages.back().caption, QStringLiteral("Export Results"));
        // Both sides are booleans: the old text must still be there after No and must be gone
        // after Yes.
        EXPECT_EQ(dir.read(QStringLiteral("out.csv")) == "the teacher's own table", answer == MessageAnswer::No);
    }
    EXPECT_TRUE(dir.read(QStringLiteral("out.csv")).contains("Art,Bo,Kim"));
}

// Buttons, not links: the frames' underlined captions must not pass to the buttons in them.
TEST_F(StuManageFormTest, TheButtonsAreNotUnderlinedLikeTheirFramesCaptions)
{
    StuManageForm* form = open();
    // findChildren searches all levels, so buttons inside the frames are checked too.
    for (QPushButton* button : form->findChildren<QPushButton*>())
        EXPECT_FALSE(button->font().underline()) << button->text().toStdString();
}

} // namespace
