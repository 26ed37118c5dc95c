/*
 * Checks how stvdata.dat is read, rewritten and first put in place, using files in a temporary
 * program folder that each test makes for itself. Reading goes through ReadSoundSetting, which
 * takes the sound setting from the third line, or through ReadSettingsLines, whose list is handed
 * on to ReplaceSettingsLine with a zero-based line index. The files are written and compared as
 * raw bytes, so a changed line end, blank or encoding shows up as a failure. EnsureSettingsFile
 * belongs before the read: it turns stvdata.new into stvdata.dat when no settings file is there
 * yet.
 */
#include "shell/settings_file.h"

#include "platform/file_lock.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace {

struct SoundLineCase {
    const char* name;
    QByteArray line3;
    bool soundOn;
};

class SoundSettingTest : public ::testing::TestWithParam<SoundLineCase> {};

TEST_P(SoundSettingTest, OnlyTheExactTextSoundOnTurnsSoundOn)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("stvdata.dat"), "pw\r\n\r\n" + GetParam().line3 + "\r\nextra\r\n");
    ProgramState state;
    // Starts from the opposite of the expected value, so a read that reports ok without setting
    // SoundEnabled fails the check below.
    state.SoundEnabled = !GetParam().soundOn;
    ASSERT_TRUE(ReadSoundSetting(dir.folder(), state).ok);
    EXPECT_EQ(state.SoundEnabled, GetParam().soundOn);
}

// The line end has to come off without trimming anything else: "Sound On " with its blank kept is
// a different text and leaves the sound off.
INSTANTIATE_TEST_SUITE_P(Lines, SoundSettingTest,
                         ::testing::Values(SoundLineCase{"SoundOn", "Sound On", true},
                                           SoundLineCase{"SoundOff", "Sound Off", false},
                                           SoundLineCase{"LowerCase", "sound on", false},
                                           SoundLineCase{"TrailingBlank", "Sound On ", false},
                                           SoundLineCase{"LeadingBlank", " Sound On", false},
                                           SoundLineCase{"Empty", "", false}),
                         ParamName());

TEST(SoundSettingTest, LfOnlyFileIsReadToo)
{
    // With bare line feeds the empty second line must still be counted, or "Sound On" would no
    // longer be the third line.
    TempProgramFolder dir;
    dir.write(QStringLiteral("stvdata.dat"), "pw\n\nSound On\n");
    ProgramState state;
    ASSERT_TRUE(ReadSoundSetting(dir.folder(), state).ok);
    EXPECT_TRUE(state.SoundEnabled);
}

TEST(SoundSettingTest, MissingOrShortFileIsReportedByNameAndChangesNothing)
{
    TempProgramFolder dir;
    ProgramState state;
    state.SoundEnabled = true;
    SettingsReadResult missing = ReadSoundSetting(dir.folder(), state);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.contains(QStringLiteral("stvdata.dat")));

    // Two line ends make two lines, "pw" and an empty one; the end of the file after the last line
    // end is not counted as a third, hence "2 of the 3 lines" in the message.
    dir.write(QStringLiteral("stvdata.dat"), "pw\r\n\r\n");
    SettingsReadResult shortFile = ReadSoundSetting(dir.folder(), state);
    EXPECT_FALSE(shortFile.ok);
    EXPECT_TRUE(shortFile.message.contains(QStringLiteral("stvdata.dat")));
    EXPECT_TRUE(shortFile.message.contains(QStringLiteral("2 of the 3 lines")));
    // Still true from the start of the test: a failed read leaves the caller's earlier setting in
    // force instead of falling back to off.
    EXPECT_TRUE(state.SoundEnabled);
    EXPECT_EQ(dir.read(QStringLiteral("stvdata.dat")), QByteArray("pw\r\n\r\n"));
}

TEST(ReplaceSettingsLineTest, KeepsEveryOtherLineByteForByte)
{
    TempProgramFolder dir;
    // An ANSI-encoded reserved line and trailing lines another version may have written.
    const QByteArray before = "$argon2id$v=19$m=19456,t=2,p=1$c2FsdA$aGFzaA\r\nreserv\xe9 \t \r\nSound On\r\nfour\r\n  five  \r\n";
    // A lone \xe9 is not valid UTF-8, so a round trip through that encoding would alter line two,
    // and trimming would lose its blank and tab.
    dir.write(QStringLiteral("stvdata.dat"), before);

    const auto lines = ReadSettingsLines(dir.folder());
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 5);
    ASSERT_TRUE(ReplaceSettingsLine(dir.folder(), *lines, 2, SoundOffText).ok);

    QByteArray expected = before;
    expected.replace("Sound On", "Sound Off");
    EXPECT_EQ(dir.read(QStringLiteral("stvdata.dat")), expected);

    // Reads the lines again because line three has changed since. The expected text keeps
    // everything from the first line end onwards, so a shorter first line must not disturb what
    // follows it.
    ASSERT_TRUE(ReplaceSettingsLine(dir.folder(), *ReadSettingsLines(dir.folder()), 0, QStringLiteral("newrecord")).ok);
    EXPECT_EQ(dir.read(QStringLiteral("stvdata.dat")), "newrecord" + expected.mid(expected.indexOf("\r\n")));
}

TEST(ReplaceSettingsLineTest, FailedWriteKeepsTheOldSettings)
{
    TempProgramFolder dir;
    dir.writeSettings();
    const QByteArray before = dir.read(QStringLiteral("stvdata.dat"));
    // Makes the coming write break off after three bytes. The old content can survive this only if
    // the new text is not written straight over the existing file.
    atomicfile::failNextWriteAfterBytesForTesting(3);
    EXPECT_FALSE(ReplaceSettingsLine(dir.folder(), *ReadSettingsLines(dir.folder()), 2, SoundOffText).ok);
    EXPECT_EQ(dir.read(QStringLiteral("stvdata.dat")), before);
}

// Two computers share the program folder: the sound options were opened on one, the password
// changed on the other meanwhile. Saving the sound line keeps the new password; a password change
// made against the old password does not overwrite the new one; a lock held elsewhere is told.
TEST(ReplaceSettingsLineTest, ALineChangedOnAnotherComputerMeanwhileIsKept)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("stvdata.dat"), "old\r\n\r\nSound On\r\nfour\r\n");
    const QStringList seenWhenTheDialogOpened = *ReadSettingsLines(dir.folder());
    dir.write(QStringLiteral("stvdata.dat"), "new\r\n\r\nSound On\r\nfour\r\n");

    // The list passed in still has "old" on line one, yet the file keeps "new". Writing the whole
    // list back would undo the other computer's change, so the save has to work from the file's
    // present content.
    ASSERT_TRUE(ReplaceSettingsLine(dir.folder(), seenWhenTheDialogOpened, 2, SoundOffText).ok);
    EXPECT_EQ(dir.read(QStringLiteral("stvdata.dat")), QByteArray("new\r\n\r\nSound Off\r\nfour\r\n"));

    // The third argument is the text the caller believes is there. The file now says "new", so
    // "old" is refused, and the same change goes through once "new" is given.
    const atomicfile::WriteResult stale = ReplaceSettingsLineIfUnchanged(dir.folder(), 0, QStringLiteral("old"), QStringLiteral("mine"));
    EXPECT_FALSE(stale.ok);
    EXPECT_TRUE(stale.error.contains(QStringLiteral("another computer"))) << stale.error.toStdString();
    EXPECT_TRUE(ReplaceSettingsLineIfUnchanged(dir.folder(), 0, QStringLiteral("new"), QStringLiteral("mine")).ok);
    EXPECT_EQ(dir.read(QStringLiteral("stvdata.dat")), QByteArray("mine\r\n\r\nSound Off\r\nfour\r\n"));

    // Shortens the wait for a held lock to 50 ms, so the refused save below does not hold up the
    // test run.
    filelock::setWaitForTesting(std::chrono::milliseconds(50));
    {
        // The lock object lives until the end of this block, so the save is tried while the lock
        // is still held.
        const filelock::FileLock otherComputer(dir.path(SettingsLockFileName));
        ASSERT_TRUE(otherComputer.held());
        const atomicfile::WriteResult busy = ReplaceSettingsLine(dir.folder(), seenWhenTheDialogOpened, 2, SoundOnText);
        EXPECT_FALSE(busy.ok);
        EXPECT_TRUE(busy.error.contains(QStringLiteral("stvdata.dat"))) << busy.error.toStdString();
        EXPECT_TRUE(busy.error.contains(QStringLiteral("another computer"))) << busy.error.toStdString();
    }
    // Takes back the 50 ms set above, which would otherwise stay in force for later tests in the
    // same process.
    filelock::setWaitForTesting(std::nullopt);
    EXPECT_EQ(dir.read(QStringLiteral("stvdata.dat")), QByteArray("mine\r\n\r\nSound Off\r\nfour\r\n"));
}

TEST(EnsureSettingsFileTest, RenamesTheShippedFileOnceAndNeverOverAnExistingOne)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("stvdata.new"), "qumbrelo\r\n\r\nSound On\r\n");
    EnsureSettingsFile(dir.folder());
    EXPECT_FALSE(dir.exists(QStringLiteral("stvdata.new")));
    EXPECT_EQ(dir.read(QStringLiteral("stvdata.dat")), QByteArray("qumbrelo\r\n\r\nSound On\r\n"));

    dir.write(QStringLiteral("stvdata.dat"), "teacher\r\n\r\nSound Off\r\n");
    dir.write(QStringLiteral("stvdata.new"), "qumbrelo\r\n\r\nSound On\r\n");
    EnsureSettingsFile(dir.folder());
    // With both files present the rename is left out altogether: the teacher's settings stay, and
    // so does the shipped file.
    EXPECT_TRUE(dir.exists(QStringLiteral("stvdata.new")));
    EXPECT_EQ(dir.read(QStringLiteral("stvdata.dat")), QByteArray("teacher\r\n\r\nSound Off\r\n"));
}

TEST(EnsureSettingsFileTest, AnUpperCaseSettingsFileCountsAsPresent)
{
    TempProgramFolder dir;
    // On a file system that tells case apart, a plain look for stvdata.dat would miss this file
    // and rename the shipped one beside it. The read would then find "Sound On" instead of the
    // teacher's "Sound Off".
    dir.write(QStringLiteral("STVDATA.DAT"), "teacher\r\n\r\nSound Off\r\n");
    dir.write(QStringLiteral("stvdata.new"), "qumbrelo\r\n\r\nSound On\r\n");
    EnsureSettingsFile(dir.folder());
    EXPECT_TRUE(dir.exists(QStringLiteral("stvdata.new")));
    ProgramState state;
    state.SoundEnabled = true;
    ASSERT_TRUE(ReadSoundSetting(dir.folder(), state).ok);
    EXPECT_FALSE(state.SoundEnabled);
}

TEST(EnsureSettingsFileTest, NeitherFileIsNotAnErrorUntilTheRead)
{
    TempProgramFolder dir;
    // Must not create an empty file or report anything here; the missing file is reported by
    // ReadSoundSetting, which names it.
    EnsureSettingsFile(dir.folder());
    EXPECT_TRUE(QDir(dir.root()).isEmpty());
}

}  // namespace
