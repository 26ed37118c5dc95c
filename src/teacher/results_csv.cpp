/*
 * Turns the records of the named classes into one CSV file held in memory. exportResults reads
 * each class, resultRows flattens a record into rows, resultsCsv makes each row into finished
 * fields, and csvFile joins them. Escaping is done per field before csvFile, which adds only
 * commas, line ends and the byte-order mark. Records that could not be read add no row; they are
 * only counted.
 */
#include "teacher/results_csv.h"

#include "teacher/class_records.h"

#include <QRegularExpression>

namespace {

// The columns stand in the order in which resultsCsv lists a row's fields; change both together.
const QString Heading = QStringLiteral("Class,First Name,Last Name,Last Sign-In,Topic,Lesson,Percentage");

// "85%" as the number 85; any other result text stays text.
QString percentageField(const QString& result)
{
    // The pattern must cover the whole text: " 85 % " gives 85, while "8.5%" and "1000%" do not
    // match and go through csvField as text.
    static const QRegularExpression percent(QStringLiteral("^\\s*(\\d{1,3})\\s*%\\s*$"));
    const QRegularExpressionMatch match = percent.match(result);
    return match.hasMatch() ? match.captured(1) : csvField(result);
}

} // namespace

QList<ResultRow> resultRows(const QString& className, const QStringList& record)
{
    const QString signIn = recordLine(record, 1);
    const ResultRow student{
        className, recordLine(record, 2), recordLine(record, 3), signIn == NeverSignedIn ? QString() : signIn, {}, {},
        {}};
    QList<ResultRow> rows;
    for (const RecordResult& entry : recordResults(record)) {
        ResultRow row = student;
        row.topic = entry.topic;
        row.lesson = entry.lesson;
        row.result = entry.result;
        rows.append(row);
    }
    if (rows.isEmpty())
        rows.append(student);
    return rows;
}

QString csvField(const QString& text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    QString field = text;
    // The apostrophe goes in before the quoting, so that it ends up inside the quotes: =A1,B1
    // becomes "'=A1,B1".
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        field.prepend(QLatin1Char('\''));
    static const QRegularExpression needsQuotes(QStringLiteral("[,\"\r\n]"));
    // Quotes inside the field are doubled before the outer pair is added: say "hi" becomes "say
    // ""hi""".
    if (field.contains(needsQuotes))
        field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return field;
}

QByteArray csvFile(const QString& heading, const QList<QStringList>& rows)
{
    QString text = heading + QStringLiteral("\r\n");
    for (const QStringList& fields : rows)
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray resultsCsv(const QList<ResultRow>& rows)
{
    QList<QStringList> lines;
    for (const ResultRow& row : rows)
        lines.append({csvField(row.className), csvField(row.firstName), csvField(row.lastName),
                      csvField(row.lastSignIn), csvField(row.topic), csvField(row.lesson),
                      percentageField(row.result)});
    return csvFile(Heading, lines);
}

ResultsExport exportResults(const StudentsFolder& students, const QStringList& classes)
{
    ResultsExport result;
    QList<ResultRow> rows;
    for (const QString& className : classes) {
        const ClassRecords records = readClassRecords(students, className);
        result.unreadable += records.unreadable();
        for (const QStringList& record : records.readable)
            rows.append(resultRows(className, record));
    }
    result.csv = resultsCsv(rows);
    return result;
}

QString recordsLeftOutOfExportText(qsizetype unreadable)
{
    return QStringLiteral("Error: %1 student record(s) could not be read and are left out of the exported file.")
        .arg(unreadable);
}
