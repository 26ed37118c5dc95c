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
    // Built from dir, so dir must be declared before it.
    const QString path = dir.path() + QStringLiteral("/.records.lock");

    // A lock as a program that stopped without letting go leaves it: made on `host` (this computer
    // when empty), naming a process that no longer runs, last touched `age` ago. As a lock folder
    // with its owner file, or (`asFile`) as an earlier version's lock file.
    void leaveLock(const QByteArray& host, std::chrono::seconds age, bool asFile = false) const
    {
        QProcess gone;
        gone.start(QStringLiteral("true"), {});
        ASSERT_TRUE(gone.waitForStarted());
        const qint64 gonePid = gone.processId();  // 0 once the process has ended
        ASSERT_TRUE(gone.waitForFinished());
        const QString ownerPath = asFile ? path : path + QStringLiteral("/owner");
        if (!asFile) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        QFile file(ownerPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const bool here = host.isEmpty();
        file.write(QByteArray::number(gonePid) + "\nsyntavo\n" +
                   (here ? QSysInfo::machineHostName().toUtf8() : host) + '\n' +
                   (here ? QSysInfo::machineUniqueId() : host) + '\n' + QSysInfo::bootUniqueId() + '\n');
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-age.count()), QFileDevice::FileModificationTime));
    }
    void removeLeftover() const
    {
        QDir(path).removeRecursively();
        QFile::remove(path);
    }
    // Everything in the folder but the lock itself.
    QStringList othersThanTheLock() const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral(".records.lock"));
        return names;
    }
};

TEST_F(FileLockTest, OneHolderAtATimeAndTheOthersGiveUpAfterTheirWait)
{
    {
        const filelock::FileLock first(path, Short);
        ASSERT_EQ(first.state(), filelock::State::Held);
        EXPECT_TRUE(QFileInfo::exists(path));
        // The second lock is tried in the same process, so the lock must also keep out another
        // holder inside one program.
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

// Both forms: this version's lock folder, and the lock file an earlier version leaves.
TEST_F(FileLockTest, AnotherComputersLeftoverLockIsRecoveredOnlyOnceItIsOld)
{
    const auto old = std::chrono::duration_cast<std::chrono::seconds>(filelock::StaleAfter) + std::chrono::seconds(5);
    for (const bool asFile : {false, true}) {
        SCOPED_TRACE(asFile ? "an earlier version's lock file" : "a lock folder");
        leaveLock("another-computer", std::chrono::seconds(5), asFile);
        EXPECT_EQ(filelock::FileLock(path, Short).state(), filelock::State::Busy);
        removeLeftover();
        leaveLock("another-computer", old, asFile);
        EXPECT_TRUE(filelock::FileLock(path, Short).held());
        EXPECT_EQ(othersThanTheLock(), QStringList());
    }
}

// Left by a program of this computer that is gone: recovered at once, whatever its age.
TEST_F(FileLockTest, AGoneProgramsLockOnThisComputerIsRecoveredAtOnce)
{
    for (const bool asFile : {false, true}) {
        SCOPED_TRACE(asFile ? "an earlier version's lock file" : "a lock folder");
        leaveLock({}, std::chrono::seconds(0), asFile);
        EXPECT_TRUE(filelock::FileLock(path, Short).held());
        EXPECT_EQ(othersThanTheLock(), QStringList());
    }
}

// A program that died between making the lock and writing its name into it (an empty lock folder,
// or an earlier version's empty lock file): taken over within the usual wait instead of blocking
// every sign-in until it is stale; one that is being written meanwhile (a live lock) is not.
TEST_F(FileLockTest, AnEmptyLeftoverLockIsTakenOverWithinTheWait)
{
    for (const bool asFile : {false, true}) {
        SCOPED_TRACE(asFile ? "an earlier version's lock file" : "a lock folder");
        const auto leaveEmptyLock = [this, asFile] {
            if (asFile) {
                QFile empty(path);
                ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
            } else {
                ASSERT_TRUE(QDir().mkpath(path));
            }
        };
        leaveEmptyLock();
        filelock::FileLock recovered(path, filelock::WaitBeforeGivingUp);
        EXPECT_TRUE(recovered.held());
        EXPECT_GT(QFileInfo(path + QStringLiteral("/owner")).size(), 0) << "the lock names its new holder";
        EXPECT_EQ(othersThanTheLock(), QStringList()) << "nothing else is left";
        recovered.release();
        EXPECT_FALSE(QFileInfo::exists(path));

        // Watched for less than the abandoned age, as while its maker is still writing into it: kept.
        leaveEmptyLock();
        const filelock::FileLock busy(path, milliseconds(filelock::EmptyLockAbandonedAfter.count() / 3));
        EXPECT_EQ(busy.state(), filelock::State::Busy);
        EXPECT_TRUE(QFileInfo::exists(path));
        removeLeftover();
    }
}

TEST_F(FileLockTest, ALockFileThatCannotBeMadeFailsAtOnce)
{
    // The folder does not exist, so no waiting could help. The result must be Failed and not Busy,
    // which is kept for a lock that someone else holds.
    EXPECT_EQ(filelock::FileLock(dir.path() + QStringLiteral("/missing/.lock"), std::chrono::seconds(30)).state(),
              filelock::State::Failed);
}

}  // namespace
