#pragma once
// Files the program rewrites (settings, student records, saved worksheets) are replaced atomically:
// the new content goes to a hidden temporary file in the same folder, is flushed to the disk and
// renamed over the old file, so a crash or power cut leaves the old file or the new one, never half.
#include <QByteArray>
#include <QString>

namespace atomicfile {

struct WriteResult {
    bool ok = false;
    QString error;  // for the user: names the file and what went wrong
};

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes);

// Tests only: the next write stops with an error after this many bytes of the temporary file
// have been written (as a full disk would); a negative value switches the fault off.
void failNextWriteAfterBytesForTesting(qint64 bytes);

}  // namespace atomicfile
