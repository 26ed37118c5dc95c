#pragma once
// The attempts of one class or of every class as a CSV file for spreadsheet programs: one row per
// answered item with the class, the student's names, when, the topic, the lesson, the line, the
// sentence, how it was played, its kind, whether the first try was right and the wrong pick. The
// file is written as the results export writes its file (teacher/results_csv.h): UTF-8 with a
// byte-order mark, CR LF line ends, the same quoting, and fields that begin like a formula made inert.
#include "history/attempt.h"
#include "teacher/student_records.h"

#include <QByteArray>
#include <QList>

struct AttemptRow {
    QString className;
    QString firstName;
    QString lastName;
    Attempt attempt;
};

// The whole file: byte-order mark, heading row, then the rows.
QByteArray attemptsCsv(const QList<AttemptRow>& rows);

struct AttemptsExport {
    QByteArray csv;
    qsizetype unreadable = 0; // record files that could not be read, whose attempts are left out
};

// The file for the classes named, in their order; each class's students in the student list's
// order, each student's attempts oldest first.
AttemptsExport exportAttempts(const StudentsFolder& students, const QStringList& classes);
