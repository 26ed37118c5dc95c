#include "teacher/roster.h"

#include "teacher/record_key.h"
#include "teacher/sign_in.h"

#include <QFileInfo>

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

RosterSaveResult refusedForLock(filelock::State state)
{
    return refused(state == filelock::State::Busy ? RecordsBusyText : RecordNotSavedText);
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

std::optional<qsizetype> passwordTakenBy(const Roster& roster, const QString& password, std::optional<qsizetype> except,
                                         const WhileChecking& whileChecking)
{
    // The keys are checked on several threads, as at sign-in; the excepted row's place is kept by an
    // empty key, which matches nothing.
    QStringList keys;
    for (qsizetype j = 0; j < roster.size(); ++j)
        keys << (j == except ? QString() : recordKeyOf(roster[j].fileName));
    return firstMatchingKey(keys, password, signInWorkers(), whileChecking);
}

RosterSaveResult saveNewStudent(const StudentsFolder& students, const QString& className, const Roster& roster,
                                const StudentEntry& entry, const WhileChecking& whileChecking)
{
    if (entry.firstName.isEmpty() || entry.lastName.isEmpty() || entry.password.isEmpty())
        return refused(FillInAllText);
    if (const std::optional<qsizetype> other = passwordTakenBy(roster, entry.password, std::nullopt, whileChecking))
        return refused(passwordTakenText(roster[*other]));
    const QString key = MakeRecordKey(entry.password);
    const ClassLock lock(students.classPath(className));
    if (!lock.held())
        return refusedForLock(lock.state());
    if (!students.CreateRecord(className, key, oneLine(entry.firstName), oneLine(entry.lastName)))
        return refused(RecordNotSavedText);
    return {true, {}};
}

RosterSaveResult saveEditedStudent(const StudentsFolder& students, const QString& className, const Roster& roster,
                                   qsizetype row, const StudentEntry& entry, const WhileChecking& whileChecking)
{
    if (entry.firstName.isEmpty() || entry.lastName.isEmpty())
        return refused(FillInAllText);
    if (row < 0 || row >= roster.size())
        return refused(RecordUnreadableText);
    const RosterRow& shown = roster[row];
    QString newKey;
    if (!entry.password.isEmpty()) {
        if (const std::optional<qsizetype> other = passwordTakenBy(roster, entry.password, row, whileChecking))
            return refused(passwordTakenText(roster[*other]));
        newKey = MakeRecordKey(entry.password);  // hashed before the lock: it is held only for the files
        if (newKey.isEmpty())
            return refused(RecordNotSavedText);
    }

    const ClassLock lock(students.classPath(className));
    if (!lock.held())
        return refusedForLock(lock.state());
    // Read under the lock, before anything changes: the lines as they are now (another computer may
    // have recorded a result meanwhile), and a record that cannot be read is not touched, since
    // writing only the names back would lose its results.
    const QString path = students.recordPath(className, shown.fileName);
    const std::optional<QStringList> read = ReadRecordLines(path);
    if (!read) {
        if (!QFileInfo::exists(path))
            return {false, RecordGoneText, true};
        return refused(RecordUnreadableText);
    }
    QStringList lines = withFullHeader(*read);
    if (entry.firstName != shown.firstName)
        lines[1] = oneLine(entry.firstName);
    if (entry.lastName != shown.lastName)
        lines[2] = oneLine(entry.lastName);

    if (newKey.isEmpty())
        return WriteRecordLines(path, lines) ? RosterSaveResult{true, {}} : refused(RecordNotSavedText);
    const std::optional<QString> renamed = students.RenameRecord(className, shown.fileName, newKey);
    if (!renamed)
        return refused(RecordNotSavedText);
    if (WriteRecordLines(students.recordPath(className, *renamed), lines))
        return {true, {}};
    // The new password must not stay without the names that went with it: the record goes back to
    // its old name, untouched. Should even that fail, the roster is read anew, so that it lists the
    // record where it is.
    const bool undone = students.RenameRecord(className, *renamed, recordKeyOf(shown.fileName)).has_value();
    return {false, RecordNotSavedText, !undone};
}
