// The editor's file, print, word-processor and clipart commands, driven through its menus and
// toolbar as a teacher would.
#include "support/screen_test.h"
#include "worksheet_test_support.h"
#include "worksheets/add_pic.h"
#include "worksheets/quiz_form.h"
#include "worksheets/show_in_editor.h"
#include "worksheets/worksheet_commands.h"
#include "worksheets/worksheet_files.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

using worksheettest::documentWithText;

// Drives the worksheet editor's file, print, hand-off and clipart commands by triggering its named
// actions, with scripted answers standing in for file dialogs, printers and message boxes. Each
// test starts with a fresh editor holding a one-line worksheet and a one-line answer key, whose
// marker words WORKSHEET and ANSWERKEY tell the two apart in saved files and PDFs. Answers are
// queued before the action that uses them, because the command runs inside trigger(). The checks
// then read what the platform recorded and what landed in the test's folder. The parameterized
// fixture further down builds on the same setup to try the ways out of an edited document.
class QuizFormFilesTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.writeSettings();
        // The print command has to look at this flag when it runs: one test clears it after the
        // editor is open and expects no question about the key.
        state.AnswerKeyAvailable = true;
        // Both documents are held by temporary smart pointers that end with this statement, so the
        // tests read the worksheet back through quizBox() instead of keeping these.
        editor = ShowInEditor(context, *documentWithText(QStringLiteral("WORKSHEET Find the nouns.")),
                              documentWithText(QStringLiteral("ANSWERKEY dog cat")).get());
        // A fatal failure here keeps the test body from running. The later isVisible() checks mean
        // something only once the window is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    }

    void trigger(const QString& name)
    {
        auto* action = editor->findChild<QAction*>(name);
        // ASSERT returns from this helper only, so after a misspelt action name the calling test
        // still goes on, already marked as failed.
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
    }
    bool enabled(const QString& name) const { return editor->findChild<QAction*>(name)->isEnabled(); }
    QString printed(const QString& pdf) const
    {
        const std::optional<QString> text = worksheettest::pdfText(dir.path(pdf));
        // ASSERT cannot be used in a function that returns a value, so a missing tool is recorded
        // as a failure and an empty text returned. The recorded failure matters: a check that some
        // text is absent would otherwise pass on the empty string.
        if (!text)
            ADD_FAILURE() << "pdftotext is not installed (scripts/install-deps.sh test installs poppler-utils)";
        return text.value_or(QString());
    }
    QStringList captions() const
    {
        QStringList found;
        for (const auto& message : platform.messages)
            found.append(message.caption);
        return found;
    }
    // Queues one printer answer for each expected print job, in printing order: the worksheet's
    // PDF first, then the key's.
    void printTo(std::initializer_list<QString> pdfs)
    {
        for (const QString& pdf : pdfs)
            platform.nextPrinters.push_back(ScriptedPlatform::PrinterAnswer{dir.path(pdf)});
    }
    // QDir sorts by name, so expected lists must be in that order: "Nouns(Answer Key).rtf" comes
    // before "Nouns.rtf" because "(" sorts before ".".
    QStringList savedFiles() const { return QDir(dir.path(QStringLiteral("saved"))).entryList(QDir::Files); }

    QuizForm* editor = nullptr;
};

TEST_F(QuizFormFilesTest, SaveWritesTheWorksheetAndTheAnswerKey)
{
    QDir().mkpath(dir.path(QStringLiteral("saved")));
    // One name is queued although two files are expected: the key's file name is derived from the
    // worksheet's, without a second dialog.
    platform.nextFileNames = {dir.path(QStringLiteral("saved/Nouns.rtf"))};
    trigger(QStringLiteral("SaveFileItem"));
    EXPECT_EQ(savedFiles(), QStringList({QStringLiteral("Nouns(Answer Key).rtf"), QStringLiteral("Nouns.rtf")}));
    QTextDocument key;
    ASSERT_TRUE(worksheets::readWorksheet(dir.path(QStringLiteral("saved/Nouns(Answer Key).rtf")), key).ok);
    EXPECT_EQ(key.toPlainText(), QStringLiteral("ANSWERKEY dog cat"));
    EXPECT_TRUE(platform.messages.empty());  // no message confirms the save
}

TEST_F(QuizFormFilesTest, AfterOpenFileTheAnswerKeyIsNeitherSavedNorPrinted)
{
    QDir().mkpath(dir.path(QStringLiteral("saved")));
    // Written outside "saved", so that the folder listing below shows only what the editor itself
    // saves.
    ASSERT_TRUE(worksheets::writeWorksheet(dir.path(QStringLiteral("Loaded.rtf")),
                                           *documentWithText(QStringLiteral("LOADED sheet")), nullptr)
                    .ok);
    trigger(QStringLiteral("AnswersButton"));  // the key is shown when the file is opened
    ASSERT_TRUE(editor->showingAnswerKey());
    // Taken in order: the open dialog gets Loaded.rtf and the later save gets Copy.rtf. The
    // worksheet is unedited, so no question about saving comes between.
    platform.nextFileNames = {dir.path(QStringLiteral("Loaded.rtf")), dir.path(QStringLiteral("saved/Copy.rtf"))};
    trigger(QStringLiteral("OpenFileItem"));

    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Loaded Worksheet"));
    EXPECT_FALSE(enabled(QStringLiteral("AnswersButton")));
    EXPECT_FALSE(editor->showingAnswerKey());
    EXPECT_TRUE(editor->quizBox()->isVisible());
    EXPECT_EQ(editor->quizBox()->toPlainText(), QStringLiteral("LOADED sheet"));
    EXPECT_EQ(editor->quizBox()->textCursor().position(), 1);

    trigger(QStringLiteral("SaveFileItem"));
    // Had the first worksheet's key survived the opening, "Copy(Answer Key).rtf" would be listed
    // too.
    EXPECT_EQ(savedFiles(), QStringList({QStringLiteral("Copy.rtf")}));

    printTo({QStringLiteral("sheet.pdf")});
    trigger(QStringLiteral("PrintItem"));
    // SetUp made a key available, so this single caption shows that opening a file also ends the
    // offer to print one.
    EXPECT_EQ(captions(), QStringList({QStringLiteral("Activity Printed")}));
    EXPECT_TRUE(printed(QStringLiteral("sheet.pdf")).contains(QStringLiteral("LOADED sheet")));
}

TEST_F(QuizFormFilesTest, PrintWhileTheKeyIsShownPrintsTheWorksheetThenTheKeyOnRequest)
{
    trigger(QStringLiteral("AnswersButton"));
    ASSERT_TRUE(editor->showingAnswerKey());
    printTo({QStringLiteral("sheet.pdf"), QStringLiteral("key.pdf")});
    platform.nextAnswers = {MessageAnswer::Yes};
    trigger(QStringLiteral("PrintItem"));

    // The order counts: the key is offered first, and the confirmation comes once, after both
    // jobs, not once per document.
    EXPECT_EQ(captions(), QStringList({QStringLiteral("Print Answer Key?"), QStringLiteral("Activity Printed")}));
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Also Print Answer Key?"));
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(platform.messages[1].text, QStringLiteral("This activity has been sent to your printer."));
    const QString sheet = printed(QStringLiteral("sheet.pdf"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("WORKSHEET Find the nouns."))) << sheet.toStdString();
    // The key was on show when printing began, so this catches a print that takes whichever box is
    // visible.
    EXPECT_FALSE(sheet.contains(QStringLiteral("ANSWERKEY")));
    EXPECT_TRUE(printed(QStringLiteral("key.pdf")).contains(QStringLiteral("ANSWERKEY dog cat")));
    EXPECT_FALSE(editor->showingAnswerKey());
    EXPECT_TRUE(editor->quizBox()->isVisible());
    EXPECT_FALSE(editor->answerBox()->isVisible());
    EXPECT_TRUE(editor->findChild<QMenu*>(QStringLiteral("EditMenu"))->isEnabled());
}

TEST_F(QuizFormFilesTest, AWorksheetWithoutAnAnswerKeyPrintsWithoutTheQuestion)
{
    state.AnswerKeyAvailable = false;  // a lesson with "**" answer lines
    printTo({QStringLiteral("sheet.pdf")});
    trigger(QStringLiteral("PrintItem"));
    EXPECT_EQ(captions(), QStringList({QStringLiteral("Activity Printed")}));
    // One dialog means one job: the key is not printed silently either.
    EXPECT_EQ(platform.printerDialogs.size(), 1u);
}

TEST_F(QuizFormFilesTest, QuickWordHandsTheWorksheetToTheDesktop)
{
    trigger(QStringLiteral("QuickWordButton"));
    const QString handOff = worksheets::handOffFolder() + QStringLiteral("/.rtf");
    EXPECT_EQ(platform.openedDocuments, QStringList({handOff}));
    // Reads the handed-off file back, since the recorded path alone would not show that the
    // worksheet was written there.
    QTextDocument handedOff;
    ASSERT_TRUE(worksheets::readWorksheet(handOff, handedOff).ok);
    EXPECT_EQ(handedOff.toPlainText(), QStringLiteral("WORKSHEET Find the nouns."));
    EXPECT_EQ(window(QStringLiteral("QuizForm")), editor);  // the editor stays open
}

TEST_F(QuizFormFilesTest, NoClipartForTheAnswerKey)
{
    trigger(QStringLiteral("AnswersButton"));
    trigger(QStringLiteral("ClipartButton"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("You cannot add clipart to the answer key!"));
    EXPECT_TRUE(windows(QStringLiteral("AddPic")).isEmpty());
}

TEST_F(QuizFormFilesTest, APictureAddedIsSavedAndComesBackOnOpen)
{
    // A single flat colour lets any one pixel stand for the whole picture, and PNG keeps it
    // exactly, so the comparison at the end needs no tolerance.
    QImage picture(48, 32, QImage::Format_RGB32);
    picture.fill(QColor(30, 160, 60));
    QDir().mkpath(dir.path(QStringLiteral("clipart")));
    picture.save(dir.path(QStringLiteral("clipart/frog.png")));

    trigger(QStringLiteral("ClipartButton"));
    auto* chooser = qobject_cast<AddPic*>(window(QStringLiteral("AddPic")));
    ASSERT_NE(chooser, nullptr);
    chooser->setFolder(dir.path(QStringLiteral("clipart")));
    auto* files = child<QListWidget>(chooser, QStringLiteral("File1"));
    // Item views take mouse events on their viewport, and visualItemRect() gives viewport
    // coordinates. frog.png is the folder's only file, hence item 0.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
    QTest::mouseClick(child<QPushButton>(chooser, QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_EQ(worksheettest::pictures(*editor->quizBox()->document()).size(), 1);

    // The same path twice: once for the save dialog, once for the open dialog.
    platform.nextFileNames = {dir.path(QStringLiteral("Frog.rtf")), dir.path(QStringLiteral("Frog.rtf"))};
    trigger(QStringLiteral("SaveFileItem"));
    // Emptied so that the picture and text found afterwards can only have come from the file.
    editor->quizBox()->clear();
    trigger(QStringLiteral("OpenFileItem"));

    const QList<QImage> shown = worksheettest::pictures(*editor->quizBox()->document());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().size(), QSize(48, 32));
    EXPECT_EQ(shown.first().pixelColor(10, 10), QColor(30, 160, 60));
    EXPECT_TRUE(editor->quizBox()->toPlainText().contains(QStringLiteral("WORKSHEET Find the nouns.")));
}

}  // namespace

namespace {

// Every way out of the editor, with the document changed since it was made: the editor asks before
// the work goes, and does what the answer says.
enum class WayOut { QuitButton, QuitItem, BackToMainItem, BackToTeacherItem, OpenFileItem, CloseBox };

struct LeaveCase {
    std::string name;
    WayOut way;
    MessageAnswer answer;  // to "Save / Discard / Cancel"; Ok: the document was not changed, nothing is asked
};

class LeaveWithChangesTest : public QuizFormFilesTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    void leave(WayOut way, MessageAnswer answer)
    {
        // Taken before the action runs: a QPointer turns null when the editor is deleted, while
        // the plain editor pointer would dangle.
        watched = editor;
        switch (way) {
        case WayOut::QuitButton:
            trigger(QStringLiteral("QuitButton"));
            break;
        case WayOut::QuitItem:
            trigger(QStringLiteral("FileQuitItem"));
            break;
        case WayOut::BackToMainItem:
            trigger(QStringLiteral("BackToMainItem"));
            break;
        case WayOut::BackToTeacherItem:
            trigger(QStringLiteral("BackToTeacherItem"));
            break;
        case WayOut::OpenFileItem:
            // With Cancel the open dialog must never appear, so no answer is queued for it. With
            // Save the queue becomes saved/Nouns.rtf, then this empty answer, so the save dialog
            // is served first.
            if (answer != MessageAnswer::Cancel)
                platform.nextFileNames.push_back(std::nullopt);  // the open dialog, cancelled
            trigger(QStringLiteral("OpenFileItem"));
            break;
        case WayOut::CloseBox:
            editor->close();
            break;
        }
        QCoreApplication::processEvents();
    }
    // Tells whether the command went through, by the evidence each way leaves: a quit request, the
    // open dialog, or an editor that is gone.
    bool documentWent(WayOut way) const
    {
        switch (way) {
        case WayOut::QuitButton:
        case WayOut::QuitItem:
            return platform.quitRequests == 1;
        case WayOut::OpenFileItem:
            // Looks at the last dialog because saving first shows one as well. Reaching the open
            // dialog is enough, even though the script then cancels it.
            return !platform.fileDialogs.empty() && platform.fileDialogs.back().title == worksheets::OpenDialogTitle;
        case WayOut::BackToTeacherItem:
            // The teacher menu at once, without the password asked again.
            if (window(QStringLiteral("ChangeOptions")) == nullptr || !platform.passwordPrompts.isEmpty())
                return false;
            // The teacher menu being open is not enough; the editor must have gone as well.
            [[fallthrough]];
        case WayOut::BackToMainItem:
        case WayOut::CloseBox:
            // A closed editor may be hidden but not yet deleted, so either state counts.
            return watched.isNull() || !watched->isVisible();
        }
        return false;
    }
    QPointer<QuizForm> watched;  // the editor may delete itself as it closes
};

TEST_P(LeaveWithChangesTest, TheTeacherIsAskedBeforeTheWorkGoes)
{
    const LeaveCase& row = GetParam();
    const bool changed = row.answer != MessageAnswer::Ok;
    if (changed) {
        // Editing through a cursor marks the document as modified, which is what brings up the
        // question. The text goes at the end, where the saved copy is checked for it.
        QTextCursor end(editor->quizBox()->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral(" EDITED"));
        platform.nextAnswers.push_back(row.answer);
    }
    QDir().mkpath(dir.path(QStringLiteral("saved")));
    // The worksheet has no file yet, so saving it asks for a name.
    if (row.answer == MessageAnswer::Save)
        platform.nextFileNames.push_back(dir.path(QStringLiteral("saved/Nouns.rtf")));

    leave(row.way, row.answer);

    if (changed) {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("Do you want to save the changes you made to this document?"));
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::SaveDiscardCancel);
    } else {
        EXPECT_TRUE(platform.messages.empty());
    }
    // Checks both directions at once: Cancel must keep the document, while Discard, Save and an
    // unchanged document must let the command through.
    EXPECT_EQ(documentWent(row.way), row.answer != MessageAnswer::Cancel);
    if (row.answer == MessageAnswer::Save) {
        QTextDocument saved;
        ASSERT_TRUE(worksheets::readWorksheet(dir.path(QStringLiteral("saved/Nouns.rtf")), saved).ok);
        EXPECT_TRUE(saved.toPlainText().endsWith(QStringLiteral(" EDITED")));
    }
}

// A selection rather than every combination: Cancel is tried on all six ways out, and the quit
// button gets all four answers. The names become part of the test names, so they must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Editor, LeaveWithChangesTest,
    ::testing::Values(LeaveCase{"QuitUnchanged", WayOut::QuitButton, MessageAnswer::Ok},
                      LeaveCase{"QuitCancelled", WayOut::QuitButton, MessageAnswer::Cancel},
                      LeaveCase{"QuitDiscarding", WayOut::QuitButton, MessageAnswer::Discard},
                      LeaveCase{"QuitSavingFirst", WayOut::QuitButton, MessageAnswer::Save},
                      LeaveCase{"QuitItemCancelled", WayOut::QuitItem, MessageAnswer::Cancel},
                      LeaveCase{"BackToMainCancelled", WayOut::BackToMainItem, MessageAnswer::Cancel},
                      LeaveCase{"BackToMainDiscarding", WayOut::BackToMainItem, MessageAnswer::Discard},
                      LeaveCase{"BackToTeacherToolboxUnchanged", WayOut::BackToTeacherItem, MessageAnswer::Ok},
                      LeaveCase{"BackToTeacherToolboxCancelled", WayOut::BackToTeacherItem, MessageAnswer::Cancel},
                      LeaveCase{"OpenFileCancelled", WayOut::OpenFileItem, MessageAnswer::Cancel},
                      LeaveCase{"OpenFileSavingFirst", WayOut::OpenFileItem, MessageAnswer::Save},
                      LeaveCase{"CloseBoxUnchanged", WayOut::CloseBox, MessageAnswer::Ok},
                      LeaveCase{"CloseBoxCancelled", WayOut::CloseBox, MessageAnswer::Cancel},
                      LeaveCase{"CloseBoxDiscarding", WayOut::CloseBox, MessageAnswer::Discard}),
    [](const ::testing::TestParamInfo<LeaveCase>& row) { return row.param.name; });

// Once saved, the document is no longer changed, and the question names its file.
TEST_F(QuizFormFilesTest, TheQuestionNamesTheFileTheDocumentWasSavedTo)
{
    QDir().mkpath(dir.path(QStringLiteral("saved")));
    platform.nextFileNames = {dir.path(QStringLiteral("saved/Nouns.rtf"))};
    QTextCursor(editor->quizBox()->document()).insertText(QStringLiteral("EDITED "));
    trigger(QStringLiteral("SaveFileItem"));
    // Cancelling the open dialog leaves the saved document and its file name in place for the
    // second half.
    platform.nextFileNames = {std::nullopt};
    trigger(QStringLiteral("OpenFileItem"));
    EXPECT_TRUE(platform.messages.empty()) << "saved: nothing to ask before the open dialog";

    QTextCursor(editor->quizBox()->document()).insertText(QStringLiteral("AGAIN "));
    platform.nextAnswers = {MessageAnswer::Cancel};
    trigger(QStringLiteral("QuitButton"));
    ASSERT_EQ(platform.messages.size(), 1u);
    // The question gives the bare file name, not the full path used for saving.
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Do you want to save the changes you made to \"Nouns.rtf\"?"));
    EXPECT_EQ(platform.quitRequests, 0);
}

}  // namespace
