/*
 * Takes a lock file by trying repeatedly until it succeeds, fails outright or runs out of time.
 * The constructor does all the waiting and blocks its thread, so callers must check the state
 * afterwards.
 */
#include "platform/file_lock.h"

#include <QDeadlineTimer>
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
    // Gives 5 to 24 milliseconds.
    return std::chrono::milliseconds(5 + static_cast<int>(random() % 20));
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
    // The caller's wait comes first, then the one set for tests, then the default.
    const QDeadlineTimer deadline(wait.value_or(testWait.value_or(WaitBeforeGivingUp)));
    for (;;) {
        if (lock_->tryLock(0)) {
            state_ = State::Held;
            return;
        }
        // Any error other than a lock held elsewhere ends the attempt at once, as waiting would
        // not cure it.
        if (lock_->error() != QLockFile::LockFailedError) {
            state_ = State::Failed;
            return;
        }
        if (deadline.hasExpired()) {
            state_ = State::Busy;
            return;
        }
        // The last pause is cut to the time left: with 8 ms remaining, a pause of 20 becomes 8.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(pauseBeforeRetry().count(),
                                                                    std::max<qint64>(deadline.remainingTime(), 1))));
    }
}

FileLock::~FileLock() { release(); }

void FileLock::release()
{
    // There is no lock object when locks are taken out for testing.
    if (held() && lock_)
        lock_->unlock();
    released_ = true;
}

}  // namespace filelock
