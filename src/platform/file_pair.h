#pragma once
// Two files that change together (a worksheet and its answer key, a lesson's sentences and its
// answers). Both are first written beside their targets, then a note naming the two new files is
// put beside the first one, both are renamed into place and the note is removed. A program that dies
// between the two renames leaves the note, and the next reading or writing of the pair finishes the
// renames: the two files are never of two saves.
#include "platform/atomic_file.h"

#include <QByteArray>
#include <QString>

namespace filepair {

struct PairedFile {
    QString path;
    QByteArray bytes;
};

// ".<first file's name>.syntavo-pair" beside the first file.
QString notePath(const QString& firstPath);

// Writes both files as one change. On failure before the first rename nothing has changed; should
// the second rename fail, the first file is new and the error begins with `onlySecondFailed` ("The
// worksheet was saved, but its answer key was not. ").
atomicfile::WriteResult writeBoth(const PairedFile& first, const PairedFile& second, const QString& onlySecondFailed);

// Finishes a write of the pair that was cut off after its note was written; nothing when there is
// no note. A note that names anything but this pair's own new files is removed unused.
void finishInterruptedWrite(const QString& firstPath, const QString& secondPath);

}  // namespace filepair
