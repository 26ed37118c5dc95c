/*
 * Checks which folder the program takes as its root, by calling chooseProgramFolder on candidates
 * made of temporary folders. A data folder that was set explicitly is used or refused, with no
 * falling back to the others. Without one, an executable folder holding the catalogue is used, and
 * otherwise the user's folder is filled from the installed data. A refusal shows as an empty root
 * together with an error text, so the tests look at both.
 */
#include "platform/program_folder.h"

#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

class ProgramFolderTest : public ::testing::Test {
protected:
    ProgramFolderCandidates candidates() const
    {
        // The user's candidate is a subfolder that does not exist yet, so a test can tell whether
        // the choice created it. The first member stays empty; tests that need a setting assign
        // dataDir afterwards.
        return {{}, exe.root(), user.root() + QStringLiteral("/Syntavo"), installed.root()};
    }
    TempProgramFolder exe, user, installed, option;
};

config::Value onTheCommandLine(const QString& folder) { return {folder, {config::Origin::Kind::CommandLine, {}, 0}}; }
// The path and line are only reported in the choice's `how` text; no test here writes such a file.
config::Value inTheRoomsFile(const QString& folder) { return {folder, {config::Origin::Kind::File, QStringLiteral("/etc/xdg/Syntavo/syntavo.conf"), 1}}; }

TEST_F(ProgramFolderTest, DataDirOptionWinsAndMustExist)
{
    exe.write(QStringLiteral("directory.dat"), "");
    auto c = candidates();
    // This folder is empty and still accepted, as it comes from the command line. The same empty
    // folder named by the room's file is refused in the next test.
    c.dataDir = onTheCommandLine(option.root());
    EXPECT_EQ(chooseProgramFolder(c).root, option.root());

    // The executable folder still holds a catalogue here, so an empty root shows that a missing
    // folder is not quietly replaced by another candidate.
    c.dataDir = onTheCommandLine(option.path(QStringLiteral("missing")));
    const ProgramFolderChoice choice = chooseProgramFolder(c);
    EXPECT_TRUE(choice.root.isEmpty());
    EXPECT_TRUE(choice.error.contains(QStringLiteral("missing")));
}

// With the room's setting a brand-new account starts on the share and copies nothing into its
// home; a share that is not mounted (an empty folder) stops the program instead of splitting the class.
TEST_F(ProgramFolderTest, TheRoomsDataDirIsUsedAsItIsAndNeverReplacedByTheUsersCopy)
{
    // Gives the choice something it could copy into the user's folder, so that the refusal and the
    // missing copy below mean something.
    installed.write(QStringLiteral("directory.dat"), "nouns\r\n");
    auto c = candidates();
    c.dataDir = inTheRoomsFile(option.root());
    const ProgramFolderChoice unmounted = chooseProgramFolder(c);
    EXPECT_TRUE(unmounted.root.isEmpty());
    EXPECT_TRUE(unmounted.error.contains(QStringLiteral("Is the classroom share mounted"))) << unmounted.error.toStdString();

    option.write(QStringLiteral("directory.dat"), "nouns\r\n");
    const ProgramFolderChoice room = chooseProgramFolder(c);
    EXPECT_EQ(room.root, option.root());
    EXPECT_TRUE(room.how.contains(QStringLiteral("syntavo.conf, line 1"))) << room.how.toStdString();
    EXPECT_FALSE(QFileInfo::exists(user.root() + QStringLiteral("/Syntavo")));
}

TEST_F(ProgramFolderTest, ExecutableFolderHoldingTheCatalogueIsAPortableCopy)
{
    // The file is empty and its name in capitals: its presence is what counts, whatever the case
    // of its letters.
    exe.write(QStringLiteral("DIRECTORY.DAT"), "");
    EXPECT_EQ(chooseProgramFolder(candidates()).root, exe.root());
}

TEST_F(ProgramFolderTest, FirstRunFillsTheUserFolderWithoutOverwritingLaterChanges)
{
    installed.write(QStringLiteral("directory.dat"), "nouns\r\n");
    installed.write(QStringLiteral("stvdata.new"), "qumbrelo\r\n\r\nSound On\r\n");
    installed.write(QStringLiteral("sounds/gong.wav"), "RIFF");

    const ProgramFolderChoice first = chooseProgramFolder(candidates());
    ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    const QString userRoot = user.root() + QStringLiteral("/Syntavo");
    EXPECT_EQ(first.root, userRoot);
    EXPECT_TRUE(QFileInfo::exists(userRoot + QStringLiteral("/sounds/gong.wav")));

    // The second choice finds the user's folder already filled. Copying again would bring back
    // "nouns" and lose the teacher's text.
    user.write(QStringLiteral("Syntavo/directory.dat"), "changed by the teacher\r\n");
    EXPECT_EQ(chooseProgramFolder(candidates()).root, userRoot);
    EXPECT_EQ(user.read(QStringLiteral("Syntavo/directory.dat")), QByteArray("changed by the teacher\r\n"));
}

TEST_F(ProgramFolderTest, NoDataAnywhereIsAnError)
{
    const ProgramFolderChoice choice = chooseProgramFolder(candidates());
    EXPECT_TRUE(choice.root.isEmpty());
    EXPECT_FALSE(choice.error.isEmpty());
}

}  // namespace
