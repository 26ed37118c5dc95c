/*
 * Runs a caller's write on a signed-in student's record, and searches the class folder by name
 * when that record is gone. The first write, the search and the second write all happen under one
 * class lock. The owner's path moves only after a successful save.
 */
#include "teacher/record_owner.h"

#include <QFileInfo>

namespace {

// The records of the class folder whose first and last names are the owner's.
QStringList recordsNamed(const QString& classFolder, const ResultOwner& owner)
{
    // Names are compared exactly, letter case included, and a file whose lines cannot be read is
    // passed over.
    QStringList named;
    for (const QString& file : RecordFilesIn(classFolder)) {
        const QString path = classFolder + QLatin1Char('/') + file;
        const std::optional<QStringList> lines = ReadRecordLinesWhole(path);
        if (lines && recordLine(*lines, 2) == owner.firstName && recordLine(*lines, 3) == owner.lastName)
            named.append(path);
    }
    return named;
}

}  // namespace

RecordUpdate UpdateOwnersRecord(ResultOwner& owner, const std::function<RecordUpdate(const QString& recordPath)>& write,
                                QString* why)
{
    const QString classFolder = QFileInfo(owner.recordPath).absolutePath();
    if (!isRealFolder(classFolder)) {
        if (why)
            *why = RecordUpdateWhy(RecordUpdate::Gone);
        return RecordUpdate::Gone;
    }
    // Held until the function returns, so no other holder of the lock can rename a record between
    // the search and the second write.
    const ClassLock lock(classFolder);
    if (!lock.held())
        return updateOfLockState(lock.state(), why);
    const RecordUpdate update = write(owner.recordPath);
    // Any outcome but Gone is final. With an empty name the search could pick a record that merely
    // lacks names.
    if (update != RecordUpdate::Gone || owner.firstName.isEmpty() || owner.lastName.isEmpty())
        return update;
    const QStringList named = recordsNamed(classFolder, owner);
    if (named.size() != 1) {
        if (why) {
            *why = named.isEmpty() ? QStringLiteral("your record was removed or changed on another computer")
                                   : QStringLiteral("your password was changed and more than one student of your "
                                                    "class has your name");
        }
        return RecordUpdate::Gone;
    }
    const RecordUpdate renamed = write(named.first());
    if (renamed == RecordUpdate::Saved)
        owner.recordPath = named.first();
    return renamed;
}
