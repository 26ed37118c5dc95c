#include "teacher/student_order.h"

#include "teacher/student_records.h"

#include <QCollator>

#include <algorithm>

namespace {

// One collator for every list: English rules fold letter case and accents at the first level, and
// read digits as numbers ("Room 9" before "Room 10"), whatever the desktop's language.
const QCollator& collator()
{
    static const QCollator byName = [] {
        QCollator c{QLocale(QLocale::English, QLocale::UnitedStates)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return byName;
}

}  // namespace

bool listedBefore(const QStringList& a, const QStringList& b)
{
    if (const int last = collator().compare(recordLine(a, 3), recordLine(b, 3)); last != 0)
        return last < 0;
    return collator().compare(recordLine(a, 2), recordLine(b, 2)) < 0;
}

void sortForListing(QList<ListedRecord>& records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const ListedRecord& a, const ListedRecord& b) { return listedBefore(a.lines, b.lines); });
}

QList<ListedRecord> listStudents(const StudentsFolder& students, const QString& className)
{
    QList<ListedRecord> records;
    for (const QString& file : students.ListRecords(className))
        records.append({file, ReadRecordLines(students.recordPath(className, file)).value_or(QStringList())});
    sortForListing(records);
    return records;
}
