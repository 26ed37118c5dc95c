/*
 * Runs the worksheet commands for opening, saving, printing and handing over to a word processor,
 * without real dialogs or printers. A test first queues file names, answers and printers in the
 * ScriptedPlatform, then calls the command, then reads the dialogs and messages the platform
 * recorded and the files left in a temporary folder. The queues are used up in the order the
 * command asks, so their order is part of each test. For printing, FakeEditor stands in for the
 * editor and notes which views it is told to show, while the output goes to PDF files whose text
 * is read back.
 */
#include "worksheets/worksheet_commands.h"

#include "support/param_name.h"
#include "support/scripted_platform.h"
#include "support/temp_program_folder.h"
#include "worksheet_test_support.h"
#include "worksheets/worksheet_files.h"

#include <QDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using worksheettest::documentWithText;

// GoogleTest builds a new fixture for each test, so the folder, the queues and the recorded calls
// start fresh and do not carry over.
class WorksheetCommandsTest : public ::testing::Test {
protected:
    QString pdf(const QString& name) const { return dir.path(name); }

    // The text a printed PDF shows.
    QString printedText(const QString& name)
    {
        // Without the tool there is no text to check. The failure is recorded without leaving the
        // function, because the fatal ASSERT macros cannot be used where a value is returned; the
        // caller goes on with an empty string.
        const std::optional<QString> text = worksheettest::pdfText(pdf(name));
        if (!text)
            ADD_FAILURE() << "pdftotext is not installed (scripts/install-deps.sh test installs poppler-utils)";
        return text.value_or(QString());
    }
    QStringList printedFiles() const
    {
        // Sorted by name, so "key.pdf" comes before "sheet.pdf" even though the worksheet is
        // printed first. Expected lists must follow this order.
        return QDir(dir.root()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    TempProgramFolder dir;
    ScriptedPlatform platform;
};

TEST_F(WorksheetCommandsTest, OpenAndSaveAskWithTheirTitlesAndTheWorksheetFilter)
{
    auto worksheet = documentWithText(QStringLiteral("sheet"));
    // No file names are queued, so both dialogs end as cancelled.
    worksheets::SaveWorksheetFile(platform, nullptr, *worksheet, nullptr);
    worksheets::OpenWorksheetFile(platform, nullptr, *worksheet);
    ASSERT_EQ(platform.fileDialogs.size(), 2u);
    EXPECT_EQ(platform.fileDialogs[0].title, QStringLiteral("Save Worksheet"));
    EXPECT_EQ(platform.fileDialogs[1].title, QStringLiteral("Open a Saved Worksheet"));
    for (const auto& dialog : platform.fileDialogs) {
        EXPECT_EQ(dialog.filter, QStringLiteral("Worksheets (*.rtf)"));
    }
    // Both were cancelled: nothing written, nothing changed, nothing said.
    EXPECT_TRUE(QDir(dir.root()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(worksheet->toPlainText(), QStringLiteral("sheet"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(WorksheetCommandsTest, SaveWritesTheAnswerKeyBesideTheWorksheetAndOpenReadsIt)
{
    const auto worksheet = documentWithText(QStringLiteral("1. The ___ barked."));
    const auto key = documentWithText(QStringLiteral("1. dog"));
    // Saving takes the first name and opening the second. The user is not asked where the key
    // goes: its expected name is the worksheet's name less its last four characters, plus "(Answer
    // Key).rtf". "Nouns" has five letters and no extension, so "N" is what remains.
    platform.nextFileNames = {dir.path(QStringLiteral("Nouns")), dir.path(QStringLiteral("N(Answer Key).rtf"))};
    worksheets::SaveWorksheetFile(platform, nullptr, *worksheet, key.get());
    EXPECT_TRUE(dir.exists(QStringLiteral("Nouns")));

    // Starts with a text found in neither file, so "1. dog" afterwards can only have come from the
    // saved key.
    auto shown = documentWithText(QStringLiteral("before"));
    EXPECT_TRUE(worksheets::OpenWorksheetFile(platform, nullptr, *shown));
    EXPECT_EQ(shown->toPlainText(), QStringLiteral("1. dog"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(WorksheetCommandsTest, FailuresAreReportedNamingTheFile)
{
    const auto worksheet = documentWithText(QStringLiteral("sheet"));
    dir.write(QStringLiteral("junk.rtf"), "not a document");
    // The save fails because its folder does not exist, and the open fails because the file's
    // content is not RTF.
    platform.nextFileNames = {dir.path(QStringLiteral("no folder/Nouns.rtf")), dir.path(QStringLiteral("junk.rtf"))};
    worksheets::SaveWorksheetFile(platform, nullptr, *worksheet, nullptr);
    auto shown = documentWithText(QStringLiteral("before"));
    EXPECT_FALSE(worksheets::OpenWorksheetFile(platform, nullptr, *shown));

    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("Nouns.rtf")));
    EXPECT_TRUE(platform.messages[1].text.contains(QStringLiteral("junk.rtf")));
    // A failed open must leave the document that was showing as it was.
    EXPECT_EQ(shown->toPlainText(), QStringLiteral("before"));
}

// The editor's side of Print, recorded.
struct FakeEditor {
    QTextDocument worksheet;
    QTextDocument answerKey;
    // Declared after `worksheet` because members are initialised in the order of declaration and
    // the cursor attaches to that document.
    QTextCursor cursor{&worksheet};
    QStringList views;  // what the editor was asked to show, in order

    void setTexts(const QString& sheet, const QString& key)
    {
        worksheet.setPlainText(sheet);
        answerKey.setPlainText(key);
        cursor.setPosition(0);
    }

    // The result points into this object and its callbacks capture `this`, so the FakeEditor must
    // outlive the print call. A null answer key means that there is none to offer.
    worksheets::PrintSource source(bool withKey)
    {
        worksheets::PrintSource print;
        print.worksheet = &worksheet;
        print.cursor = cursor;
        print.answerKey = withKey ? &answerKey : nullptr;
        print.showWorksheetView = [this] { views.append(QStringLiteral("worksheet view")); };
        print.showAnswerBoxInPlace = [this](bool shown) {
            views.append(shown ? QStringLiteral("answer box") : QStringLiteral("worksheet box"));
        };
        // Cursor changes made while printing reach the editor through this callback, which lets
        // tests check the selection afterwards.
        print.setCursor = [this](const QTextCursor& c) { cursor = c; };
        return print;
    }
};

// One run of Print: what is queued before the call and what must be seen after it. An empty
// optional in `printers` is a cancelled printer dialog. The paths are bare file names, completed
// when the test runs.
struct PrintRow {
    std::string name;
    bool keyAvailable;
    std::deque<MessageAnswer> answers;
    std::deque<std::optional<ScriptedPlatform::PrinterAnswer>> printers;
    worksheets::PrintOutcome outcome;
    QStringList expectedViews;
    std::vector<QString> expectedCaptions;
    int expectedDialogs;
    QStringList expectedPdfs;
};

class PrintWorksheetTest : public WorksheetCommandsTest, public ::testing::WithParamInterface<PrintRow> {};

TEST_P(PrintWorksheetTest, FollowsTheDialogsAndTheQuestion)
{
    const PrintRow& row = GetParam();
    FakeEditor editor;
    editor.setTexts(QStringLiteral("WORKSHEET Find the nouns."), QStringLiteral("ANSWERKEY dog cat"));
    platform.nextAnswers = row.answers;
    platform.nextPrinters = row.printers;
    // The rows are built before the temporary folder exists, so the full paths are filled in here.
    // This changes the platform's copy of the queue and leaves the shared row untouched; cancelled
    // dialogs have no path to fill in.
    for (auto& printer : platform.nextPrinters) {
        if (printer)
            printer->pdfPath = pdf(printer->pdfPath);
    }

    EXPECT_EQ(worksheets::PrintWorksheet(platform, nullptr, editor.source(row.keyAvailable)), row.outcome);
    EXPECT_EQ(editor.views, row.expectedViews);
    std::vector<QString> captions;
    for (const auto& message : platform.messages)
        captions.push_back(message.caption);
    EXPECT_EQ(captions, row.expectedCaptions);
    // Stops here if the count is wrong, because the next lines index into the recorded dialogs.
    ASSERT_EQ(platform.printerDialogs.size(), static_cast<size_t>(row.expectedDialogs));
    // The first dialog is for the worksheet and may offer to print the selection; the second is
    // for the answer key and does not.
    EXPECT_TRUE(platform.printerDialogs[0].offerSelection);
    if (row.expectedDialogs == 2) {
        EXPECT_FALSE(platform.printerDialogs[1].offerSelection);
    }
    for (const auto& dialog : platform.printerDialogs) {
        EXPECT_EQ(dialog.title, QStringLiteral("Open a Saved Worksheet"));
    }

    // Stops before reading PDFs that were not made. The two texts share no marker word, so a page
    // printed from the wrong document shows up below.
    ASSERT_EQ(printedFiles(), row.expectedPdfs);
    if (row.expectedPdfs.contains(QStringLiteral("sheet.pdf"))) {
        const QString sheet = printedText(QStringLiteral("sheet.pdf"));
        EXPECT_TRUE(sheet.contains(QStringLiteral("WORKSHEET Find the nouns."))) << sheet.toStdString();
        EXPECT_FALSE(sheet.contains(QStringLiteral("ANSWERKEY")));
    }
    if (row.expectedPdfs.contains(QStringLiteral("key.pdf"))) {
        const QString key = printedText(QStringLiteral("key.pdf"));
        EXPECT_TRUE(key.contains(QStringLiteral("ANSWERKEY dog cat"))) << key.toStdString();
        EXPECT_FALSE(key.contains(QStringLiteral("WORKSHEET")));
    }
}

using Answer = ScriptedPlatform::PrinterAnswer;
const QString Asked = QStringLiteral("Print Answer Key?");
const QString Printed = QStringLiteral("Activity Printed");
const QString WorksheetView = QStringLiteral("worksheet view");
const QString AnswerBox = QStringLiteral("answer box");
const QString WorksheetBox = QStringLiteral("worksheet box");
const auto Sheet = Answer{QStringLiteral("sheet.pdf")};
const auto Key = Answer{QStringLiteral("key.pdf")};

// With the key accepted, the worksheet prints first, the answer box is shown while the key is
// handled, and the worksheet box then returns. Cancelling the second dialog also brings the
// worksheet box back and keeps the printed sheet.pdf, but the outcome is Cancelled and no
// "Activity Printed" follows. If the first printer fails, the key question is not asked.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PrintWorksheetTest,
    ::testing::Values(
        PrintRow{"CancelFirstDialog", true, {}, {std::nullopt}, worksheets::PrintOutcome::Cancelled,
                 {WorksheetView}, {}, 1, {}},
        PrintRow{"NoKeyAvailableNoQuestion", false, {}, {Sheet}, worksheets::PrintOutcome::Printed,
                 {WorksheetView}, {Printed}, 1, {Sheet.pdfPath}},
        PrintRow{"KeyDeclined", true, {MessageAnswer::No}, {Sheet}, worksheets::PrintOutcome::Printed,
                 {WorksheetView}, {Asked, Printed}, 1, {Sheet.pdfPath}},
        PrintRow{"KeyPrinted", true, {MessageAnswer::Yes}, {Sheet, Key}, worksheets::PrintOutcome::Printed,
                 {WorksheetView, AnswerBox, WorksheetBox}, {Asked, Printed}, 2, {Key.pdfPath, Sheet.pdfPath}},
        PrintRow{"SecondDialogCancelled", true, {MessageAnswer::Yes}, {Sheet, std::nullopt},
                 worksheets::PrintOutcome::Cancelled, {WorksheetView, AnswerBox, WorksheetBox}, {Asked}, 2,
                 {Sheet.pdfPath}},
        PrintRow{"PrinterFails", true, {}, {Answer{QStringLiteral("no folder/sheet.pdf")}},
                 worksheets::PrintOutcome::Failed, {WorksheetView}, {QStringLiteral("Syntavo")}, 1, {}}),
    ParamName());

TEST_F(WorksheetCommandsTest, PrintsOnlyTheSelectionWhenChosenAndTheAnswerKeyWhole)
{
    FakeEditor editor;
    editor.setTexts(QStringLiteral("FIRSTLINE one\nSECONDLINE two\nTHIRDLINE three"),
                    QStringLiteral("KEYLINE one\nKEYLINE two"));
    // Selects the middle paragraph from its start to its end, so the text before and after it must
    // be missing from the PDF.
    editor.cursor.movePosition(QTextCursor::NextBlock);
    editor.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // The second value asks for the selection alone. It is set for the key as well, yet both
    // KEYLINE paragraphs must be printed, so it has no effect there.
    platform.nextPrinters = {Answer{pdf(QStringLiteral("sheet.pdf")), true},
                             Answer{pdf(QStringLiteral("key.pdf")), true}};
    platform.nextAnswers = {MessageAnswer::Yes};  // "Also Print Answer Key?"

    EXPECT_EQ(worksheets::PrintWorksheet(platform, nullptr, editor.source(true)), worksheets::PrintOutcome::Printed);
    const QString sheet = printedText(QStringLiteral("sheet.pdf"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("SECONDLINE two"))) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(QStringLiteral("FIRSTLINE"))) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(QStringLiteral("THIRDLINE"))) << sheet.toStdString();
    EXPECT_EQ(printedText(QStringLiteral("key.pdf")).count(QStringLiteral("KEYLINE")), 2);
    EXPECT_TRUE(editor.cursor.hasSelection());  // printing the selection keeps it
}

TEST_F(WorksheetCommandsTest, PrintingTheWholeWorksheetClearsTheSelectionButKeepsTheCaret)
{
    FakeEditor editor;
    editor.setTexts(QStringLiteral("FIRSTLINE one\nSECONDLINE two"), {});
    editor.cursor.setPosition(3);
    // The anchor stays at 3 and the caret moves to 8. Dropping the selection must leave the caret
    // at 8 and not send it back to the anchor.
    editor.cursor.setPosition(8, QTextCursor::KeepAnchor);
    // Without the second value the whole worksheet is printed, although there is a selection.
    platform.nextPrinters = {Answer{pdf(QStringLiteral("sheet.pdf"))}};

    worksheets::PrintWorksheet(platform, nullptr, editor.source(false));
    EXPECT_FALSE(editor.cursor.hasSelection());
    EXPECT_EQ(editor.cursor.position(), 8);
    const QString sheet = printedText(QStringLiteral("sheet.pdf"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("FIRSTLINE one"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("SECONDLINE two"))) << sheet.toStdString();
}

TEST_F(WorksheetCommandsTest, QuickWordOpensTheSameHandOffFileEveryTime)
{
    const ProgramFolder folder(dir.root());
    // A file of this name already lies in the program folder; the command has to remove it and
    // write its own copy to the separate hand-off folder.
    dir.write(QStringLiteral(".rtf"), "{\\rtf1 a class report an earlier version left for every account to read}");
    worksheets::OpenInWordProcessor(platform, nullptr, folder, *documentWithText(QStringLiteral("first")));
    worksheets::OpenInWordProcessor(platform, nullptr, folder, *documentWithText(QStringLiteral("second")));
    const QString handOff = worksheets::handOffFolder() + QStringLiteral("/.rtf");
    // Both calls open the same path, so the second document replaces the first, which the content
    // check below confirms.
    EXPECT_EQ(platform.openedDocuments, QStringList({handOff, handOff}));
    QFile handedOff(handOff);
    ASSERT_TRUE(handedOff.open(QIODevice::ReadOnly));
    EXPECT_TRUE(handedOff.readAll().contains("second"));
    EXPECT_FALSE(dir.exists(QStringLiteral(".rtf"))) << "nothing of it is left in the program folder";
    EXPECT_TRUE(platform.messages.empty());

    // From here the platform reports that no application could open the file, which must lead to
    // exactly one message.
    platform.defaultApplicationOpens = false;
    worksheets::OpenInWordProcessor(platform, nullptr, folder, *documentWithText(QStringLiteral("third")));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("No default Word Processor found on this machine."));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Syntavo"));
}

}  // namespace
