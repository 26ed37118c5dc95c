// Writes that fail: a full disk (the writer stops part-way) or a folder the program may not write
// in. The student goes on (the quest ends with its results, the sign-in welcomes) and is told in a
// sentence that the result or the sign-in was not saved and why; a setting that cannot be saved
// says so; and every file stays exactly as it was, with no temporary file left.
#include "damaged_program_folder.h"
#include "platform/atomic_file.h"
#include "quest_player.h"
#include "shell/navigation.h"
#include "shell/settings_file.h"
#include "support/param_name.h"
#include "support/screen_test.h"
#include "teacher/record_key.h"
#include "teacher/record_quest_result.h"
#include "teacher/sign_in.h"
#include "teacher/student_records.h"

#include <QFile>
#include <unistd.h>

namespace {

enum class Operation { QuestResult, SignIn, SaveSoundSetting };

struct WriteFailureCase {
    std::string name;
    Operation operation;
    qint64 failAfterBytes;  // the writer stops after this many bytes; -1: no fault
    bool readOnlyFolders = false;
    QString told;  // the student's last message: why the result or the sign-in was not saved
};

const QString DiskFull = QStringLiteral("your record could not be written (the disk may be full)");
const QString ReadOnly = QStringLiteral("the class folder cannot be written to");

// GoogleTest finds this overload by argument lookup and prints the row's name in a failure instead
// of a dump of its bytes.
void PrintTo(const WriteFailureCase& row, std::ostream* out) { *out << row.name; }

class WriteFailureTest : public ScreenTest, public ::testing::WithParamInterface<WriteFailureCase> {
protected:
    void SetUp() override { damage::fillProgramFolder(dir); }
    // An ASSERT in the test returns at once, so the cleanup at its end cannot be relied on. The
    // fault is set through a free function and would outlive this fixture, and a folder without
    // write permission would keep its files from being deleted, so both are undone before the base
    // class tears down.
    void TearDown() override
    {
        atomicfile::failNextWriteAfterBytesForTesting(-1);
        for (const QString& folder : {dir.root(), dir.path(QStringLiteral("students/Room 5"))})
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ScreenTest::TearDown();
    }
};

TEST_P(WriteFailureTest, NothingIsLostAndTheUserIsToldWhereItMatters)
{
    const WriteFailureCase& row = GetParam();
    if (row.readOnlyFolders && ::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    if (row.operation == Operation::SignIn) {
        // A record with a hashed key, so that the sign-in has no rename to do.
        const QByteArray record = dir.read(damage::RecordFile);
        QFile::remove(dir.path(damage::RecordFile));
        dir.write(QStringLiteral("students/Room 5/") + MakeRecordKey(QStringLiteral("pw")) + RecordExtension, record);
    }
    ASSERT_NE(showMainMenu(context), nullptr);
    const QMap<QString, QByteArray> before = damage::snapshot(dir);
    if (row.readOnlyFolders) {
        for (const QString& folder : {dir.root(), dir.path(QStringLiteral("students/Room 5"))})
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    atomicfile::failNextWriteAfterBytesForTesting(row.failAfterBytes);

    switch (row.operation) {
    case Operation::QuestResult: {
        state.StudentFile = dir.path(damage::RecordFile);
        state.StudentName = QStringLiteral("Ann Lee");
        const questplayer::QuestRun run = questplayer::QuestPlayer(state, platform).play(damage::Topic, QStringLiteral("Lesson One"));
        EXPECT_TRUE(run.ended);
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.messages.back().text, resultNotSavedText(row.told));
        break;
    }
    case Operation::SignIn: {
        ASSERT_TRUE(questplayer::signInToFirstClass(platform, QStringLiteral("pw")));
        ASSERT_GE(platform.messages.size(), 2U);
        EXPECT_EQ(platform.messages[platform.messages.size() - 2].text, QStringLiteral("Welcome Ann! Click <OK> to continue."));
        EXPECT_EQ(platform.messages.back().text, signInNotSavedText(row.told));
        EXPECT_FALSE(state.StudentFile.isEmpty()) << "the student plays on";
        break;
    }
    case Operation::SaveSoundSetting: {
        const std::optional<QStringList> lines = ReadSettingsLines(dir.folder());
        ASSERT_TRUE(lines.has_value());
        const atomicfile::WriteResult saved = ReplaceSettingsLine(dir.folder(), *lines, 2, SoundOffText);
        EXPECT_FALSE(saved.ok);
        EXPECT_TRUE(saved.error.contains(QStringLiteral("stvdata.dat"))) << saved.error.toStdString();
        break;
    }
    }

    atomicfile::failNextWriteAfterBytesForTesting(-1);
    QMap<QString, QByteArray> after = damage::snapshot(dir);
    // The chests answered went into the history; the disk filled up only for the result.
    if (row.operation == Operation::QuestResult)
        after.remove(damage::HistoryFile);
    EXPECT_EQ(after.keys(), before.keys());
    for (auto file = before.begin(); file != before.end(); ++file)
        EXPECT_TRUE(after.value(file.key()) == file.value()) << file.key().toStdString() << " changed";
}

INSTANTIATE_TEST_SUITE_P(Writes, WriteFailureTest,
                         ::testing::Values(WriteFailureCase{"QuestResultDiskFullAtOnce", Operation::QuestResult, 0, false, DiskFull},
                                           WriteFailureCase{"QuestResultDiskFullHalfWay", Operation::QuestResult, 20, false, DiskFull},
                                           WriteFailureCase{"QuestResultReadOnlyFolder", Operation::QuestResult, -1, true, ReadOnly},
                                           WriteFailureCase{"SignInDiskFullHalfWay", Operation::SignIn, 12, false, DiskFull},
                                           WriteFailureCase{"SignInReadOnlyFolder", Operation::SignIn, -1, true, ReadOnly},
                                           WriteFailureCase{"SoundSettingDiskFullHalfWay", Operation::SaveSoundSetting, 7, false, {}},
                                           WriteFailureCase{"SoundSettingReadOnlyFolder", Operation::SaveSoundSetting, -1, true, {}}),
                         ParamName());

}  // namespace
