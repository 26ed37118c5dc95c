/*
 * Writes new content beside a file and then swaps it in by a rename. prepareFile does the part
 * that can fail for lack of space or rights and leaves the target untouched; it hands on just two
 * paths in a PreparedFile, which putInPlace uses for the rename, the folder sync and the sweep of
 * old leftovers. Failures on the way remove the temporary file and come back as a WriteResult. The
 * two variables at the top are test hooks shared by all calls and have no lock.
 */
#include "platform/atomic_file.h"

#include "platform/share_retry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace atomicfile {
namespace {

// Negative means no fault. Zero or more makes the next writeAll fail after that many bytes.
qint64 injectedFaultAfter = -1;
std::function<void(const QString&)> beforeRename;

// flush() merely hands Qt's buffer to the system; fsync makes the system put it on the disk.
// Without it the rename could reach the disk before the content does.
bool flushToDisk(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

// On Unix the new name is an entry in the folder, so the folder needs its own fsync for the rename
// to survive a power cut. A failure is ignored, because the file is already in place by then.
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
        // Asking for 10 bytes with content of 4 writes all 4 and still reports failure. The fault
        // is switched off before the write, so it strikes once.
        const qint64 allowed = std::min<qint64>(injectedFaultAfter, bytes.size());
        injectedFaultAfter = -1;
        file.write(bytes.constData(), allowed);
        return false;
    }
    return file.write(bytes) == bytes.size();
}

QString randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    // sizeof counts the closing zero of the string: 63 - 1 = 62, and bounded(62) gives 0 to 61,
    // the indexes of the letters and digits.
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof letters - 1))]);
    return suffix;
}

// Makes a new, empty temporary file beside the target (an exclusive create, so two computers
// never share one) and opens it for writing.
bool openTemporary(const QFileInfo& target, QFile& temp, QFileDevice::Permissions permissions)
{
    // Only a name that is already taken is worth another try, with a new suffix; after 50 clashes
    // it gives up.
    for (int attempt = 0; attempt < 50; ++attempt) {
        temp.setFileName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + TemporaryInfix + randomSuffix());
        if (temp.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions))
            return true;
        if (QFileInfo::exists(temp.fileName()) == false)
            return false;  // not a clash of names: the folder refuses new files
    }
    return false;
}

WriteResult writeError(const QString& path, const QString& why)
{
    return {false, QStringLiteral("Could not write \"%1\": %2").arg(QDir::toNativeSeparators(path), why), why};
}

}  // namespace

void failNextWriteAfterBytesForTesting(qint64 bytes) { injectedFaultAfter = bytes; }

void setBeforeRenameHookForTesting(std::function<void(const QString&)> hook) { beforeRename = std::move(hook); }

std::optional<PreparedFile> prepareFile(const QString& path, const QByteArray& bytes, WriteResult& failure)
{
    const QFileInfo target(path);
    // A replaced file keeps its permissions; a new one gets the usual ones, so that a saved
    // worksheet can be opened by others.
    const QFileDevice::Permissions permissions =
        target.exists() ? QFile(path).permissions()
                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup |
                              QFile::ReadOther;
    QFile temp;
    if (!openTemporary(target, temp, permissions)) {
        failure = writeError(path, temp.errorString());
        return std::nullopt;
    }
    if (!writeAll(temp, bytes) || !flushToDisk(temp)) {
        // Taken before close(), which can reset the error. A failed fsync or the test fault sets
        // no error in QFile, hence the fallback text.
        const QString why = temp.error() != QFile::NoError ? temp.errorString() : QStringLiteral("the disk may be full");
        temp.close();
        sharefs::removeFile(temp.fileName());
        failure = writeError(path, why);
        return std::nullopt;
    }
    // Closed for real before the rename: a network client refuses to rename a file that is still
    // open, and some delete the target first.
    temp.close();
    // Some file systems, network ones above all, report a failed write only on closing.
    if (temp.error() != QFile::NoError) {
        sharefs::removeFile(temp.fileName());
        failure = writeError(path, temp.errorString());
        return std::nullopt;
    }
    return PreparedFile{temp.fileName(), target.absoluteFilePath()};
}

WriteResult putInPlace(const PreparedFile& prepared)
{
    // Unlike the write fault, this hook stays set until it is replaced.
    if (beforeRename)
        beforeRename(prepared.temporary);
    if (const int error = sharefs::renameReplacing(prepared.temporary, prepared.target); error != 0) {
        sharefs::removeFile(prepared.temporary);
        const QString why = sharefs::errorText(error);
        return {false, QStringLiteral("Could not replace \"%1\": %2").arg(QDir::toNativeSeparators(prepared.target), why),
                why};
    }
    const QFileInfo target(prepared.target);
    syncFolder(target.absolutePath());
    // Runs after a successful rename, when this write's own temporary file no longer exists under
    // that name.
    removeOldTemporaryFiles(target.absolutePath(), target.fileName());
    return {true, {}};
}

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    WriteResult failure;
    const std::optional<PreparedFile> prepared = prepareFile(path, bytes, failure);
    return prepared ? putInPlace(*prepared) : failure;
}

// The rest after the prefix must be exactly six letters or digits: "Ab3dE9" passes, "Ab3d" does
// not.
bool isTemporaryFileOf(const QString& name, const QString& fileName)
{
    static const QRegularExpression suffix(QStringLiteral("^[A-Za-z0-9]{6}$"));
    const QString prefix = QLatin1Char('.') + fileName + TemporaryInfix;
    return name.startsWith(prefix) && suffix.match(name.mid(prefix.size())).hasMatch();
}

void removeOldTemporaryFiles(const QString& folder, const QString& fileName, std::chrono::seconds olderThan)
{
    // Ours: ".<name>.syntavo-XXXXXX"; from earlier versions: ".<name>.XXXXXX".
    const QRegularExpression ours(QStringLiteral("^\\.%1(?:%2|\\.)[A-Za-z0-9]{6}$")
                                      .arg(QRegularExpression::escape(fileName), QRegularExpression::escape(TemporaryInfix)));
    // The cutoff lies olderThan before now: with 3600 seconds, a file changed 59 minutes ago
    // stays.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-olderThan.count());
    // The wildcard only narrows the list, as it would also take a name such as ".<name>.backup";
    // the pattern above decides. Hidden is needed because names that start with a dot are hidden
    // on Unix.
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral(".") + fileName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (ours.match(entry.fileName()).hasMatch() && entry.lastModified().toUTC() < before)
            sharefs::removeFile(entry.absoluteFilePath());
    }
}

}  // namespace atomicfile
