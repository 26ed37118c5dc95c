#include "teacher/roster.h"

#include "teacher/record_key.h"
#include "teacher/sign_in.h"

namespace {

// A name is one line of the record: a line break typed or pasted into it would shift every line
// after it, so breaks become blanks.
QString oneLine(QString name)
{
    name.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name;
}

RosterSaveResult refused(const QString& message)
{
    return {false, message};
}

QString passwordTakenText(const RosterRow& other)
{
    return QStringLiteral("Error: Another student (") + other.text() +
           QStringLiteral(") is already using this password");
}

} // namespace

Roster FillRoster(const StudentsFolder& students, const QString& className)
{
    Roster roster;
    const QStringList files = students.ListRecords(className);
    for (const QString& file : files) {
        const QStringList lines = ReadRecordLines(students.recordPath(className, file)).value_or(QStringList());
        roster.append({recordLine(lines, 2), recordLine(lines, 3), file});
    }
    return roster;
}

QString classTotalText(qsizetype students)
{
    return QStringLiteral("Total in Class: ") + QString::number(students);
}

std::optional<qsizetype> passwordTakenBy(const Roster& roster, const QString& password, std::optional<qsizetype> except)
{
    // The keys are checked on several threads, as at sign-in; the excepted row's place is kept by an
    // empty key, which matches nothing.
    QStringList keys;
    for (qsizetype j = 0; j < roster.size(); ++j)
        keys << (j == except ? QString() : recordKeyOf(roster[j].fileName));
    return firstMatchingKey(keys, password);
}

RosterSaveResult saveNewStudent(const StudentsFolder& students, const QString& className, const Roster& roster,
                                const StudentEntry& entry)
{
    if (entry.firstName.isEmpty() || entry.lastName.isEmpty() || entry.password.isEmpty())
        return refused(FillInAllText);
    if (const std::optional<qsizetype> other = passwordTakenBy(roster, entry.password))
        return refused(passwordTakenText(roster[*other]));
    const QString key = MakeRecordKey(entry.password);
    if (!students.CreateRecord(className, key, oneLine(entry.firstName), oneLine(entry.lastName)))
        return refused(RecordNotSavedText);
    return {true, {}};
}

RosterSaveResult saveEditedStudent(const StudentsFolder& students, const QString& className, const Roster& roster,
                                   qsizetype row, const StudentEntry& entry)
{
    if (entry.firstName.isEmpty() || entry.lastName.isEmpty())
        return refused(FillInAllText);
    if (row < 0 || row >= roster.size())
        return refused(RecordUnreadableText);
    // Read before anything changes: a record that cannot be read would lose its results if only the
    // names were written back.
    const std::optional<QStringList> read = ReadRecordLines(students.recordPath(className, roster[row].fileName));
    if (!read)
        return refused(RecordUnreadableText);

    QString fileName = roster[row].fileName;
    if (!entry.password.isEmpty()) {
        if (const std::optional<qsizetype> other = passwordTakenBy(roster, entry.password, row))
            return refused(passwordTakenText(roster[*other]));
        const std::optional<QString> renamed =
            students.RenameRecord(className, fileName, MakeRecordKey(entry.password));
        if (!renamed)
            return refused(RecordNotSavedText);
        fileName = *renamed;
    }

    QStringList lines = withFullHeader(*read);
    lines[1] = oneLine(entry.firstName);
    lines[2] = oneLine(entry.lastName);
    if (!WriteRecordLines(students.recordPath(className, fileName), lines))
        return refused(RecordNotSavedText);
    return {true, {}};
}
