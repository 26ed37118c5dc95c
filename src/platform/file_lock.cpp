#include "platform/file_lock.h"

#include "platform/share_retry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <random>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace filelock {
namespace {

bool locksTakenOut = false;
std::optional<std::chrono::milliseconds> testWait;

const QString OwnerFileName = QStringLiteral("owner");

// Short, jittered pauses between attempts: an operation under a lock lasts milliseconds, and
// waiters that retried in step would keep meeting each other.
std::chrono::milliseconds pauseBeforeRetry()
{
    thread_local std::minstd_rand random(std::random_device{}());
    // Gives 5 to 24 milliseconds.
    return std::chrono::milliseconds(5 + static_cast<int>(random() % 20));
}

// Who holds a lock, as its holder wrote it: the process, the program, the computer, the computer's
// own id and its boot (so that a process number of an earlier boot is never taken for a live one).
// The lock files of earlier versions hold the same lines.
QByteArray ownerText()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
           QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

bool processRuns(qint64 pid)
{
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
#else
    Q_UNUSED(pid);
    return true;  // not known: the lock is left to its age
#endif
}

// A holder on this computer, since its last boot, whose process has ended.
bool ownerIsGoneFromThisComputer(const QByteArray& owner)
{
    const QList<QByteArray> lines = owner.split('\n');
    if (lines.size() < 5)
        return false;
    bool ok = false;
    const qint64 pid = lines[0].toLongLong(&ok);
    const bool here = lines[3] == QSysInfo::machineUniqueId() && lines[4] == QSysInfo::bootUniqueId();
    return ok && here && !processRuns(pid);
}

QByteArray readSmall(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096);  // closed at once: a server refuses to delete a file someone has open
}

// What a lock found taken says of its holder: its text (empty while being written, or when its
// holder died first) and when it was written.
struct Holder {
    QByteArray owner;
    QDateTime written;
};

Holder holderOf(const QString& lockPath)
{
    const QFileInfo lock(lockPath);
    if (lock.isDir()) {
        const QString ownerPath = lockPath + QLatin1Char('/') + OwnerFileName;
        const QFileInfo owner(ownerPath);
        return {readSmall(ownerPath), owner.exists() ? owner.lastModified() : lock.lastModified()};
    }
    return {readSmall(lockPath), lock.lastModified()};  // the lock file of an earlier version
}

int makeFolder(const QString& path)
{
#ifdef Q_OS_UNIX
    return ::mkdir(QFile::encodeName(path).constData(), 0777) == 0 ? 0 : errno;
#else
    if (QFileInfo::exists(path))
        return EEXIST;
    return QDir().mkdir(path) ? 0 : EACCES;
#endif
}

int removeFolder(const QString& path)
{
    return sharefs::retryWhileRefused([&path] {
#ifdef Q_OS_UNIX
        return ::rmdir(QFile::encodeName(path).constData()) == 0 ? 0 : errno;
#else
        return QDir().rmdir(path) ? 0 : EBUSY;
#endif
    });
}

// Removes a lock folder (its owner file, then the folder) or an earlier version's lock file.
void removeLock(const QString& path)
{
    if (QFileInfo(path).isDir()) {
        sharefs::removeFile(path + QLatin1Char('/') + OwnerFileName);
        removeFolder(path);
    } else {
        sharefs::removeFile(path);
    }
}

// A lock whose holder wrote nothing is watched on this computer's clock, not by its time stamp,
// which comes from the server's clock on a share: unchanged for EmptyLockAbandonedAfter, its maker
// died between making it and writing its name.
class EmptyLockWatch {
public:
    bool abandoned(const Holder& holder)
    {
        if (!holder.owner.isEmpty()) {
            watching_ = false;
            return false;
        }
        if (!watching_ || holder.written != written_) {
            watching_ = true;
            written_ = holder.written;
            since_.start();
            return false;
        }
        return since_.elapsed() >= EmptyLockAbandonedAfter.count();
    }

private:
    bool watching_ = false;
    QDateTime written_;
    QElapsedTimer since_;
};

// Takes a stale lock away. It is first renamed to a name of its own, so that of several waiters
// only one takes it; should a live lock have been made in its place meanwhile (its holder is no
// longer the one judged stale), it is put back.
void takeOver(const QString& lockPath, const Holder& stale)
{
    const QString taken = lockPath + QStringLiteral(".abandoned-") +
                          QString::number(QRandomGenerator::global()->generate64(), 36);
    if (sharefs::renameNotReplacing(lockPath, taken) != 0)
        return;
    if (holderOf(taken).owner == stale.owner)
        removeLock(taken);
    else if (sharefs::renameNotReplacing(taken, lockPath) != 0)
        removeLock(taken);
}

bool isStale(const Holder& holder, EmptyLockWatch& emptyWatch)
{
    if (emptyWatch.abandoned(holder))
        return true;
    if (!holder.owner.isEmpty() && ownerIsGoneFromThisComputer(holder.owner))
        return true;
    return holder.written.isValid() &&
           holder.written.msecsTo(QDateTime::currentDateTime()) > static_cast<qint64>(StaleAfter.count());
}

}  // namespace

void takeLocksOutForTesting(bool out) { locksTakenOut = out; }

void setWaitForTesting(std::optional<std::chrono::milliseconds> wait) { testWait = wait; }

FileLock::FileLock(const QString& lockPath, std::optional<std::chrono::milliseconds> wait) : path_(lockPath)
{
    if (locksTakenOut) {
        state_ = State::Held;
        return;
    }
    const QDeadlineTimer deadline(wait.value_or(testWait.value_or(WaitBeforeGivingUp)));
    EmptyLockWatch emptyWatch;
    for (;;) {
        const int made = makeFolder(path_);
        if (made == 0) {
            QFile owner(path_ + QLatin1Char('/') + OwnerFileName);
            if (owner.open(QIODevice::WriteOnly | QIODevice::NewOnly) && owner.write(ownerText()) > 0) {
                owner.close();
                state_ = State::Held;
                return;
            }
            owner.close();
            removeLock(path_);
            state_ = State::Failed;
            return;
        }
        // The loser of a race for the same name is told "exists", or on some shares "not permitted".
        const bool taken = made == EEXIST || ((made == EPERM || made == EACCES) && QFileInfo::exists(path_));
        if (!taken) {
            state_ = State::Failed;
            return;
        }
        const Holder holder = holderOf(path_);
        if (isStale(holder, emptyWatch)) {
            takeOver(path_, holder);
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
    if (held() && !locksTakenOut) {
        // The lock is first renamed to a name of its own, which frees its name at once, and then
        // removed under that name. Removed in place, a folder stays "being deleted" on an SMB server
        // while anyone looks at it, and a client that looks at it then may fail for good.
        const QString aside = path_ + QStringLiteral(".released-") +
                              QString::number(QRandomGenerator::global()->generate64(), 36);
        removeLock(sharefs::renameNotReplacing(path_, aside) == 0 ? aside : path_);
    }
    released_ = true;
}

}  // namespace filelock
