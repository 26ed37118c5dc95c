#include "teacher/class_records.h"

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

Reading readOnce(const StudentsFolder& students, const QString& className)
{
    Reading reading;
    reading.files = students.ListRecords(className);
    reading.records.fileCount = reading.files.size();
    if (afterListing())
        afterListing()();
    for (const QString& file : std::as_const(reading.files)) {
        if (std::optional<QStringList> lines = ReadRecordLines(students.recordPath(className, file)))
            reading.records.readable.append(*lines);
    }
    std::stable_sort(reading.records.readable.begin(), reading.records.readable.end(), listedBefore);
    return reading;
}

} // namespace

void setAfterListingForTesting(std::function<void()> hook) { afterListing() = std::move(hook); }

ClassRecords readClassRecords(const StudentsFolder& students, const QString& className)
{
    const Reading reading = readOnce(students, className);
    if (reading.whole() && students.ListRecords(className) == reading.files)
        return reading.records;
    // A record was renamed, rewritten, made or removed while the class was read. Every such change
    // holds the lock, so under it the class reads as one state.
    const ClassLock lock(students.classPath(className));
    if (lock.held())
        return readOnce(students, className).records;
    // Busy for the whole wait, or a folder that takes no lock file (read-only, so nothing changes in
    // it): the better of the two readings without the lock.
    const Reading again = readOnce(students, className);
    return again.records.unreadable() <= reading.records.unreadable() ? again.records : reading.records;
}
