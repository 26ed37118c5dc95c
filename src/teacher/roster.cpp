#include "teacher/roster.h"

#include "teacher/student_order.h"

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
    for (const ListedRecord& record : listStudents(students, className))
        roster.append({recordLine(record.lines, 2), recordLine(record.lines, 3), record.file});
    return roster;
}

QString classTotalText(qsizetype students)
{
    return QStringLiteral("Total in Class: ") + QString::number(students);
}

namespace {

// The record files of the class whose key the password matches, `except` left out.
std::optional<QString> recordTakingPassword(const QStringList& files, const QString& password, const QString& except,
                                            const WhileChecking& whileChecking)
{
    QStringList keys;
    for (const QString& file : files)
        keys << (file == except ? QString() : recordKeyOf(file));
    const std::optional<qsizetype> match = firstMatchingKey(keys, password, signInWorkers(), whileChecking);
    return match ? std::optional<QString>(files.at(*match)) : std::nullopt;
}

QString passwordTakenText(const StudentsFolder& students, const QString& className, const QString& file)
{
    const QStringList lines = ReadRecordLines(students.recordPath(className, file)).value_or(QStringList());
    return passwordTakenText(RosterRow{recordLine(lines, 2), recordLine(lines, 3), file});
}

// The password is checked against the class folder as it is, not as the editor read it: another
// computer may have added a student or set a password since. The long part (a hash per key) runs
// before the lock; under the lock, only the records that appeared meanwhile are checked, so that
// two editors can never both give one password away.
class PasswordCheck {
public:
    PasswordCheck(const StudentsFolder& students, const QString& className, const QString& password, const QString& except,
                  const WhileChecking& whileChecking)
        : students_(students), className_(className), password_(password), except_(except),
          checked_(students.ListRecords(className))
    {
        if (const std::optional<QString> taken = recordTakingPassword(checked_, password_, except_, whileChecking))
            problem_ = passwordTakenText(students_, className_, *taken);
    }

    // Empty when the password is free; to be called again with the class's lock held.
    const QString& problem() const { return problem_; }

    void recheckUnderLock()
    {
        if (!problem_.isEmpty())
            return;
        QStringList appeared = students_.ListRecords(className_);
        appeared.removeIf([this](const QString& file) { return checked_.contains(file); });
        if (const std::optional<QString> taken = recordTakingPassword(appeared, password_, except_, {}))
            problem_ = passwordTakenText(students_, className_, *taken);
    }

private:
    const StudentsFolder& students_;
    QString className_;
    QString password_;
    QString except_;
    QStringList checked_;
    QString problem_;
};

}  // namespace

RosterSaveResult saveNewStudent(const StudentsFolder& students, const QString& className, const StudentEntry& entry,
                                const WhileChecking& whileChecking)
{
    if (entry.firstName.isEmpty() || entry.lastName.isEmpty() || entry.password.isEmpty())
        return refused(FillInAllText);
    PasswordCheck check(students, className, entry.password, {}, whileChecking);
    if (!check.problem().isEmpty())
        return refused(check.problem());
    const QString key = MakeRecordKey(entry.password);
    const ClassLock lock(students.classPath(className));
    if (!lock.held())
        return refusedForLock(lock.state());
    check.recheckUnderLock();
    if (!check.problem().isEmpty())
        return {false, check.problem(), true};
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
    std::optional<PasswordCheck> check;
    if (!entry.password.isEmpty()) {
        check.emplace(students, className, entry.password, shown.fileName, whileChecking);
        if (!check->problem().isEmpty())
            return refused(check->problem());
        newKey = MakeRecordKey(entry.password);  // hashed before the lock: it is held only for the files
        if (newKey.isEmpty())
            return refused(RecordNotSavedText);
    }

    const ClassLock lock(students.classPath(className));
    if (!lock.held())
        return refusedForLock(lock.state());
    if (check) {
        check->recheckUnderLock();
        if (!check->problem().isEmpty())
            return {false, check->problem(), true};
    }
    // Read under the lock, before anything changes: the lines as they are now (another computer may
    // have recorded a result meanwhile), and a record that cannot be read is not touched, since
    // writing only the names back would lose its results.
    const QString path = students.recordPath(className, shown.fileName);
    const std::optional<QStringList> read = ReadRecordLinesWhole(path);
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
