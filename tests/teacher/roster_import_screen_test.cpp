// "Import..." on the roster editor: a class list chosen in the file dialog, the question that names
// every row that cannot be added and why, and the students added only on Yes.
#include "access/keyboard.h"
#include "support/screen_test.h"
#include "teacher/record_key.h"
#include "teacher/roster_import.h"
#include "teacher/stu_list.h"

#include <QAccessible>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Works the roster editor's window over a platform that shows no real dialogs. A test queues the
// chosen files in platform.nextFileNames and the replies in platform.nextAnswers, clicks Import,
// and then reads platform.fileDialogs and platform.messages to see what the teacher was shown. The
// effect is checked twice, in the list on the form and in the record files of Room 5, where Ann
// Lee with the password Tiger7 stands from the start. open() has to come first, since the other
// helpers look for their widgets inside the form.
class RosterImportScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.writeSettings();
        // showStuList is given only the context, so the class has to be set before open().
        state.CurrentClass = QStringLiteral("Room 5");
        // The file name is made from the password, and it is by this name that a password already
        // in use is found.
        dir.write(QStringLiteral("students/Room 5/") + MakeRecordKey(QStringLiteral("Tiger7")) + RecordExtension,
                  "*****\r\nAnn\r\nLee\r\n");
    }
    QStringList recordFiles() const { return QDir(dir.path(QStringLiteral("students/Room 5"))).entryList(QDir::Files); }
    StuList* open()
    {
        form = showStuList(context);
        // Clicks and key presses sent before the window is exposed could get lost.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(form, QString::fromLatin1(name)); }
    QPushButton* importButton() const { return button("ImportButton"); }
    void clickImport() const { QTest::mouseClick(importButton(), Qt::LeftButton); }
    QStringList rows() const
    {
        auto* list = child<QListWidget>(form, QStringLiteral("List1"));
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // A class list in the program folder's parent of lists, as a teacher's documents folder.
    QString classList(const QByteArray& bytes) const
    {
        // Writes the file as well as naming it; a second call replaces the first list, and the
        // messages name room5.csv each time.
        dir.write(QStringLiteral("lists/room5.csv"), bytes);
        return dir.path(QStringLiteral("lists/room5.csv"));
    }

    StuList* form = nullptr;
};

// Written as a spreadsheet writes it where the comma is the decimal mark: semicolons, Windows-1252.
const QByteArray SpreadsheetListWithProblems = "Last name;First name;Password\r\n"
                                    "Lo;Cy;moon\r\n"
                                    "Ng;Eve;TIGER7\r\n"
                                    "Wu;Fay;Moon\r\n"
                                    "M\xfcller;Zo\xeb;star\r\n";

TEST_F(RosterImportScreenTest, AddsTheRowsTheTeacherAcceptsAndLeavesTheRefused)
{
    open();
    // The queues must be filled before the click, because the dialog and the question are both
    // dealt with while the click is handled.
    platform.nextFileNames = {classList(SpreadsheetListWithProblems)};
    platform.nextAnswers = {MessageAnswer::Yes};
    clickImport();

    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    EXPECT_EQ(platform.fileDialogs[0].title, QStringLiteral("Import Class List"));
    EXPECT_EQ(platform.fileDialogs[0].filter, QStringLiteral("Class lists (*.csv *.txt)"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral(u"From \"room5.csv\", 2 students can be added: Cy Lo, Zo\u00eb M\u00fcller.\n\n"
                             u"2 lines cannot be added:\n"
                             u"Line 3 (Eve Ng): Error: Another student (Ann Lee) is already using this password\n"
                             u"Line 4 (Fay Wu): Error: Another student (Cy Lo) is already using this password\n\n"
                             u"Do you want to add the other 2 students?"));
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);

    EXPECT_EQ(rows(), QStringList({"Ann Lee", "Cy Lo", QStringLiteral(u"Zo\u00eb M\u00fcller")}));
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("Label1"))->text(), QStringLiteral("Total in Class: 3"));
    // Ann, Cy and Zoë: one file for each student.
    EXPECT_EQ(recordFiles().size(), 3);
    int cy = 0;
    // A file name is tested against the password rather than compared with a newly made one. Cy
    // chose "moon", so "MOON" must open his record, and Fay's must not exist.
    for (const QString& file : recordFiles())
        cy += KeyMatches(recordKeyOf(file), QStringLiteral("MOON")) ? 1 : 0;
    EXPECT_EQ(cy, 1) << "the password given twice in the file opens one record";
}

TEST_F(RosterImportScreenTest, NoAddsNothingAndCancelAsksNothing)
{
    open();
    const QStringList before = recordFiles();
    // The empty entry is a cancelled dialog and serves the first click; the second click gets the
    // list. One answer is enough, since only the second click leads to a question.
    platform.nextFileNames = {std::nullopt, classList(SpreadsheetListWithProblems)};
    platform.nextAnswers = {MessageAnswer::No};
    clickImport();  // the dialog cancelled
    EXPECT_TRUE(platform.messages.empty());
    clickImport();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(recordFiles(), before);
    EXPECT_EQ(rows(), QStringList({"Ann Lee"}));
}

struct UnreadableListCase {
    std::string name;
    QByteArray bytes;  // written as room5.csv; empty: no file at all
    QString message;
};

class UnreadableListTest : public RosterImportScreenTest, public ::testing::WithParamInterface<UnreadableListCase> {};

TEST_P(UnreadableListTest, IsToldClearlyAndNothingIsWritten)
{
    open();
    const QStringList before = recordFiles();
    // For the Missing case the dialog returns a path at which nothing was ever written.
    platform.nextFileNames = {GetParam().bytes.isEmpty() ? dir.path(QStringLiteral("lists/room5.csv"))
                                                         : classList(GetParam().bytes)};
    clickImport();
    ASSERT_EQ(platform.messages.size(), 1u) << "no question follows";
    EXPECT_EQ(platform.messages[0].text, GetParam().message);
    // Only an OK button: with nobody to add there is nothing to agree to.
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(recordFiles(), before);
    EXPECT_EQ(rows(), QStringList({"Ann Lee"}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableListTest,
    ::testing::Values(
        UnreadableListCase{"Missing", {}, "Error: The file \"room5.csv\" could not be read, so no students were added."},
        UnreadableListCase{"NotText", QByteArray("PK\x03\x04\0\0", 6),
                       "Error: The file \"room5.csv\" is not a class list, so no students were added. A class list has "
                       "one student a line: first name, last name and password, separated by commas or semicolons."},
        UnreadableListCase{"NobodyCanBeAdded", "Cy;Lo\r\nDee;;star\r\n",
                       "None of the students in \"room5.csv\" can be added:\n"
                       "Line 1 (Cy Lo): You must fill in all information!\n"
                       "Line 2 (Dee): You must fill in all information!"}),
    [](const ::testing::TestParamInfo<UnreadableListCase>& row) { return row.param.name; });

// The button stands with the other options, is reached with Tab and pressed with Enter like them,
// is named for screen readers by its caption, and rests while a student is being entered.
TEST_F(RosterImportScreenTest, StandsWithTheOptionsAndTakesTheKeyboardLikeThem)
{
    open();
    QPushButton* import = importButton();
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->text(), QStringLiteral("Import..."));
    EXPECT_EQ(import->parentWidget()->objectName(), QStringLiteral("Frame2"));
    // Command2 serves as the measure: same size, same height on the form, with Import between it
    // and Command5.
    EXPECT_EQ(import->size(), button("Command2")->size());
    EXPECT_EQ(import->y(), button("Command2")->y());
    EXPECT_GT(import->x(), button("Command2")->x());
    EXPECT_LT(import->x(), button("Command5")->x());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(import)->text(QAccessible::Name), QStringLiteral("Import..."));
    for (const char* name : {"Command1", "Command3", "Command2", "ImportButton", "Command5"}) {
        QPushButton* option = button(name);
        // The caption must be more than 8 pixels narrower than its button, in the font the button
        // really uses.
        EXPECT_LT(option->fontMetrics().horizontalAdvance(option->text()), option->width() - 8)
            << name << ": the caption fits its button";
    }

    ASSERT_TRUE(keyboard::press(import, Qt::Key_Return));
    EXPECT_EQ(platform.fileDialogs.size(), 1u);
    // Import was put between two existing buttons, so the Tab order has to lead on from it to
    // Command5.
    QTest::keyClick(import, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button("Command5")) << "Finished follows";

    QTest::mouseClick(button("Command1"), Qt::LeftButton);  // Add Student
    // An import during the entry of a student would change the list under the half-typed one;
    // Cancel must give the button back.
    EXPECT_FALSE(import->isEnabled());
    QTest::mouseClick(button("Command6"), Qt::LeftButton);  // Cancel
    EXPECT_TRUE(import->isEnabled());
}

}  // namespace
