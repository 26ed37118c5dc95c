#pragma once
// The results of one class or of every class as a CSV file for spreadsheet programs: one row per
// result with the class, the student's names, the last sign-in, the topic, the lesson and the
// percentage as a number. The file is UTF-8 with a byte-order mark and CR LF line ends, so that
// spreadsheet programs keep accented names; fields are quoted by the usual CSV rules, and a field
// that a spreadsheet would take for a formula is made inert, since names are typed by people.
#include "teacher/student_records.h"

#include <QByteArray>
#include <QList>

#include <optional>

struct ResultRow {
    QString className;
    QString firstName;
    QString lastName;
    QString lastSignIn; // empty before the first sign-in
    QString topic;
    QString lesson;
    QString result; // the record's result line, such as "85%"
};

// The rows of one record: one per lesson result, or a single row without topic and lesson when the
// student has no result yet, so that every student of the class appears.
QList<ResultRow> resultRows(const QString& className, const QStringList& record);

// One field as it stands in the file: quoted when it holds a comma, a quote or a line break, and
// led by an apostrophe when it begins like a formula ("=", "+", "-", "@", tab, carriage return).
QString csvField(const QString& text);

// A whole CSV file as spreadsheet programs read it: byte-order mark, the heading row, then the rows
// of fields as they stand in the file (csvField), each line ended by CR LF.
QByteArray csvFile(const QString& heading, const QList<QStringList>& rows);

// The whole file: byte-order mark, heading row, then the rows.
QByteArray resultsCsv(const QList<ResultRow>& rows);

struct ResultsExport {
    QByteArray csv;
    qsizetype unreadable = 0; // record files that could not be read and are left out
};

// The file for the classes named, in their order; each class's records in the student list's order.
ResultsExport exportResults(const StudentsFolder& students, const QStringList& classes);

// What the teacher is told when records were left out of the exported file.
QString recordsLeftOutOfExportText(qsizetype unreadable);

inline const QString ExportResultsCaption = QStringLiteral("Export Results");
