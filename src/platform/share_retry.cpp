/*
 * Puts renames and deletes through one retry loop, retryWhileRefused. Each operation hands it a
 * small function that makes the system call once and returns 0 or errno, and the loop decides from
 * that number whether to try again. The calling thread sleeps between tries.
 */
#include "platform/share_retry.h"

#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#endif

namespace sharefs {
namespace {

constexpr int Tries = 12;
constexpr unsigned long PauseMs = 80;  // about a second in all

// Some of these, such as EACCES, can also be lasting; they are then reported only after the last
// try.
bool isMomentaryRefusal(int error)
{
    return error == EBUSY || error == EACCES || error == EPERM || error == ETXTBSY || error == EAGAIN;
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

}  // namespace

int retryWhileRefused(const std::function<int()>& attempt)
{
    int error = 0;
    for (int i = 0; i < Tries; ++i) {
        error = attempt();
        if (error == 0 || !isMomentaryRefusal(error))
            return error;
        // The pause follows the last try too, so a lasting refusal costs 12 × 80 = 960 ms.
        QThread::msleep(PauseMs);
    }
    return error;
}

int renameReplacing(const QString& from, const QString& to)
{
    // Encoded once and held here, so the pointers stay valid through every try.
    const QByteArray source = native(from);
    const QByteArray target = native(to);
    return retryWhileRefused([&] { return std::rename(source.constData(), target.constData()) == 0 ? 0 : errno; });
}

int renameNotReplacing(const QString& from, const QString& to)
{
    const QByteArray source = native(from);
    const QByteArray target = native(to);
    return retryWhileRefused([&] {
#ifdef Q_OS_LINUX
        // The kernel checks and renames in one step here, so no other program can create the
        // target in between.
        if (::syscall(SYS_renameat2, AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), 1U /* RENAME_NOREPLACE */) == 0)
            return 0;
        // EINVAL and ENOSYS mean the file system or kernel lacks this call, so the check below
        // takes over. Other errors, EEXIST among them, go back to the loop.
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
#endif
        // The file system cannot refuse to replace by itself (many network clients): look first. The
        // callers hold the lock of the folder, so nobody of ours makes the target meanwhile.
        if (QFile::exists(to))
            return EEXIST;
        return std::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
    });
}

int removeFile(const QString& path)
{
    const QByteArray name = native(path);
    return retryWhileRefused([&] { return ::unlink(name.constData()) == 0 ? 0 : errno; });
}

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace sharefs
