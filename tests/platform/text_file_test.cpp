/*
 * Checks how text files are split into lines, written back, and read while another program may
 * still be writing them. Each test works in its own temporary folder, so none depends on the files
 * of another. Writing is judged by the bytes produced, by the permissions, and by what is left in
 * the folder after a failure, which is forced through a hook in atomicfile. The last test adds a
 * second thread that completes a file during the read.
 */
#include "platform/text_file.h"

#include "support/temp_program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <thread>
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

class ReadLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ReadLinesTest, ReadsCrLfAndLfLines)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("f.txt"), GetParam().bytes);
    const auto lines = textfile::readLines(dir.path(QStringLiteral("f.txt")));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, GetParam().lines);
}

// A line end closes a line rather than opening another: a\r\n\r\n gives a and one empty line, not
// two, and an empty file gives no lines at all. The byte E9 before a CR is not valid UTF-8, so
// that file has to be read as Windows-1252.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadLinesTest,
    ::testing::Values(SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"Lf", "a\nb\n", {"a", "b"}},
                      SplitCase{"Mixed", "a\r\nb\nc\r\n", {"a", "b", "c"}},
                      SplitCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                      SplitCase{"EmptyLinesKept", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
                      SplitCase{"BlankLastLine", "a\r\n\r\n", {"a", ""}},
                      SplitCase{"EmptyFile", "", {}},
                      SplitCase{"AnsiFile", "Ren\xe9\r\n", {QStringLiteral(u"Ren\u00e9")}}),
    ParamName());

TEST(ReadLinesTest, MissingFileOrFolderGivesNothing)
{
    TempProgramFolder dir;
    EXPECT_FALSE(textfile::readLines(dir.path(QStringLiteral("missing.txt"))).has_value());
    EXPECT_FALSE(textfile::readLines(dir.root()).has_value());
}

TEST(WriteLinesTest, WritesCrLfInWindows1252OrElseUtf8)
{
    TempProgramFolder dir;
    ASSERT_TRUE(textfile::writeLines(dir.path(QStringLiteral("a.txt")), {QStringLiteral(u"Ren\u00e9e"), QString()}).ok);
    // The literal is split because a hex escape takes in every hex digit that follows; \xe9e would
    // be one number too big for a byte.
    EXPECT_EQ(dir.read(QStringLiteral("a.txt")), QByteArray("Ren\xe9" "e\r\n\r\n"));

    // U+0141 has no place in Windows-1252, so the whole file goes out as UTF-8, the é of the
    // second line included, and must be recognised as UTF-8 when read back.
    const QStringList wide{QStringLiteral(u"\u0141ucja"), QStringLiteral(u"Ren\u00e9e")};
    ASSERT_TRUE(textfile::writeLines(dir.path(QStringLiteral("b.txt")), wide).ok);
    EXPECT_EQ(dir.read(QStringLiteral("b.txt")), QStringLiteral(u"\u0141ucja\r\nRen\u00e9e\r\n").toUtf8());
    EXPECT_EQ(textfile::readLines(dir.path(QStringLiteral("b.txt"))), wide);
}

TEST(WriteLinesTest, FailedWriteLeavesTheOldFileWholeAndNoTemporaryFile)
{
    TempProgramFolder dir;
    const QByteArray old = "line one\r\nline two\r\nline three\r\n";
    dir.write(QStringLiteral("settings.dat"), old);

    // The write fails after five bytes, in the middle of "new one", so a writer that worked on the
    // old file in place would leave it damaged.
    atomicfile::failNextWriteAfterBytesForTesting(5);
    const auto result = textfile::writeLines(dir.path(QStringLiteral("settings.dat")), {"new one", "new two", "new three"});

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("settings.dat"))) << result.error.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("settings.dat")), old);
    // Hidden files are listed too, so a leftover temporary file shows up even under a dotted name.
    EXPECT_EQ(QDir(dir.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.dat"});
}

TEST(WriteLinesTest, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("r.stu"), "old\r\n");
    // The file is made private before the write: replacing it with a freshly made file would lose
    // this unless the permissions are carried over.
    QFile::setPermissions(dir.path(QStringLiteral("r.stu")), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(textfile::writeLines(dir.path(QStringLiteral("r.stu")), {"new"}).ok);
    EXPECT_EQ(dir.read(QStringLiteral("r.stu")), QByteArray("new\r\n"));
    EXPECT_EQ(QFile::permissions(dir.path(QStringLiteral("r.stu"))) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(QDir(dir.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"r.stu"});
}

TEST(WriteLinesTest, ANewFileIsReadableByOthers)
{
    TempProgramFolder dir;
    ASSERT_TRUE(textfile::writeLines(dir.path(QStringLiteral("new.rtf")), {"x"}).ok);
    EXPECT_TRUE(QFile::permissions(dir.path(QStringLiteral("new.rtf"))) & QFile::ReadOther);
}

TEST(WriteLinesTest, WriteIntoAMissingFolderFailsWithAMessage)
{
    TempProgramFolder dir;
    const auto result = textfile::writeLines(dir.path(QStringLiteral("no/such/folder/x.txt")), {"x"});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

// A read before a write-back: a copy whose size the client got wrong, or one cut mid-line that is
// completed meanwhile, is never handed on as the file; a file made by hand without a last line end is.
TEST(ReadWholeLinesTest, AStaleOrCutShortCopyIsNeverTakenForTheFile)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("whole.stu"), "*****\r\nAnn\r\nLee\r\n*Verbs\r\nL1\r\n10%\r\n");
    const textfile::CheckedLines whole = textfile::readWholeLines(dir.path(QStringLiteral("whole.stu")));
    EXPECT_EQ(whole.read, textfile::WholeRead::Whole);
    EXPECT_EQ(whole.lines.size(), 6);
    dir.write(QStringLiteral("notepad.stu"), "*****\r\nAnn\r\nLee");
    const textfile::CheckedLines notepad = textfile::readWholeLines(dir.path(QStringLiteral("notepad.stu")));
    EXPECT_EQ(notepad.read, textfile::WholeRead::Whole);
    EXPECT_EQ(notepad.lines.value(2), QStringLiteral("Lee"));

    EXPECT_EQ(textfile::readWholeLines(dir.path(QStringLiteral("missing.stu"))).read, textfile::WholeRead::Missing);

    // A file whose size says 0 but whose read gives bytes, as a client with a stale size shows it.
    if (QFileInfo(QStringLiteral("/proc/self/status")).isFile()) {
        // Files under /proc state size 0 yet deliver bytes, and that mismatch must give Torn.
        // Systems without /proc skip the check.
        EXPECT_EQ(textfile::readWholeLines(QStringLiteral("/proc/self/status")).read, textfile::WholeRead::Torn);
    }

    // Cut mid-line at the first read, whole at the next: the whole one is what is read.
    dir.write(QStringLiteral("cut.stu"), "*****\r\nAnn\r\nLee\r\n*Verbs\r\nL1\r\n10");
    std::thread writer([&] {
        // Lets the reader meet the cut file first. readWholeLines has to go on trying for longer
        // than this pause, or it returns 10 where 10% is expected.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(textfile::writeLines(dir.path(QStringLiteral("cut.stu")), {"*****", "Ann", "Lee", "*Verbs", "L1", "10%"}).ok);
    });
    const textfile::CheckedLines cut = textfile::readWholeLines(dir.path(QStringLiteral("cut.stu")));
    // Joined before the locals go out of scope: the lambda holds them by reference, and destroying
    // a thread that was not joined ends the program.
    writer.join();
    EXPECT_EQ(cut.read, textfile::WholeRead::Whole);
    EXPECT_EQ(cut.lines.value(5), QStringLiteral("10%"));
}

}  // namespace
