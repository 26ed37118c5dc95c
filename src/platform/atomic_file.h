#pragma once
// Files the program rewrites (settings, student records, saved worksheets) are replaced atomically:
// the new content goes to a hidden temporary file in the same folder, is flushed to the disk and
// closed and renamed over the old file, so a crash or power cut leaves the old file or the new one,
// never half. The temporary file is ".<name>.syntavo-XXXXXX"; one that a crash left behind is
// removed by a later write of the same file once it is old.
#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace atomicfile {

struct WriteResult {
    WriteResult() = default;
    WriteResult(bool succeeded, QString errorText, QString reasonText = {})
        : ok(succeeded), error(std::move(errorText)), reason(std::move(reasonText)) {}
    bool ok = false;
    QString error;   // for the user: names the file and what went wrong
    QString reason;  // what went wrong alone, in the system's words ("No space left on device")
};

inline const QString TemporaryInfix = QStringLiteral(".syntavo-");
// Far longer than any write takes, even on a slow share, so that another computer's write in
// progress is never taken for a leftover.
inline constexpr std::chrono::seconds TemporaryFilesOldAfter{3600};

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes);

// The two halves of writeFileAtomically, for files that must change together: a file written,
// flushed and closed beside its target, then renamed over it.
struct PreparedFile {
    QString temporary;  // ".<name>.syntavo-XXXXXX" in the target's folder
    QString target;
};
// Nothing when the temporary file could not be written (it is removed; `failure` says why).
std::optional<PreparedFile> prepareFile(const QString& path, const QByteArray& bytes, WriteResult& failure);
// Renames the prepared file over its target; on failure the temporary file is removed.
WriteResult putInPlace(const PreparedFile& prepared);

// Whether `name` is the name of a temporary file this program makes for `fileName` in its folder.
bool isTemporaryFileOf(const QString& name, const QString& fileName);

// Removes the temporary files of `fileName` in `folder` (ours, and those of earlier versions,
// ".<name>.XXXXXX") that are older than `olderThan`.
void removeOldTemporaryFiles(const QString& folder, const QString& fileName,
                             std::chrono::seconds olderThan = TemporaryFilesOldAfter);

// Tests only: the next write stops with an error after this many bytes of the temporary file
// have been written (as a full disk would); a negative value switches the fault off.
void failNextWriteAfterBytesForTesting(qint64 bytes);
// Tests only: called with the temporary file's path just before it is renamed over the target.
void setBeforeRenameHookForTesting(std::function<void(const QString&)> hook);

}  // namespace atomicfile
