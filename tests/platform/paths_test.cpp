/*
 * Checks that a relative path finds the files on disk whatever the case of its letters, folder by
 * folder. The tests lay out files with mixed case and compare the resolved path with the names as
 * they stand on disk.
 */
#include "platform/paths.h"

#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

class CaseInsensitivePathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write(QStringLiteral("Sounds/Gong.WAV"), "x");
        dir.write(QStringLiteral("graphics/titlescreen.jpg"), "x");
        dir.write(QStringLiteral("Nouns/Nouns.dir"), "x");
    }
    QString resolved(const QString& relative) const { return paths::resolve(dir.root(), relative); }
    TempProgramFolder dir;
};

TEST_F(CaseInsensitivePathTest, ExactNamesAreKept)
{
    EXPECT_EQ(resolved(QStringLiteral("graphics/titlescreen.jpg")), dir.path(QStringLiteral("graphics/titlescreen.jpg")));
}

TEST_F(CaseInsensitivePathTest, EveryComponentIsMatchedWithoutRegardToCase)
{
    // Backslashes part the names just as slashes do, and one at the start still means below the
    // root.
    EXPECT_EQ(resolved(QStringLiteral("\\sounds\\gong.wav")), dir.path(QStringLiteral("Sounds/Gong.WAV")));
    EXPECT_EQ(resolved(QStringLiteral("NOUNS/nouns.DIR")), dir.path(QStringLiteral("Nouns/Nouns.dir")));
}

TEST_F(CaseInsensitivePathTest, MissingNamesAreKeptAsWrittenUnderTheResolvedFolder)
{
    // Only the part that exists takes its spelling from the disk: sounds becomes Sounds, while
    // new.wav stays as given, so a new file lands in the existing folder.
    EXPECT_EQ(resolved(QStringLiteral("sounds/new.wav")), dir.path(QStringLiteral("Sounds/new.wav")));
    EXPECT_EQ(resolved(QStringLiteral("students/Room5/a.stu")), dir.path(QStringLiteral("students/Room5/a.stu")));
}

}  // namespace
