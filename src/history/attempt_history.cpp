#include "history/attempt_history.h"

#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// Opens the history for reading and writing, made when missing; never through a symbolic link.
bool openHistory(QFile& file, const QString& path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    if (QFileInfo(path).isSymLink())
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadWrite);
#endif
}

// The whole file as it is now; nothing when it reads short.
std::optional<QByteArray> readAll(QFile& file)
{
    const qint64 size = file.size();
    if (!file.seek(0))
        return std::nullopt;
    QByteArray bytes = file.read(size);
    if (bytes.size() != size)
        return std::nullopt;
    return bytes;
}

// The newest lines of the history that fit in HistoryKeptBytes together with `line`, then it. A line
// cut short by a crash goes; lines are not parsed here (readers skip a damaged one anyway), so that
// trimming costs little more than copying.
QByteArray trimmed(const QByteArray& history, const QByteArray& line)
{
    qsizetype end = history.lastIndexOf('\n') + 1;  // past the last whole line
    qsizetype start = end;
    const qsizetype room = HistoryKeptBytes - line.size() - LineEnd.size();
    while (start > 0) {
        const qsizetype lineStart = start < 2 ? 0 : history.lastIndexOf('\n', start - 2) + 1;
        if (end - lineStart > room)
            break;
        start = lineStart;
    }
    return history.mid(start, end - start) + line + LineEnd;
}

enum class Standing { There, Gone, NoRecord };

// Whether the record is there, asked of the class folder's listing: a share's client may still
// give the attributes of a record that another computer has just renamed, and a history appended
// then would be made anew beside a record that is no longer there. (Opening the record to ask would
// leave its content in the client's cache, where a reader on this computer could take it for the
// record another computer has since rewritten.)
Standing recordStanding(const QString& recordPath)
{
    const QFileInfo record(recordPath);
    if (!RecordFilesIn(record.absolutePath()).contains(record.fileName()))
        return record.isSymLink() || record.isDir() ? Standing::NoRecord : Standing::Gone;
    return record.isFile() && !record.isSymLink() ? Standing::There : Standing::NoRecord;
}

RecordUpdate failed(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return RecordUpdate::Failed;
}

}  // namespace

QList<Attempt> parseHistory(const QByteArray& bytes)
{
    QList<Attempt> attempts;
    const QList<QByteArray> lines = bytes.split('\n');
    // The piece after the last line end is a line cut short, or nothing.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (std::optional<Attempt> attempt = parseAttemptLine(lines[i]))
            attempts.append(std::move(*attempt));
    }
    return attempts;
}

QList<Attempt> ReadHistory(const QString& historyPath)
{
    const QFileInfo info(historyPath);
    if (!info.isFile() || info.isSymLink())
        return {};
    QFile file(historyPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseHistory(file.readAll());
}

RecordUpdate AppendAttemptLocked(const QString& recordPath, const Attempt& attempt, QString* why)
{
    switch (recordStanding(recordPath)) {
    case Standing::There:
        break;
    case Standing::Gone:
        if (why)
            *why = RecordUpdateWhy(RecordUpdate::Gone);
        return RecordUpdate::Gone;
    case Standing::NoRecord:
        return failed(why, RecordUpdateWhy(RecordUpdate::Failed));
    }
    const QString path = historyPathOf(recordPath);
    const QByteArray line = attemptLine(attempt);
    QFile file;
    if (!openHistory(file, path))
        return failed(why, QStringLiteral("your answers could not be written (%1)").arg(file.errorString()));
    const qint64 size = file.size();
    if (size + line.size() + 2 * LineEnd.size() > HistoryCapBytes) {
        const std::optional<QByteArray> history = readAll(file);
        file.close();
        if (!history)
            return failed(why, QStringLiteral("your answers could not be read whole from the shared folder"));
        const atomicfile::WriteResult written = atomicfile::writeFileAtomically(path, trimmed(*history, line));
        if (!written.ok)
            return failed(why, QStringLiteral("your answers could not be written (%1)").arg(written.reason));
        return RecordUpdate::Saved;
    }
    QByteArray bytes = line + LineEnd;
    if (size > 0) {
        // A line cut short by a crash is ended first, so that this attempt stands on a line of its own.
        if (!file.seek(size - 1))
            return failed(why, QStringLiteral("your answers could not be read"));
        if (file.read(1) != "\n")
            bytes.prepend(LineEnd);
    }
    if (!file.seek(size) || file.write(bytes) != bytes.size() || !file.flush())
        return failed(why, QStringLiteral("your answers could not be written (%1)").arg(file.errorString()));
#ifdef Q_OS_UNIX
    ::fdatasync(file.handle());
#endif
    return RecordUpdate::Saved;
}

RecordUpdate RecordAttempt(ResultOwner& owner, const Attempt& attempt, QString* why)
{
    return UpdateOwnersRecord(owner, [&](const QString& recordPath) { return AppendAttemptLocked(recordPath, attempt, why); },
                              why);
}
