#pragma once
// The one reader of a whole class's records, for the class report, the results export and the
// progress chart, and of the histories beside them, for the reports and the export of attempts.
//
// Records change while a teacher reads them: a student signs in on another computer (the date is
// rewritten, and a record named by a plain key is renamed to its hashed key), a result is recorded,
// the roster is edited. Every such change runs under the class's lock; the reader first reads
// without it, so that a report never holds up a sign-in, and checks that nothing moved meanwhile:
// every listed record was read, and the folder lists the same records afterwards. Only when
// something did move is the class read once more under the lock, which holds a sign-in for no
// longer than the reading of the class's small files. A history read with its record is read in the
// same pass, so that the same check covers it: a record renamed with its history meanwhile sends the
// class to be read once more.
#include "history/attempt.h"
#include "teacher/student_records.h"

#include <QList>
#include <QStringList>

#include <functional>

// The records of a class in the listing order (student_order.h), as the reports read them.
struct ClassRecords {
    QList<QStringList> readable; // every line of each record that could be read
    QStringList paths;           // the file of each readable record, row for row
    // Read with ClassHistories::Read: the history of each readable record, row for row.
    QList<QList<Attempt>> histories;
    qsizetype fileCount = 0;     // every record file of the class, read or not
    qsizetype unreadable() const { return fileCount - readable.size(); }
};

enum class ClassHistories { Skip, Read };

ClassRecords readClassRecords(const StudentsFolder& students, const QString& className,
                              ClassHistories histories = ClassHistories::Skip);

// Tests only: run by every reading of a class between its listing of the folder and its reading of
// the records, so that a test can change the folder there as another computer may; empty: nothing.
void setAfterListingForTesting(std::function<void()> afterListing);
