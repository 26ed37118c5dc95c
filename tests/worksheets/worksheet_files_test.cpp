/*
 * Runs the worksheet file code against real files in temporary folders: key naming, saving and
 * reading back, broken-off saves, unreadable input, and the hand-off copy. Most tests write
 * through one call and check the result by reading the file into a fresh document, so writer and
 * reader are tested together. File listings include hidden entries, which lets a test notice
 * leftovers of a save. Two cases steer the atomic file layer through its test hooks, and these
 * must be set before the save they are meant to disturb. The last test needs no file: it checks
 * how a large picture is scaled when inserted.
 */
#include "worksheets/worksheet_files.h"

#include "platform/atomic_file.h"
#include "support/param_name.h"
#include "support/temp_program_folder.h"
#include "worksheet_test_support.h"
#include "worksheets/worksheet_pictures.h"

#include <QDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

using worksheettest::documentWithText;

// One case of the naming rule: the path the user chose and the key path it must give.
struct KeyNameRow {
    std::string name;
    QString chosen;
    QString expected;
};

class AnswerKeyFileNameTest : public ::testing::TestWithParam<KeyNameRow> {};

// The cut goes by count and not by extension, so "Nouns" loses "ouns" and gives "N(Answer
// Key).rtf". A file name shorter than four characters leaves nothing before the suffix.
TEST_P(AnswerKeyFileNameTest, DropsFourCharactersOfTheFileName)
{
    EXPECT_EQ(worksheets::AnswerKeyFileName(GetParam().chosen), GetParam().expected);
}

// The short names guard the folder part. Cutting four characters off the whole of "/home/t/abc"
// would leave "/home/t", and cutting "/home/t.v1/ab" at its last dot would leave "/home/t" as
// well; both must keep their full folder. The suffix ends in lower-case ".rtf" even after
// "NOUNS.RTF".
INSTANTIATE_TEST_SUITE_P(
    Names, AnswerKeyFileNameTest,
    ::testing::Values(
        KeyNameRow{"RtfExtension", QStringLiteral("Nouns.rtf"), QStringLiteral("Nouns(Answer Key).rtf")},
        KeyNameRow{"NoExtension", QStringLiteral("Nouns"), QStringLiteral("N(Answer Key).rtf")},
        KeyNameRow{"UpperCaseExtension", QStringLiteral("NOUNS.RTF"), QStringLiteral("NOUNS(Answer Key).rtf")},
        KeyNameRow{"InAFolder", QStringLiteral("/home/t/Work/Nouns.rtf"),
                   QStringLiteral("/home/t/Work/Nouns(Answer Key).rtf")},
        KeyNameRow{"WindowsFolderNoExtension", QStringLiteral("C:\\Work\\Nouns"),
                   QStringLiteral("C:\\Work\\N(Answer Key).rtf")},
        KeyNameRow{"ShortNameKeepsItsFolder", QStringLiteral("/home/t/abc"),
                   QStringLiteral("/home/t/(Answer Key).rtf")},
        KeyNameRow{"DotInFolderName", QStringLiteral("/home/t.v1/ab"), QStringLiteral("/home/t.v1/(Answer Key).rtf")}),
    ParamName());

class WorksheetFilesTest : public ::testing::Test {
protected:
    // Hidden files are listed because the pair note begins with a dot and would otherwise go
    // unnoticed. Sorting by name fixes the order for comparisons: "(" sorts before ".", so the key
    // comes ahead of its sheet. Folders are left out.
    QStringList filesInFolder() const { return QDir(dir.root()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // GoogleTest builds a new fixture for each test, so no test sees files from another.
    TempProgramFolder dir;
};

TEST_F(WorksheetFilesTest, SavesTheWorksheetAndItsAnswerKeyAndReadsThemBack)
{
    auto worksheet = documentWithText(QStringLiteral("1. The dog barked."));
    QTextCursor cursor(worksheet.get());
    // A new cursor stands at the start of the document. Without this move the picture would come
    // before the text and the check on the opening words would fail.
    cursor.movePosition(QTextCursor::End);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    worksheets::insertPicture(cursor, picture);
    const auto key = documentWithText(QStringLiteral("1. dog"));

    const worksheets::FileResult saved =
        worksheets::writeWorksheet(dir.path(QStringLiteral("Nouns.rtf")), *worksheet, key.get());
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(filesInFolder(), QStringList({QStringLiteral("Nouns(Answer Key).rtf"), QStringLiteral("Nouns.rtf")}));

    QTextDocument reopened;
    ASSERT_TRUE(worksheets::readWorksheet(dir.path(QStringLiteral("Nouns.rtf")), reopened).ok);
    // Only the start is compared, since the picture also takes up a character in the plain text.
    EXPECT_TRUE(reopened.toPlainText().startsWith(QStringLiteral("1. The dog barked.")));
    const QList<QImage> shown = worksheettest::pictures(reopened);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().size(), picture.size());
    // The middle pixel of the 40 by 30 picture must have exactly the colour it was filled with, so
    // an encoding that shifts colours would fail here.
    EXPECT_EQ(shown.first().pixelColor(20, 15), QColor(200, 30, 30));

    QTextDocument reopenedKey;
    ASSERT_TRUE(worksheets::readWorksheet(dir.path(QStringLiteral("Nouns(Answer Key).rtf")), reopenedKey).ok);
    EXPECT_EQ(reopenedKey.toPlainText(), QStringLiteral("1. dog"));
}

TEST_F(WorksheetFilesTest, WithoutAnAnswerKeyWritesOneFile)
{
    const auto worksheet = documentWithText(QStringLiteral("Report"));
    // The null key means that no second file is made. The chosen name is used as given: no
    // extension is added to "Nouns".
    ASSERT_TRUE(worksheets::writeWorksheet(dir.path(QStringLiteral("Nouns")), *worksheet, nullptr).ok);
    EXPECT_EQ(filesInFolder(), QStringList({QStringLiteral("Nouns")}));
}

TEST_F(WorksheetFilesTest, AnInterruptedSaveKeepsTheOldFileWhole)
{
    dir.write(QStringLiteral("Nouns.rtf"), "{\\rtf1 old}");
    const auto worksheet = documentWithText(QStringLiteral("new content"));
    // Set just before the save so that its write breaks off part way. The old bytes can survive
    // this only if the new content is not written straight over the existing file.
    atomicfile::failNextWriteAfterBytesForTesting(5);
    const worksheets::FileResult saved =
        worksheets::writeWorksheet(dir.path(QStringLiteral("Nouns.rtf")), *worksheet, nullptr);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(QStringLiteral("Nouns.rtf"))) << saved.error.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("Nouns.rtf")), QByteArray("{\\rtf1 old}"));
    EXPECT_EQ(filesInFolder(), QStringList({QStringLiteral("Nouns.rtf")}));  // no temporary file left
}

TEST_F(WorksheetFilesTest, AWorksheetSavedBeforeAFailingAnswerKeyStaysSaved)
{
    // A file cannot take the place of this folder, so the key fails after the sheet has been
    // written. The result is then a failure that names the key, but the new sheet is not rolled
    // back.
    QDir(dir.root()).mkdir(QStringLiteral("Nouns(Answer Key).rtf"));  // a folder where the key should go
    const auto worksheet = documentWithText(QStringLiteral("sheet"));
    const auto key = documentWithText(QStringLiteral("key"));
    const worksheets::FileResult saved =
        worksheets::writeWorksheet(dir.path(QStringLiteral("Nouns.rtf")), *worksheet, key.get());
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(QStringLiteral("Nouns(Answer Key).rtf"))) << saved.error.toStdString();
    QTextDocument reopened;
    ASSERT_TRUE(worksheets::readWorksheet(dir.path(QStringLiteral("Nouns.rtf")), reopened).ok);
    EXPECT_EQ(reopened.toPlainText(), QStringLiteral("sheet"));
}

// The program dies (here: the hook throws, so nothing after it runs) just before the n-th rename of a
// save of the worksheet and its key. Whatever it had done, the next opening of the worksheet finds
// the sheet and the key of one save.
class CutOffSaveTest : public WorksheetFilesTest, public ::testing::WithParamInterface<int> {
protected:
    // A type of its own lets EXPECT_THROW tell the planned stop from any other exception.
    struct Killed {};
    // The hook is kept outside the fixture and refers to a local variable of the test, so it must
    // not outlive the test. Clearing it here covers an early exit too.
    ~CutOffSaveTest() override { atomicfile::setBeforeRenameHookForTesting({}); }
};

TEST_P(CutOffSaveTest, TheSheetAndItsKeyAreNeverOfTwoSaves)
{
    const QString sheet = dir.path(QStringLiteral("Nouns.rtf"));
    // The temporary documents live until the end of the full expression, so the pointer from get()
    // stays valid throughout the call.
    ASSERT_TRUE(worksheets::writeWorksheet(sheet, *documentWithText(QStringLiteral("old sheet")),
                                           documentWithText(QStringLiteral("old key")).get())
                    .ok);
    int renames = 0;
    atomicfile::setBeforeRenameHookForTesting([&](const QString& temporary) {
        // With parameter 2 the stop leaves the old sheet and old key in place; with 3 the new
        // sheet already stands beside the old key. The note's own rename never throws, so if the
        // order of renames changed and the note fell on the chosen number, the missing exception
        // would fail the test.
        if (++renames == GetParam() && !temporary.contains(QStringLiteral("syntavo-pair")))
            throw Killed{};
    });
    EXPECT_THROW(worksheets::writeWorksheet(sheet, *documentWithText(QStringLiteral("new sheet")),
                                            documentWithText(QStringLiteral("new key")).get()),
                 Killed);
    atomicfile::setBeforeRenameHookForTesting({});

    QTextDocument reopened, reopenedKey;
    // The sheet is read first because this call has to finish the interrupted save, for the key as
    // well. Both must come out new, as the note was already in place when the save stopped.
    ASSERT_TRUE(worksheets::readWorksheet(sheet, reopened).ok);
    ASSERT_TRUE(worksheets::readWorksheet(dir.path(QStringLiteral("Nouns(Answer Key).rtf")), reopenedKey).ok);
    EXPECT_EQ(reopened.toPlainText(), QStringLiteral("new sheet"));
    EXPECT_EQ(reopenedKey.toPlainText(), QStringLiteral("new key"));
    EXPECT_EQ(filesInFolder(), QStringList({QStringLiteral("Nouns(Answer Key).rtf"), QStringLiteral("Nouns.rtf")}));
}

// Rename 1 writes the note itself; 2 is the sheet's, 3 the key's.
INSTANTIATE_TEST_SUITE_P(Worksheets, CutOffSaveTest, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& row) {
                             // Only 2 and 3 are passed in, so anything other than 2 can be taken
                             // as 3.
                             return row.param == 2 ? std::string("BeforeTheSheetsRename") : std::string("BetweenTheTwoRenames");
                         });

// The note lies in a folder others can write: one that names any other file renames nothing.
TEST_F(WorksheetFilesTest, ANoteNamingOtherFilesIsRemovedUnused)
{
    dir.write(QStringLiteral("Nouns.rtf"), "{\\rtf1 sheet}");
    dir.write(QStringLiteral("secret.txt"), "kept");
    // The note is a hidden file named after the sheet, with two names each ended by CR LF. Its
    // first name has a folder part and does not contain the sheet's name. The sheet must still
    // open, and the note must be gone afterwards.
    dir.write(QStringLiteral(".Nouns.rtf.syntavo-pair"), "../secret.txt\r\n.Nouns(Answer Key).rtf.syntavo-abcdef\r\n");
    QTextDocument reopened;
    ASSERT_TRUE(worksheets::readWorksheet(dir.path(QStringLiteral("Nouns.rtf")), reopened).ok);
    EXPECT_EQ(reopened.toPlainText(), QStringLiteral("sheet"));
    EXPECT_EQ(dir.read(QStringLiteral("secret.txt")), QByteArray("kept"));
    EXPECT_EQ(filesInFolder(), QStringList({QStringLiteral("Nouns.rtf"), QStringLiteral("secret.txt")}));
}

// One kind of file that cannot be read as a worksheet. The file name serves twice: it says what to
// create, and it must appear in the error. The bytes matter only for the File kind.
struct UnreadableRow {
    enum Kind { Missing, File, Folder };
    std::string name;
    QString file;
    Kind kind;
    QByteArray bytes;  // the file's content
};

class UnreadableWorksheetTest : public ::testing::TestWithParam<UnreadableRow> {};

// For Missing neither branch runs, so nothing exists at the path. The document is given text
// beforehand to catch a reader that clears it before it knows the file is good.
TEST_P(UnreadableWorksheetTest, LeavesTheDocumentAndNamesTheFile)
{
    const UnreadableRow& row = GetParam();
    TempProgramFolder dir;
    if (row.kind == UnreadableRow::Folder)
        QDir(dir.root()).mkdir(row.file);
    else if (row.kind == UnreadableRow::File)
        dir.write(row.file, row.bytes);
    const auto worksheet = documentWithText(QStringLiteral("still here"));

    const worksheets::FileResult read = worksheets::readWorksheet(dir.path(row.file), *worksheet);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.error.contains(row.file)) << read.error.toStdString();
    EXPECT_EQ(worksheet->toPlainText(), QStringLiteral("still here"));
}

// The length 14 is given because the bytes contain zeros: built from the bare pointer, the array
// would end after the first 8. An ".rtf" name does not help content that is not RTF, and an empty
// file counts as unreadable, not as an empty worksheet.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableWorksheetTest,
    ::testing::Values(
        UnreadableRow{"Missing", QStringLiteral("Gone.rtf"), UnreadableRow::Missing, {}},
        UnreadableRow{"NotRtf", QStringLiteral("Picture.rtf"), UnreadableRow::File,
                      QByteArray("\x89PNG\r\n\x1a\n\0\0junk", 14)},
        UnreadableRow{"PlainText", QStringLiteral("Notes.rtf"), UnreadableRow::File, "1. The dog barked.\r\n"},
        UnreadableRow{"Empty", QStringLiteral("Empty.rtf"), UnreadableRow::File, {}},
        UnreadableRow{"AFolder", QStringLiteral("Folder.rtf"), UnreadableRow::Folder, {}}),
    ParamName());

// The copy may be a class report with names and results: only its owner may read it, even where
// the folder was made open by something else before.
TEST_F(WorksheetFilesTest, HandOffFileIsOverwrittenInAnOwnerOnlyFolder)
{
    // Neither level of this folder is created by the test, so the first call has to make both.
    const QString privateFolder = dir.path(QStringLiteral("run/Syntavo"));
    const worksheets::HandOffFile first =
        worksheets::writeHandOffFile(*documentWithText(QStringLiteral("first")), privateFolder);
    ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    // Opened to others only after the first call, since the folder must exist by then. The second
    // call has to tighten it again.
    QFile::setPermissions(privateFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                             QFile::ExeOther);
    const worksheets::HandOffFile second =
        worksheets::writeHandOffFile(*documentWithText(QStringLiteral("second")), privateFolder);
    EXPECT_EQ(first.path, privateFolder + QStringLiteral("/.rtf"));
    EXPECT_EQ(second.path, first.path);
    EXPECT_EQ(QDir(privateFolder).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral(".rtf")}));
    // Qt reports owner, user, group and other rights as four hex digits. The mask 0x0777 drops the
    // owner digit, leaving 0x0700 for the folder and 0x0600 for the file, so any right for group
    // or others fails the comparison.
    EXPECT_EQ(QFileInfo(privateFolder).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(QFileInfo(second.path).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
    QTextDocument handedOff;
    ASSERT_TRUE(worksheets::readWorksheet(second.path, handedOff).ok);
    EXPECT_EQ(handedOff.toPlainText(), QStringLiteral("second"));
}

TEST_F(WorksheetFilesTest, HandOffFileThatCannotBeWrittenSaysWhere)
{
    // A plain file at this name makes it impossible to create a folder below it. Failure shows as
    // an empty path with an error text, where success has an empty error.
    dir.write(QStringLiteral("blocked"), "a file, not a folder");
    const worksheets::HandOffFile none =
        worksheets::writeHandOffFile(*documentWithText(QStringLiteral("sheet")), dir.path(QStringLiteral("blocked/Syntavo")));
    EXPECT_TRUE(none.path.isEmpty());
    EXPECT_TRUE(none.error.contains(QStringLiteral("blocked"))) << none.error.toStdString();
}

}  // namespace

namespace {

// The display size lives in the character format and the pixels in the stored image, so they are
// checked apart. A width of 3000 shown at 624 scales the height from 1500 to 312, and the stored
// picture has twice that, 1248 by 624.
TEST(WorksheetPictures, ALargePictureIsShownAPageWideAndKeptAtTwiceThatResolution)
{
    QTextDocument worksheet;
    QTextCursor cursor(&worksheet);
    QImage photo(3000, 1500, QImage::Format_RGB32);
    photo.fill(Qt::white);
    worksheets::insertPicture(cursor, photo);

    // The picture is the only content, so it is the first fragment of the first block.
    const QTextCharFormat format = worksheet.begin().begin().fragment().charFormat();
    ASSERT_TRUE(format.isImageFormat());
    EXPECT_DOUBLE_EQ(format.toImageFormat().width(), 624);
    EXPECT_DOUBLE_EQ(format.toImageFormat().height(), 312);
    const QList<QImage> kept = worksheettest::pictures(worksheet);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().size(), QSize(1248, 624));
}

}  // namespace
