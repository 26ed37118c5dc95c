/*
 * Takes a class list from checked rows to added students, and words what the teacher is told
 * before and after. checkClassList comes first and its ClassImport feeds everything else:
 * importQuestion describes it, addClassList saves its addable rows, and importReport compares it
 * with the rows that addClassList gave back. An empty problem text is what marks a row as addable
 * throughout. Rows and checks are matched by index, so the two lists must keep the same length and
 * order.
 */
#include "teacher/roster_import.h"

#include <algorithm>

namespace {

QString quotedFileName(const QString& fileName)
{
    return QLatin1Char('"') + fileName + QLatin1Char('"');
}

}  // namespace

qsizetype ClassImport::addable() const
{
    return std::count_if(checked.begin(), checked.end(),
                         [](const CheckedStudent& student) { return student.problem.isEmpty(); });
}

ClassImport checkClassList(const StudentsFolder& students, const QString& className, const QString& fileName,
                           const QList<ClassListRow>& rows, const WhileChecking& whileChecking)
{
    ClassImport import{fileName, rows, {}};
    QList<StudentEntry> toBeAdded;
    for (const ClassListRow& row : rows) {
        import.checked.append(checkNewStudent(students, className, row.entry, toBeAdded, whileChecking));
        if (import.checked.constLast().problem.isEmpty())
            toBeAdded.append(row.entry);
        if (whileChecking)
            whileChecking();  // a class without keys hashes only the new key: the window repaints all the same
    }
    return import;
}

QList<RefusedRow> refusedRows(const ClassImport& import)
{
    QList<RefusedRow> refused;
    for (qsizetype i = 0; i < import.rows.size(); ++i) {
        if (!import.checked[i].problem.isEmpty())
            refused.append({import.rows[i], import.checked[i].problem});
    }
    return refused;
}

QList<RefusedRow> addClassList(const StudentsFolder& students, const QString& className, const ClassImport& import)
{
    QList<CheckedStudent> addable;
    // The index in the import of each student in addable. With rows 0, 1 and 2 and row 1 refused,
    // it holds 0 and 2, so the second result belongs to row 2.
    QList<qsizetype> rowOf;
    for (qsizetype i = 0; i < import.rows.size(); ++i) {
        if (import.checked[i].problem.isEmpty()) {
            addable.append(import.checked[i]);
            rowOf.append(i);
        }
    }
    // saveNewStudents gives one result for each student in the order passed, which is what lets
    // results and rowOf share an index. With nothing addable it returns an empty list, and so does
    // this method.
    const QList<RosterSaveResult> results = saveNewStudents(students, className, addable);
    QList<RefusedRow> notAdded;
    for (qsizetype i = 0; i < results.size(); ++i) {
        if (!results[i].saved)
            notAdded.append({import.rows[rowOf[i]], results[i].message});
    }
    return notAdded;
}

namespace {

QString studentName(const StudentEntry& entry)
{
    // Line breaks become blanks so that a name cannot split a line of the message. Trimming
    // removes the joining blank when a name is missing, and leaves an empty text when both are,
    // which refusedLine tests for.
    return QString(nameAsRecorded(entry.firstName) + QLatin1Char(' ') + nameAsRecorded(entry.lastName)).trimmed();
}

QString studentsText(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 student") : QString::number(count) + QStringLiteral(" students");
}

QString linesText(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 line") : QString::number(count) + QStringLiteral(" lines");
}

// "Line 6 (Eve Ng): " and the reason.
QString refusedLine(const RefusedRow& refused)
{
    const QString name = studentName(refused.row.entry);
    return QStringLiteral("Line ") + QString::number(refused.row.line) +
           (name.isEmpty() ? QString() : QStringLiteral(" (") + name + QLatin1Char(')')) + QStringLiteral(": ") +
           refused.reason;
}

QStringList refusedLines(const QList<RefusedRow>& refused)
{
    QStringList lines;
    for (const RefusedRow& row : refused)
        lines << refusedLine(row);
    return lines;
}

}  // namespace

QString importQuestion(const ClassImport& import)
{
    const QList<RefusedRow> refused = refusedRows(import);
    const qsizetype addable = import.addable();
    // This text ends without a question, so the caller has to look at addable() to choose between
    // an OK box and a Yes/No box.
    if (addable == 0)
        return QStringLiteral("None of the students in ") + quotedFileName(import.fileName) + QStringLiteral(" can be added:\n") +
               refusedLines(refused).join(QLatin1Char('\n'));
    QStringList names;
    for (qsizetype i = 0; i < import.rows.size(); ++i) {
        if (import.checked[i].problem.isEmpty())
            names << studentName(import.rows[i].entry);
    }
    QString text = QStringLiteral("From ") + quotedFileName(import.fileName) + QStringLiteral(", ") + studentsText(addable) + QStringLiteral(" can be added: ") + names.join(QStringLiteral(", ")) + QStringLiteral(".\n\n");
    if (!refused.isEmpty())
        text += linesText(refused.size()) + QStringLiteral(" cannot be added:\n") +
                refusedLines(refused).join(QLatin1Char('\n')) + QStringLiteral("\n\n");
    // "other" makes sense only after a list of refused lines. With 3 addable and 2 refused the
    // question ends "the other 3 students?"; with a single addable row and none refused, "the
    // student?".
    const QString others = refused.isEmpty() ? QString() : QStringLiteral("other ");
    const QString whom = addable == 1 ? QStringLiteral("student") : studentsText(addable);
    return text + QStringLiteral("Do you want to add the ") + others + whom + QLatin1Char('?');
}

QString importReport(const ClassImport& import, const QList<RefusedRow>& notAdded)
{
    if (notAdded.isEmpty())
        return {};
    // The subtraction holds because notAdded comes from addClassList for this same import, and so
    // contains addable rows only: 5 addable and 2 not added leave 3 added.
    const qsizetype added = import.addable() - notAdded.size();
    const bool oneReason = std::all_of(notAdded.begin(), notAdded.end(),
                                       [&notAdded](const RefusedRow& row) { return row.reason == notAdded[0].reason; });
    // A lock that stayed busy or a folder that cannot be written refuses every row alike: said once.
    if (added == 0 && oneReason && notAdded.size() > 1)
        return notAdded[0].reason;
    // In that example the text begins "3 students were added. 2 lines could not be added after
    // all:". A single failed row also comes here, so its line number and name are shown.
    return (added == 0 ? QStringLiteral("No student was added") : studentsText(added) + (added == 1 ? QStringLiteral(" was added") : QStringLiteral(" were added"))) +
           QStringLiteral(". ") + linesText(notAdded.size()) + QStringLiteral(" could not be added after all:\n") +
           refusedLines(notAdded).join(QLatin1Char('\n'));
}
