#pragma once
// The two reports of the teacher's student management: the class summary (every student of a class
// with the date of the last sign-in and every recorded result) and the individual report of one
// student. Both are composed as formatted documents that the editor shows, prints and saves like a
// worksheet.
#include "teacher/class_records.h"

#include <QStringList>

class QTextDocument;

// Replaces the document's content with the class summary report.
void BuildClassReport(QTextDocument& report, const QString& className, const ClassRecords& records,
                      const QString& today);

// Replaces the document's content with the individual report of the student named `studentName`
// (first name, blank, last name) whose record has the lines `record`.
void BuildStudentReport(QTextDocument& report, const QString& studentName, const QStringList& record,
                        const QString& today);

// What the teacher is told when records were left out of a class report.
QString recordsLeftOutText(qsizetype unreadable);

inline const QString StudentRecordUnreadableText =
    QStringLiteral("Error: This student's record could not be read, so there is no report for it.");
