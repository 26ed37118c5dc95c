/*
 * Replaces a file's content in one step and reports failure as a message for the user. The bytes
 * are written to a temporary file, flushed, and renamed over the target; then the folder is
 * synced. Until the rename succeeds the target is untouched, and an early return lets the
 * temporary file's destructor delete it.
 */
#include "platform/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace atomicfile {
namespace {

qint64 injectedFaultAfter = -1;

bool flushToDisk(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    // flush() only hands Qt's buffer to the system; fsync() waits until the system has passed the
    // data on to the device.
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

// Makes the rename itself last through a power cut. Its result is ignored, since the new file is
// already in place.
void syncFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

bool writeAll(QFile& file, const QByteArray& bytes)
{
    if (injectedFaultAfter >= 0) {
        const qint64 allowed = std::min<qint64>(injectedFaultAfter, bytes.size());
        // Disarmed before the write, so one call to the test function fails one write only.
        injectedFaultAfter = -1;
        file.write(bytes.constData(), allowed);
        return false;
    }
    return file.write(bytes) == bytes.size();
}

}  // namespace

void failNextWriteAfterBytesForTesting(qint64 bytes) { injectedFaultAfter = bytes; }

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    // A rename is atomic only within one file system, which the shared folder provides.
    QTemporaryFile temp(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return {false, QStringLiteral("Could not write \"%1\": %2").arg(QDir::toNativeSeparators(path), temp.errorString())};
    // A replaced file keeps its permissions; a new one gets the usual ones, not the temporary
    // file's owner-only mode, so that a saved worksheet can be opened by others.
    temp.setPermissions(target.exists() ? QFile(path).permissions()
                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                              QFile::ReadGroup | QFile::ReadOther);
    if (!writeAll(temp, bytes) || !flushToDisk(temp)) {
        return {false, QStringLiteral("Could not write \"%1\": %2")
                           .arg(QDir::toNativeSeparators(path),
                                temp.error() != QFile::NoError ? temp.errorString() : QStringLiteral("the disk may be full"))};
    }
    temp.close();
    std::error_code ec;
    // Unlike QFile::rename(), this replaces an existing target.
    std::filesystem::rename(temp.fileName().toStdString(), path.toStdString(), ec);
    if (ec) {
        return {false, QStringLiteral("Could not replace \"%1\": %2")
                           .arg(QDir::toNativeSeparators(path), QString::fromStdString(ec.message()))};
    }
    // The temporary name is gone after the rename, so there is nothing left for the destructor to
    // remove.
    temp.setAutoRemove(false);
    syncFolder(folder);
    return {true, {}};
}

}  // namespace atomicfile
