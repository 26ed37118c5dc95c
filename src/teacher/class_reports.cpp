/*
 * Composes the class summary and the individual report from record lines already read, writing
 * them piece by piece through a ReportComposer. A format set on the composer stays in force until
 * it is changed, so each heading switches its styles on and off around its text. Both reports
 * share appendResults for the topics and lessons and differ there only in the indents.
 */
#include "teacher/class_reports.h"

#include "teacher/report_composer.h"

#include <QTextDocument>

namespace {

// The class report sets results below a student's name, so its indents are 5 and 10 blanks; the
// individual report uses none and 5.
struct Indents {
    QString topic;
    QString lesson;
};

// Lines 4 and later of a record: a line beginning with "*" heads a topic's group and the line after
// it is a lesson line; the line after a lesson line is its result.
void appendResults(ReportComposer& report, const QStringList& record, const Indents& indents)
{
    // The index moves on by whole groups. "*Verbs", "Lesson 1", "80", "Lesson 2", "90" gives the
    // topic Verbs, then "Lesson 1  (80)" and, in the next round without a new heading, "Lesson 2
    // (90)".
    qsizetype i = RecordHeaderLines;
    while (i < record.size()) {
        QString lesson = record[i++];
        if (lesson.startsWith(QLatin1Char('*'))) {
            report.bold(true);
            report.append(indents.topic + QStringLiteral("Topic:  ") + lesson.mid(1) + QLatin1Char('\n'));
            report.bold(false);
            // A record may end right after a topic line; reading on would index past the end of
            // the list.
            if (i == record.size())
                break;
            lesson = record[i++];
        }
        const QString result = record.value(i++); // a lesson line at the very end has no result line
        report.append(indents.lesson + lesson + QStringLiteral("  (") + result + QStringLiteral(")\n"));
    }
}

QString nameOf(const QStringList& record)
{
    return recordLine(record, 2) + QLatin1Char(' ') + recordLine(record, 3);
}

} // namespace

void BuildClassReport(QTextDocument& document, const QString& className, const ClassRecords& records,
                      const QString& today)
{
    ReportComposer report(document);
    report.align(Qt::AlignHCenter);
    report.font(ReportTitlePoints);
    report.bold(true);
    report.underline(true);
    report.append(QStringLiteral("Class Summary Report for ") + className + QStringLiteral("\n\n"));

    report.align(Qt::AlignLeft);
    report.font(ReportBodyPoints);
    report.bold(false);
    report.underline(false);
    report.append(QStringLiteral("Report Date: ") + today + QLatin1Char('\n'));
    // This counts every record file, also those that could not be read, so it can be higher than
    // the number of students listed below.
    report.append(QStringLiteral("Total Students: ") + QString::number(records.fileCount) + QStringLiteral("\n\n"));

    const Indents indents{QStringLiteral("     "), QStringLiteral("          ")};
    for (const QStringList& record : records.readable) {
        report.bold(true);
        report.underline(true);
        report.append(nameOf(record) + QLatin1Char('\n'));
        report.bold(false);
        report.underline(false);
        report.italic(true);
        report.append(QStringLiteral("Date last accessed: ") + recordLine(record, 1) + QLatin1Char('\n'));
        report.italic(false);
        appendResults(report, record, indents);
        report.append(QStringLiteral("\n"));
    }
}

void BuildStudentReport(QTextDocument& document, const QString& studentName, const QStringList& record,
                        const QString& today)
{
    ReportComposer report(document);
    report.align(Qt::AlignHCenter);
    report.font(ReportTitlePoints);
    report.underline(true);
    report.append(QStringLiteral("Syntavo Report for ") + studentName + QStringLiteral("\n\n"));

    report.align(Qt::AlignLeft);
    report.font(ReportBodyPoints);
    report.underline(false);
    report.append(QStringLiteral("Report Date: ") + today + QLatin1Char('\n'));
    report.bold(true);
    report.italic(true);
    report.append(QStringLiteral("(Student last used Syntavo on ") + recordLine(record, 1) + QStringLiteral(")\n\n"));
    report.italic(false);
    report.underline(true);
    report.append(QStringLiteral("Lesson Summary:\n\n"));
    report.bold(false);
    report.underline(false);

    // The whole report is about one student, so topics start at the margin.
    appendResults(report, record, Indents{QString(), QStringLiteral("     ")});
    report.append(QStringLiteral("\n"));
}

QString recordsLeftOutText(qsizetype unreadable)
{
    return QStringLiteral("Error: %1 student record(s) of this class could not be read and are left out of the report.")
        .arg(unreadable);
}
