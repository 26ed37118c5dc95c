/*
 * Drives the class list window through its own controls, with clicks, keys and typed text, and
 * compares what it shows with the record files on disk. A test writes the records it needs, calls
 * open(), then finds each control by its object name. Message boxes are scripted: answers are
 * queued in platform.nextAnswers before the click that asks, and the shown messages gather in
 * platform.messages for the whole test. Adding and editing share one entry panel, so many checks
 * ask whether it is still open and whether the list can be used again. Some tests also make a
 * write fail, hold the class's lock or delete a record behind the window's back.
 */
#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "support/screen_test.h"
#include "teacher/record_fixtures.h"
#include "teacher/record_key.h"
#include "teacher/stu_list.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class StuListTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.writeSettings();
        // showStuList() is given no class name; the window lists the class that is current when it
        // opens, so this must come before open().
        state.CurrentClass = QStringLiteral("Room 5");
        QDir().mkpath(dir.path(QStringLiteral("students/Room 5")));
    }
    // A record of Room 5; returns its file name.
    QString addRecord(const QString& key, const QByteArray& bytes) const
    {
        dir.write(QStringLiteral("students/Room 5/") + key + RecordExtension, bytes);
        return key + RecordExtension;
    }
    // Lists files of whatever kind, sorted by name, so a stray file left beside the records would
    // also break the counts and lists compared below.
    QStringList recordFiles() const { return QDir(dir.path(QStringLiteral("students/Room 5"))).entryList(QDir::Files); }

    // Waits until the window is really on screen, because the visibility checks and the mouse
    // positions depend on it.
    StuList* open()
    {
        form = showStuList(context);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }
    QListWidget* list() const { return child<QListWidget>(form, QStringLiteral("List1")); }
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
    QString total() const { return child<QLabel>(form, QStringLiteral("Label1"))->text(); }
    // Text1 takes the first name, Text2 the last name and Text3 the password.
    QLineEdit* box(const char* name) const { return child<QLineEdit>(form, QString::fromLatin1(name)); }
    // Command1 starts a new student, Command3 edits and Command2 removes the selected one.
    // Command4 saves the open entry, Command6 cancels it, and Command5 leaves the window.
    QPushButton* button(const char* name) const { return child<QPushButton>(form, QString::fromLatin1(name)); }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // isVisible() is true only if the window itself is shown too, so this means something only
    // after open().
    bool panelShown() const { return child<QGroupBox>(form, QStringLiteral("Frame1"))->isVisible(); }
    void select(int row) const { list()->setCurrentRow(row); }
    void fill(const QString& first, const QString& last, const QString& password) const
    {
        box("Text1")->setText(first);
        box("Text2")->setText(last);
        box("Text3")->setText(password);
    }
    // All messages since the test began, oldest first, so a later comparison has to repeat the
    // earlier texts.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const ScriptedPlatform::Message& m : platform.messages)
            texts << m.text;
        return texts;
    }

    // Null until open(). The window is deleted after it is left, so tests that click Command5
    // watch it through a QPointer instead.
    StuList* form = nullptr;
};

TEST_F(StuListTest, ListsTheStudentsByNameWithTheirTotal)
{
    // The keys run against the names: "a-key" belongs to Young, who must be listed second.
    addRecord(QStringLiteral("b-key"), recordFixture("ann_lee_two_topics.stu"));
    addRecord(QStringLiteral("a-key"), "*****\r\nZed\r\nYoung\r\n");
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Create/ Edit Class"));
    EXPECT_EQ(rows(), QStringList({"Ann Lee", "Zed Young"})) << "by last name, not in the order of the files";
    EXPECT_EQ(total(), QStringLiteral("Total in Class: 2"));
    EXPECT_EQ(form->NumberofKids, 2);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(child<QLabel>(form, QStringLiteral("Label6"))->isVisible());
    EXPECT_TRUE(child<QLabel>(form, QStringLiteral("Label6"))
                    ->text()
                    .startsWith(QStringLiteral("Directions:  To add a student, click on the \"Add Student\"")));
    EXPECT_EQ(box("Text3")->echoMode(), QLineEdit::Password);
}

TEST_F(StuListTest, AddingShowsAPlaceholderRowAndSavingCreatesTheRecord)
{
    addRecord(QStringLiteral("a-key"), "*****\r\nZed\r\nYoung\r\n");
    open();
    click("Command1");
    EXPECT_TRUE(form->NewName);
    EXPECT_TRUE(panelShown());
    // The placeholder goes to the end and is selected. It has no name to sort by yet.
    EXPECT_EQ(rows(), QStringList({"Zed Young", "-----"}));
    EXPECT_EQ(list()->currentRow(), 1);
    // The list and the add, edit and remove buttons are locked while the panel is open, so no
    // second entry can begin over the first.
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(button("Command1")->isEnabled());
    EXPECT_FALSE(button("Command3")->isEnabled());
    EXPECT_FALSE(button("Command2")->isEnabled());

    fill(QStringLiteral("Ann"), QStringLiteral("Lee"), QString());
    click("Command4");
    EXPECT_EQ(messageTexts(), QStringList({"You must fill in all information!"}));
    EXPECT_TRUE(panelShown()) << "the panel stays open with its content";
    EXPECT_EQ(box("Text1")->text(), QStringLiteral("Ann"));

    // Only the password is added; the names are still those of the refused attempt. The save works
    // only if the refusal left them in place.
    box("Text3")->setText(QStringLiteral("Tiger7"));
    click("Command4");
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(button("Command1")->isEnabled());
    EXPECT_EQ(total(), QStringLiteral("Total in Class: 2"));
    EXPECT_TRUE(box("Text1")->text().isEmpty());
    const QStringList files = recordFiles();
    ASSERT_EQ(files.size(), 2);
    // Picks the new record out of the two, as "a-key" lacks the prefix. value(0) gives an empty
    // name if nothing matches, where an index would run past the end.
    const QString added = files.filter(HashedKeyPrefix).value(0);
    EXPECT_TRUE(KeyMatches(recordKeyOf(added), QStringLiteral("tiger7")));
    EXPECT_EQ(dir.read(QStringLiteral("students/Room 5/") + added), QByteArray("*****\r\nAnn\r\nLee\r\n"));
    EXPECT_EQ(rows().size(), 2);
    EXPECT_TRUE(rows().contains(QStringLiteral("Ann Lee")));
}

TEST_F(StuListTest, APasswordTakenInOtherLetterCaseNamesTheOtherStudent)
{
    addRecord(MakeRecordKey(QStringLiteral("Tiger7")), "*****\r\nAnn\r\nLee\r\n");
    open();
    click("Command1");
    fill(QStringLiteral("Bo"), QStringLiteral("Kim"), QStringLiteral("TIGER7"));
    click("Command4");
    // An assertion, because the next lines read the first message.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Error: Another student (Ann Lee) is already using this password"));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Syntavo"));
    EXPECT_TRUE(panelShown());
    // Still the one record of Ann: the refusal wrote nothing for Bo.
    EXPECT_EQ(recordFiles().size(), 1);
}

TEST_F(StuListTest, EnterInThePasswordBoxSavesButNotInTheNameBoxes)
{
    open();
    click("Command1");
    // The entry is complete before the first Return, so a save would succeed. That the panel stays
    // open therefore shows that Return did nothing in the name boxes, not that a save was refused.
    fill(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("pw"));
    QTest::keyClick(box("Text1"), Qt::Key_Return);
    QTest::keyClick(box("Text2"), Qt::Key_Return);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(recordFiles().isEmpty());
    QTest::keyClick(box("Text3"), Qt::Key_Return);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(recordFiles().size(), 1);
}

TEST_F(StuListTest, EditingShowsTheNamesButNotThePasswordAndKeepsTheRecordsResults)
{
    const QString ann = addRecord(QStringLiteral("annpass"), recordFixture("ann_lee_two_topics.stu"));
    open();
    // visualItemRect() gives positions within the viewport, so the mouse events are sent there and
    // not to the list widget.
    const QPoint row = list()->visualItemRect(list()->item(0)).center();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, row); // a double-click begins with a click
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, row);
    // With the flag off, a save changes the selected record instead of adding a student.
    EXPECT_FALSE(form->NewName);
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(box("Text1")->text(), QStringLiteral("Ann"));
    EXPECT_EQ(box("Text2")->text(), QStringLiteral("Lee"));
    EXPECT_TRUE(box("Text3")->text().isEmpty());
    EXPECT_EQ(rows(), QStringList({"Ann Lee"})) << "no placeholder while editing";

    // The password stays empty, which keeps the old one. The record is therefore read back below
    // under its old file name.
    fill(QStringLiteral("Anne"), QStringLiteral("Leigh"), QString());
    click("Command4");
    EXPECT_EQ(rows(), QStringList({"Anne Leigh"}));
    QByteArray expected = recordFixture("ann_lee_two_topics.stu");
    expected.replace("Ann\r\nLee\r\n", "Anne\r\nLeigh\r\n");
    EXPECT_EQ(dir.read(QStringLiteral("students/Room 5/") + ann), expected);
}

TEST_F(StuListTest, CancelRemovesThePlaceholderAfterAddAndChangesNothingAfterEdit)
{
    addRecord(QStringLiteral("a-key"), "*****\r\nZed\r\nYoung\r\n");
    open();
    click("Command1");
    box("Text1")->setText(QStringLiteral("Half typed"));
    click("Command6");
    EXPECT_EQ(rows(), QStringList({"Zed Young"}));
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(list()->isEnabled());
    // Typed text is dropped as well, so "Half typed" can't turn up in the next entry.
    EXPECT_TRUE(box("Text1")->text().isEmpty());

    // Editing needs a selected row; without one the click would only bring up a message.
    select(0);
    click("Command3");
    box("Text1")->setText(QStringLiteral("Zack"));
    // An edit adds no placeholder, so this Cancel must not take a row away: Zed Young is the only
    // one and has to stay.
    click("Command6");
    EXPECT_EQ(rows(), QStringList({"Zed Young"}));
    EXPECT_EQ(dir.read(QStringLiteral("students/Room 5/a-key.stu")), QByteArray("*****\r\nZed\r\nYoung\r\n"));
    EXPECT_EQ(total(), QStringLiteral("Total in Class: 1"));
}

TEST_F(StuListTest, EditAndRemoveWithoutASelectedRowAskForOne)
{
    addRecord(QStringLiteral("a-key"), "*****\r\nZed\r\nYoung\r\n");
    open();
    // No row is selected after opening. Both buttons stop at the same message, and Remove doesn't
    // get as far as asking for confirmation.
    click("Command3");
    click("Command2");
    EXPECT_EQ(messageTexts(), QStringList({"You must first select a student from the list to edit!",
                                           "You must first select a student from the list to edit!"}));
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(recordFiles().size(), 1);
}

TEST_F(StuListTest, RemovingAsksFirstThenDeletesTheRecordAndLowersTheTotal)
{
    addRecord(QStringLiteral("a-key"), "*****\r\nZed\r\nYoung\r\n");
    addRecord(QStringLiteral("b-key"), recordFixture("ann_lee_two_topics.stu"));
    open();
    select(0);  // Ann Lee
    // Used in turn: No for the first click on Remove, Yes for the second.
    platform.nextAnswers = {MessageAnswer::No, MessageAnswer::Yes};
    click("Command2");
    EXPECT_EQ(recordFiles().size(), 2) << "No keeps the student";
    EXPECT_EQ(rows().size(), 2);
    // The row isn't selected again, so this also shows that answering No leaves the selection
    // alone.
    click("Command2");
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text,
              QStringLiteral("Are you sure you want to delete Ann Lee? All of this student's "
                             "records will be deleted as well."));
    EXPECT_EQ(platform.messages[1].caption, QStringLiteral("Confirm Student Delete."));
    EXPECT_EQ(platform.messages[1].buttons, MessageButtons::YesNoDefaultNo) << "Enter answers No";
    // Ann was in row 0 though her file comes second by name. A delete that took the row number as
    // a position in the folder would have removed a-key.stu.
    EXPECT_EQ(recordFiles(), QStringList({"a-key.stu"}));
    EXPECT_EQ(rows(), QStringList({"Zed Young"}));
    EXPECT_EQ(total(), QStringLiteral("Total in Class: 1"));
    EXPECT_EQ(form->NumberofKids, 1);
}

// A new password renames the record, then rewrites it. When the rewrite fails, the rename is undone:
// the record keeps its name and every byte, the row still stands for it (a Remove then deletes it),
// and the student still signs in with the old password.
TEST_F(StuListTest, AFailedPasswordChangeLeavesTheRecordAndTheListAsTheyWere)
{
    const QString ann = addRecord(QStringLiteral("annpass"), recordFixture("ann_lee_two_topics.stu"));
    open();
    select(0);
    click("Command3");
    fill(QStringLiteral("Anne"), QStringLiteral("Lee"), QStringLiteral("lion3"));
    // Makes the next write break off after 20 bytes, which is after the rename to the key of
    // "lion3". The call with -1 switches this off again, so that it can't hit a later write if the
    // save never got that far.
    atomicfile::failNextWriteAfterBytesForTesting(20);
    click("Command4");
    atomicfile::failNextWriteAfterBytesForTesting(-1);

    EXPECT_EQ(messageTexts(), QStringList({RecordNotSavedText}));
    EXPECT_EQ(recordFiles(), QStringList({ann}));
    EXPECT_EQ(dir.read(QStringLiteral("students/Room 5/") + ann), recordFixture("ann_lee_two_topics.stu"));
    EXPECT_TRUE(panelShown()) << "the teacher may try again";

    click("Command6");
    // Selected again after Cancel, so that Remove acts on the row of the record whose change
    // failed. Had the row kept the new file name, annpass.stu would be left behind.
    select(0);
    platform.nextAnswers = {MessageAnswer::Yes};
    click("Command2");
    EXPECT_TRUE(recordFiles().isEmpty()) << "the row still named the record";
}

// Another computer: it holds the class's lock for longer than the roster waits, or it removed the
// student being edited. Nothing is written, the teacher is told, and a roster that no longer
// matches the folder is read anew.
TEST_F(StuListTest, ARecordBusyOrGoneOnAnotherComputerIsToldAndNothingIsWritten)
{
    const QString ann = addRecord(QStringLiteral("annpass"), recordFixture("ann_lee_two_topics.stu"));
    const QString bo = addRecord(MakeRecordKey(QStringLiteral("zebra")), "*****\r\nBo\r\nKim\r\n");
    open();
    // Shortens the wait for the lock, so the test doesn't sit through the usual one. The setting
    // outlives this window and is taken back with std::nullopt below.
    filelock::setWaitForTesting(std::chrono::milliseconds(50));
    {
        // Held by a named object until the end of the block, so the save inside runs into it and
        // the later one doesn't.
        const filelock::FileLock otherComputer(dir.path(QStringLiteral("students/Room 5/") + ClassLockFileName));
        ASSERT_TRUE(otherComputer.held());
        // Looked up by its text because the rows are sorted: Kim comes before Lee, so Ann is in
        // row 1 although she was added first.
        select(static_cast<int>(rows().indexOf(QStringLiteral("Ann Lee"))));
        click("Command3");
        fill(QStringLiteral("Anne"), QStringLiteral("Lee"), QString());
        click("Command4");
    }
    filelock::setWaitForTesting(std::nullopt);
    EXPECT_EQ(messageTexts(), QStringList({RecordsBusyText}));
    EXPECT_EQ(dir.read(QStringLiteral("students/Room 5/") + ann), recordFixture("ann_lee_two_topics.stu"));

    // The panel is still open with the entry that the lock turned away, so the next click on Save
    // repeats that same edit, now without a file to change.
    QFile::remove(dir.path(QStringLiteral("students/Room 5/") + ann));
    click("Command4");
    EXPECT_EQ(messageTexts(), QStringList({RecordsBusyText, RecordGoneText}));
    EXPECT_EQ(recordFiles(), QStringList({bo})) << "nothing made in its place";
    // Unlike a busy class, a vanished record closes the panel: there is nothing left to try again
    // on. The list is read anew and shows only Bo.
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(rows(), QStringList({"Bo Kim"}));
    EXPECT_EQ(total(), QStringLiteral("Total in Class: 1"));
}

TEST_F(StuListTest, FinishedGoesBackToTheTeacherMenu)
{
    // A QPointer turns null once its object is deleted, which a plain pointer can't show.
    // QTRY_VERIFY keeps the event loop running until then, as the window need not be gone when the
    // click returns.
    QPointer<StuList> roster = open();
    click("Command5");
    EXPECT_NE(window(QStringLiteral("ChangeOptions")), nullptr);
    QTRY_VERIFY(roster.isNull());
}

// The teacher checks what was typed, then hides it again; a new entry starts masked.
TEST_F(StuListTest, ShowPasswordUnmasksThePasswordOnlyWhileTicked)
{
    open();
    click("Command1");
    fill(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("sun"));
    auto* show = child<QCheckBox>(form, QStringLiteral("ShowPassword"));
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show->isChecked());
    EXPECT_EQ(box("Text3")->echoMode(), QLineEdit::Password);
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_EQ(box("Text3")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(box("Text3")->displayText(), QStringLiteral("sun"));
    // The box is ticked at this point. Cancel and a new Add use the same window, so the tick and
    // the readable text would carry over unless they are reset.
    click("Command6");  // Cancel
    click("Command1");
    EXPECT_FALSE(show->isChecked());
    EXPECT_EQ(box("Text3")->echoMode(), QLineEdit::Password);
}

// "Finished" with a student half typed: asked first, as for any unsaved entry.
struct FinishCase {
    std::string name;
    bool typed;             // a new student's names are typed and not saved
    // Not used when nothing is typed, since no question is asked then.
    MessageAnswer answer;   // to Save / Discard / Cancel
    bool leaves;            // back at the teacher menu
    QStringList records;    // the class afterwards, by first and last name
};

class FinishWithEntryTest : public StuListTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishWithEntryTest, AnUnsavedStudentIsNotDroppedWithoutAsking)
{
    const FinishCase& row = GetParam();
    QPointer<StuList> roster = open();
    click("Command1");
    if (row.typed) {
        fill(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("sun"));
        // Queued only when a question is expected. Without typed text the test requires that no
        // message appears at all.
        platform.nextAnswers = {row.answer};
    }
    click("Command5");
    if (row.typed) {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, UnsavedStudentText);
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::SaveDiscardCancel);
    } else {
        EXPECT_TRUE(platform.messages.empty());
    }
    if (row.leaves) {
        EXPECT_NE(window(QStringLiteral("ChangeOptions")), nullptr);
        QTRY_VERIFY(roster.isNull());
    } else {
        // Only the Cancel case comes here, so the names are the ones typed above.
        EXPECT_TRUE(panelShown());
        EXPECT_EQ(box("Text1")->text(), QStringLiteral("Ann")) << "the entry is kept";
    }
    QStringList names;
    // Read from the files, because the window is gone in the cases that leave.
    for (const QString& file : recordFiles()) {
        // "*****\r\nAnn\r\nLee\r\n" splits into four parts, with the names in parts 1 and 2. Each
        // still ends in CR, which trimmed() removes; value() gives an empty part if a line is
        // missing.
        const QList<QByteArray> lines = dir.read(QStringLiteral("students/Room 5/") + file).split('\n');
        names << QString::fromUtf8(lines.value(1).trimmed() + ' ' + lines.value(2).trimmed());
    }
    EXPECT_EQ(names, row.records);
}

// Save must both write Ann Lee and leave. Discard leaves without a record, and Cancel stays, with
// the entry kept but not yet written.
INSTANTIATE_TEST_SUITE_P(
    Roster, FinishWithEntryTest,
    ::testing::Values(FinishCase{"NothingTyped", false, MessageAnswer::Ok, true, {}},
                      FinishCase{"Cancel", true, MessageAnswer::Cancel, false, {}},
                      FinishCase{"Discard", true, MessageAnswer::Discard, true, {}},
                      FinishCase{"Save", true, MessageAnswer::Save, true, {QStringLiteral("Ann Lee")}}),
    [](const ::testing::TestParamInfo<FinishCase>& row) { return row.param.name; });

} // namespace

namespace {

// The roster names its class, and its Options stay inside what the window shows: the window is the
// screen less its title bar, not the screen (at 800 x 600 they ran 5 px past the bottom).
TEST_F(StuListTest, NamesItsClassAndKeepsItsOptionsInsideTheWindow)
{
    // Set before the window opens, so that it is laid out for this screen.
    platform.screen = twips::fromPixels(QSize(800, 600));
    open();
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("ClassLabel"))->text(), QStringLiteral("Class: Room 5"));
    // 600 pixels less 25 for the title bar.
    form->resize(800, 575);
    // Lets the layout follow the new size before positions are read.
    QApplication::processEvents();
    const QRect options = child<QGroupBox>(form, QStringLiteral("Frame2"))->geometry();
    // QRect::bottom() is the last row inside the rectangle, not the one after it. In a window 575
    // high the rows run from 0 to 574, hence the - 1.
    EXPECT_LE(options.bottom(), form->height() - 1) << options.bottom() << " in a window of " << form->height();
    EXPECT_LT(child<QLabel>(form, QStringLiteral("Label1"))->geometry().bottom(), options.top());
}

}  // namespace
