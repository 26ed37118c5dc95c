#include "platform/file_lock.h"

#include "support/printers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;
constexpr milliseconds Short{50};

class FileLockTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/.records.lock");

    // A lock file as a program that stopped without letting go leaves it: made on `host` (this
    // computer when empty), naming a process that no longer runs, last touched `age` ago.
    void leaveLockFile(const QByteArray& host, std::chrono::seconds age) const
    {
        QProcess gone;
        gone.start(QStringLiteral("true"), {});
        ASSERT_TRUE(gone.waitForStarted());
        const qint64 gonePid = gone.processId();  // 0 once the process has ended
        ASSERT_TRUE(gone.waitForFinished());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const bool here = host.isEmpty();
        file.write(QByteArray::number(gonePid) + "\nsyntavo\n" +
                   (here ? QSysInfo::machineHostName().toUtf8() : host) + '\n' +
                   (here ? QSysInfo::machineUniqueId() : host) + '\n' + QSysInfo::bootUniqueId() + '\n');
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-age.count()), QFileDevice::FileModificationTime));
    }
};

TEST_F(FileLockTest, OneHolderAtATimeAndTheOthersGiveUpAfterTheirWait)
{
    {
        const filelock::FileLock first(path, Short);
        ASSERT_EQ(first.state(), filelock::State::Held);
        EXPECT_TRUE(QFileInfo::exists(path));
        const filelock::FileLock second(path, Short);
        EXPECT_EQ(second.state(), filelock::State::Busy);
        EXPECT_FALSE(second.held());
    }
    EXPECT_FALSE(QFileInfo::exists(path)) << "the lock file goes with the lock";
    filelock::FileLock again(path, Short);
    EXPECT_TRUE(again.held());
    again.release();
    EXPECT_FALSE(again.held());
    EXPECT_TRUE(filelock::FileLock(path, Short).held());
}

TEST_F(FileLockTest, AnotherComputersLeftoverLockIsRecoveredOnlyOnceItIsOld)
{
    leaveLockFile("another-computer", std::chrono::seconds(5));
    EXPECT_EQ(filelock::FileLock(path, Short).state(), filelock::State::Busy);
    leaveLockFile("another-computer", std::chrono::duration_cast<std::chrono::seconds>(filelock::StaleAfter) + std::chrono::seconds(5));
    EXPECT_TRUE(filelock::FileLock(path, Short).held());
}

// Left by a program of this computer that is gone: recovered at once, whatever its age.
TEST_F(FileLockTest, AGoneProgramsLockOnThisComputerIsRecoveredAtOnce)
{
    leaveLockFile({}, std::chrono::seconds(0));
    EXPECT_TRUE(filelock::FileLock(path, Short).held());
}

// A program that died between making the lock file and writing its name into it: the empty file is
// taken over within the usual wait instead of blocking every sign-in until it is stale; an empty
// file that is being written meanwhile (a live lock) is not.
TEST_F(FileLockTest, AnEmptyLeftoverLockIsTakenOverWithinTheWait)
{
    const auto leaveEmptyLockFile = [this] {
        QFile empty(path);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    };
    leaveEmptyLockFile();
    filelock::FileLock recovered(path, filelock::WaitBeforeGivingUp);
    EXPECT_TRUE(recovered.held());
    EXPECT_GT(QFileInfo(path).size(), 0) << "the lock file names its new holder";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "nothing else is left";
    recovered.release();

    // Watched for less than the abandoned age, as while its maker is still writing into it: kept.
    leaveEmptyLockFile();
    const filelock::FileLock busy(path, milliseconds(filelock::EmptyLockAbandonedAfter.count() / 3));
    EXPECT_EQ(busy.state(), filelock::State::Busy);
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(FileLockTest, ALockFileThatCannotBeMadeFailsAtOnce)
{
    EXPECT_EQ(filelock::FileLock(dir.path() + QStringLiteral("/missing/.lock"), std::chrono::seconds(30)).state(),
              filelock::State::Failed);
}

}  // namespace
