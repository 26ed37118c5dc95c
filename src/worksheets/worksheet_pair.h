#pragma once
// A worksheet and its answer key change together. Both are first written beside their files, then
// a note naming the two new files is put beside the worksheet, both are renamed into place and the
// note is removed. A program that dies between the two renames leaves the note, and the next reading
// or saving of that worksheet finishes the renames: the sheet and its key are never of two saves.
#include "platform/atomic_file.h"

#include <QByteArray>
#include <QString>

namespace worksheets {

// ".<worksheet name>.syntavo-pair" beside the worksheet.
QString pairNotePath(const QString& sheetPath);

// Writes both files as one change. On failure before the first rename nothing has changed; should
// the second rename fail, the error says that the worksheet was saved and its key was not.
atomicfile::WriteResult writeSheetAndKey(const QString& sheetPath, const QByteArray& sheet, const QString& keyPath,
                                         const QByteArray& key);

// Finishes a save of the pair that was cut off after its note was written; nothing when there is
// no note. A note that names anything but this pair's own new files is removed unused.
void finishInterruptedSave(const QString& sheetPath, const QString& keyPath);

}  // namespace worksheets
