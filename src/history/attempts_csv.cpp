/*
 * Gathers the attempts of the named classes and formats them as CSV. exportAttempts reads each
 * class with its histories, makes one row per attempt and adds up the unreadable records;
 * attemptsCsv then turns the rows into fields under the heading.
 */
#include "history/attempts_csv.h"

#include "history/missed_sentences.h"
#include "teacher/class_records.h"
#include "teacher/results_csv.h"

namespace {

// These twelve names stand in the same order as the fields attemptsCsv puts in a row; a column is
// added or moved in both places.
const QString Heading = QStringLiteral(
    "Class,First Name,Last Name,Date and Time,Topic,Lesson,Line,Sentence,Mode,Kind,First Try Right,Wrong Pick");
// Read by spreadsheet programs as a date and time.
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A pick stored with a right answer is left out, and a skip gets the fixed text that the missed
// sentences report also counts it under.
QString wrongPickOf(const ItemOutcome& outcome)
{
    switch (outcome.result) {
    case ItemOutcome::Result::Right: return {};
    case ItemOutcome::Result::Wrong: return outcome.wrongPick;
    case ItemOutcome::Result::Skipped: break;
    }
    return SkippedPick;
}

} // namespace

QByteArray attemptsCsv(const QList<AttemptRow>& rows)
{
    QList<QStringList> lines;
    for (const AttemptRow& row : rows) {
        const Attempt& a = row.attempt;
        // Stored text goes through csvField; the time, line number, mode and yes or no are made
        // from fixed characters without commas or quotes.
        lines.append({csvField(row.className),
                      csvField(row.firstName),
                      csvField(row.lastName),
                      a.when.toString(DateTimeFormat),
                      csvField(a.topic),
                      csvField(a.lesson),
                      QString::number(a.line),
                      csvField(a.sentence),
                      attemptModeName(a.mode),
                      csvField(a.kind),
                      a.outcome.firstTryRight() ? QStringLiteral("yes") : QStringLiteral("no"),
                      csvField(wrongPickOf(a.outcome))});
    }
    return csvFile(Heading, lines);
}

AttemptsExport exportAttempts(const StudentsFolder& students, const QStringList& classes)
{
    AttemptsExport result;
    QList<AttemptRow> rows;
    for (const QString& className : classes) {
        const ClassRecords records = readClassRecords(students, className, ClassHistories::Read);
        result.unreadable += records.unreadable();
        for (qsizetype i = 0; i < records.readable.size(); ++i) {
            const QStringList& record = records.readable[i];
            // Histories and readable records share the index i, which ties the attempts to the
            // student's names; a student without a history adds no rows.
            for (const Attempt& attempt : records.histories.value(i))
                rows.append({className, recordLine(record, 2), recordLine(record, 3), attempt});
        }
    }
    result.csv = attemptsCsv(rows);
    return result;
}
