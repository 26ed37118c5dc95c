#include "teacher/class_records.h"

#include "history/attempt_history.h"
#include "teacher/student_order.h"

#include <algorithm>

namespace {

std::function<void()>& afterListing()
{
    static std::function<void()> hook;
    return hook;
}

struct Reading {
    QStringList files; // as listed, in order
    ClassRecords records;
    bool whole() const { return records.unreadable() == 0; }
};

struct ReadRecord {
    QStringList lines;
    QString path;
    QList<Attempt> history;
};

Reading readOnce(const StudentsFolder& students, const QString& className, ClassHistories histories)
{
    Reading reading;
    reading.files = students.ListRecords(className);
    reading.records.fileCount = reading.files.size();
    if (afterListing())
        afterListing()();
    QList<ReadRecord> read;
    for (const QString& file : std::as_const(reading.files)) {
        const QString path = students.recordPath(className, file);
        if (std::optional<QStringList> lines = ReadRecordLines(path)) {
            read.append({std::move(*lines), path,
                         histories == ClassHistories::Read ? ReadHistory(historyPathOf(path)) : QList<Attempt>()});
        }
    }
    std::stable_sort(read.begin(), read.end(),
                     [](const ReadRecord& a, const ReadRecord& b) { return listedBefore(a.lines, b.lines); });
    for (ReadRecord& record : read) {
        reading.records.readable.append(std::move(record.lines));
        reading.records.paths.append(record.path);
        if (histories == ClassHistories::Read)
            reading.records.histories.append(std::move(record.history));
    }
    return reading;
}

} // namespace

void setAfterListingForTesting(std::function<void()> hook) { afterListing() = std::move(hook); }

ClassRecords readClassRecords(const StudentsFolder& students, const QString& className, ClassHistories histories)
{
    const Reading reading = readOnce(students, className, histories);
    if (reading.whole() && students.ListRecords(className) == reading.files)
        return reading.records;
    // A record was renamed, rewritten, made or removed while the class was read. Every such change
    // holds the lock, so under it the class reads as one state.
    const ClassLock lock(students.classPath(className));
    if (lock.held())
        return readOnce(students, className, histories).records;
    // Busy for the whole wait, or a folder that takes no lock file (read-only, so nothing changes in
    // it): the better of the two readings without the lock.
    const Reading again = readOnce(students, className, histories);
    return again.records.unreadable() <= reading.records.unreadable() ? again.records : reading.records;
}
