#include "platform/file_lock.h"

#include "platform/share_retry.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <random>

namespace filelock {
namespace {

bool locksTakenOut = false;
std::optional<std::chrono::milliseconds> testWait;

// Short, jittered pauses between attempts: an operation under a lock lasts milliseconds, and
// waiters that retried in step would keep meeting each other.
std::chrono::milliseconds pauseBeforeRetry()
{
    thread_local std::minstd_rand random(std::random_device{}());
    return std::chrono::milliseconds(5 + static_cast<int>(random() % 20));
}

// A lock file is made empty and its owner written into it at once. One that stays empty was left by
// a program that died in between; it names no owner, so the lock file's own rule would keep it for
// StaleAfter. It is watched on this computer's clock, not by its time stamp, which comes from the
// server's clock on a share.
class EmptyLockWatch {
public:
    // True when the lock file has been empty and unchanged for EmptyLockAbandonedAfter of watching.
    bool abandoned(const QString& lockPath)
    {
        const QFileInfo info(lockPath);
        if (!info.exists() || info.size() != 0) {
            watching_ = false;
            return false;
        }
        const QDateTime modified = info.lastModified();
        if (!watching_ || modified != modified_) {
            watching_ = true;
            modified_ = modified;
            since_.start();
            return false;
        }
        return since_.elapsed() >= EmptyLockAbandonedAfter.count();
    }

private:
    bool watching_ = false;
    QDateTime modified_;
    QElapsedTimer since_;
};

// Removes an abandoned empty lock file. It is first renamed to a name of its own, so that of several
// waiters only one takes it; should a live lock have been made in its place meanwhile (it is not
// empty), it is put back.
void takeOverEmptyLock(const QString& lockPath)
{
    const QString taken = lockPath + QStringLiteral(".abandoned-") + QString::number(QRandomGenerator::global()->generate64(), 36);
    if (sharefs::renameReplacing(lockPath, taken) != 0)
        return;
    if (QFileInfo(taken).size() == 0)
        sharefs::removeFile(taken);
    else if (sharefs::renameNotReplacing(taken, lockPath) != 0)
        sharefs::removeFile(taken);
}

}  // namespace

void takeLocksOutForTesting(bool out) { locksTakenOut = out; }

void setWaitForTesting(std::optional<std::chrono::milliseconds> wait) { testWait = wait; }

FileLock::FileLock(const QString& lockPath, std::optional<std::chrono::milliseconds> wait)
{
    if (locksTakenOut) {
        state_ = State::Held;
        return;
    }
    lock_ = std::make_unique<QLockFile>(lockPath);
    lock_->setStaleLockTime(static_cast<int>(StaleAfter.count()));
    const QDeadlineTimer deadline(wait.value_or(testWait.value_or(WaitBeforeGivingUp)));
    EmptyLockWatch emptyWatch;
    for (;;) {
        if (lock_->tryLock(0)) {
            state_ = State::Held;
            return;
        }
        if (lock_->error() != QLockFile::LockFailedError) {
            state_ = State::Failed;
            return;
        }
        if (emptyWatch.abandoned(lockPath)) {
            takeOverEmptyLock(lockPath);
            continue;
        }
        if (deadline.hasExpired()) {
            state_ = State::Busy;
            return;
        }
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(pauseBeforeRetry().count(),
                                                                    std::max<qint64>(deadline.remainingTime(), 1))));
    }
}

FileLock::~FileLock() { release(); }

void FileLock::release()
{
    if (held() && lock_)
        lock_->unlock();
    released_ = true;
}

}  // namespace filelock
