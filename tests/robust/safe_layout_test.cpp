// The safe layout of a classroom folder: students may write `students/` only; the settings file,
// the catalogue and the lessons are read-only to them, so that nobody can set a teacher password by
// editing a file. The program must start, sign a student in and record the quest there, and a
// setting it cannot save must say so. Folder permissions bind an ordinary user only: as the
// superuser these tests are skipped here and run again as an ordinary user by the test command.
#include "damaged_program_folder.h"
#include "quest_player.h"
#include "shell/navigation.h"
#include "shell/settings_file.h"
#include "support/screen_test.h"
#include "teacher/record_quest_result.h"
#include "teacher/sign_in.h"
#include "teacher/student_records.h"
#include "teacher/teacher_password.h"

#include <QDirIterator>
#include <QFile>
#include <unistd.h>

namespace {

constexpr QFile::Permissions ReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions ReadOnlyFile = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions Writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

class SafeLayoutTest : public ScreenTest {
protected:
    void SetUp() override
    {
        if (::geteuid() == 0)
            GTEST_SKIP() << "the superuser writes into read-only folders";
        damage::fillProgramFolder(dir);
        // Everything read-only but the students' folder and what is below it.
        QDirIterator it(dir.root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList entries;
        while (it.hasNext())
            entries << it.next();
        for (const QString& path : std::as_const(entries)) {
            if (!path.startsWith(dir.path(QStringLiteral("students"))))
                QFile::setPermissions(path, QFileInfo(path).isDir() ? ReadOnlyFolder : ReadOnlyFile);
        }
        QFile::setPermissions(dir.root(), ReadOnlyFolder);
    }
    void TearDown() override
    {
        QDirIterator it(dir.root(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QFile::setPermissions(dir.root(), Writable);
        while (it.hasNext())
            QFile::setPermissions(it.next(), Writable);
        ScreenTest::TearDown();
    }
};

TEST_F(SafeLayoutTest, AStudentSignsInAndTheQuestIsRecordedWhileTheSettingsCannotBeWritten)
{
    ASSERT_NE(showMainMenu(context), nullptr) << "the program starts on a read-only settings file";

    ASSERT_TRUE(questplayer::signInToFirstClass(platform, QStringLiteral("pw")));
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Welcome Ann! Click <OK> to continue."));
    ASSERT_FALSE(state.StudentFile.isEmpty());

    const size_t before = platform.messages.size();
    const questplayer::QuestRun run = questplayer::QuestPlayer(state, platform).play(damage::Topic, QStringLiteral("Lesson One"));
    EXPECT_TRUE(run.ended);
    for (size_t m = before; m < platform.messages.size(); ++m)
        EXPECT_FALSE(platform.messages[m].text.contains(QStringLiteral("could not be saved"))) << platform.messages[m].text.toStdString();
    const std::optional<QStringList> record = ReadRecordLines(state.StudentFile);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->join(QLatin1Char('\n')).contains(QStringLiteral("Lesson One"))) << record->join(QLatin1Char('|')).toStdString();

    const std::optional<QStringList> settings = ReadSettingsLines(dir.folder());
    ASSERT_TRUE(settings);
    const atomicfile::WriteResult soundSaved = ReplaceSettingsLine(dir.folder(), *settings, 2, SoundOffText);
    EXPECT_FALSE(soundSaved.ok);
    EXPECT_TRUE(soundSaved.error.contains(QStringLiteral("stvdata.dat"))) << soundSaved.error.toStdString();
    // The teacher's first login from here cannot store the password's hash; the plain line stays.
    EXPECT_FALSE(UpgradePlainTeacherPassword(dir.folder(), settings->value(0), settings->value(0)).ok);
    EXPECT_EQ(ReadSettingsLines(dir.folder()), settings);
}

}  // namespace
