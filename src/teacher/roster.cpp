#include "teacher/roster.h"

#include "teacher/student_order.h"

#include "teacher/record_key.h"
#include "teacher/sign_in.h"

#include <QFileInfo>

#include <algorithm>

namespace {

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

QString nameAsRecorded(QString name)
{
    name.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name;
}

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

QString passwordTakenText(const StudentEntry& other)
{
    return passwordTakenText(RosterRow{nameAsRecorded(other.firstName), nameAsRecorded(other.lastName), {}});
}

// Why the password cannot be given: the record of `files` (`except` left out) that it opens already
// names another student. Empty when it opens none.
QString passwordProblem(const StudentsFolder& students, const QString& className, const QStringList& files,
                        const QString& password, const QString& except, const WhileChecking& whileChecking)
{
    const std::optional<QString> taken = recordTakingPassword(files, password, except, whileChecking);
    return taken ? passwordTakenText(students, className, *taken) : QString();
}

// The records of `now` that are not among `checked`: made, or renamed to a new password, since.
QStringList appearedSince(QStringList now, const QStringList& checked)
{
    now.removeIf([&checked](const QString& file) { return checked.contains(file); });
    return now;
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
          checked_(students.ListRecords(className)),
          problem_(passwordProblem(students_, className_, checked_, password_, except_, whileChecking))
    {
    }

    // Empty when the password is free; to be called again with the class's lock held.
    const QString& problem() const { return problem_; }

    void recheckUnderLock()
    {
        if (problem_.isEmpty())
            problem_ = passwordProblem(students_, className_, appearedSince(students_.ListRecords(className_), checked_),
                                       password_, except_, {});
    }

private:
    const StudentsFolder& students_;
    QString className_;
    QString password_;
    QString except_;
    QStringList checked_;
    QString problem_;
};

// One checked student made into a record, the class's lock held: `present` lists the class's records
// as they were when the lock was taken, `addedHere` the students added under it before this one.
RosterSaveResult addCheckedStudent(const StudentsFolder& students, const QString& className, const CheckedStudent& student,
                                   const QStringList& present, QList<StudentEntry>& addedHere)
{
    if (!student.problem.isEmpty())
        return refused(student.problem);
    for (const StudentEntry& earlier : addedHere) {
        if (samePassword(earlier.password, student.entry.password))
            return refused(passwordTakenText(earlier));
    }
    const QString taken = passwordProblem(students, className, appearedSince(present, student.checkedFiles),
                                          student.entry.password, {}, {});
    if (!taken.isEmpty())
        return {false, taken, true};
    if (student.key.isEmpty() || !students.CreateRecord(className, student.key, nameAsRecorded(student.entry.firstName),
                                                        nameAsRecorded(student.entry.lastName)))
        return refused(RecordNotSavedText);
    addedHere.append(student.entry);
    return {true, {}};
}

}  // namespace

CheckedStudent checkNewStudent(const StudentsFolder& students, const QString& className, const StudentEntry& entry,
                               const QList<StudentEntry>& addedBefore, const WhileChecking& whileChecking)
{
    CheckedStudent checked{entry, {}, {}, {}};
    if (entry.firstName.isEmpty() || entry.lastName.isEmpty() || entry.password.isEmpty()) {
        checked.problem = FillInAllText;
        return checked;
    }
    for (const StudentEntry& earlier : addedBefore) {
        if (samePassword(earlier.password, entry.password)) {
            checked.problem = passwordTakenText(earlier);
            return checked;
        }
    }
    checked.checkedFiles = students.ListRecords(className);
    checked.problem = passwordProblem(students, className, checked.checkedFiles, entry.password, {}, whileChecking);
    if (checked.problem.isEmpty())
        checked.key = MakeRecordKey(entry.password);  // hashed before the lock: it is held only for the files
    return checked;
}

QList<RosterSaveResult> saveNewStudents(const StudentsFolder& students, const QString& className,
                                        const QList<CheckedStudent>& checked)
{
    QList<RosterSaveResult> results;
    const bool anyToAdd =
        std::any_of(checked.begin(), checked.end(), [](const CheckedStudent& student) { return student.problem.isEmpty(); });
    if (!anyToAdd) {
        for (const CheckedStudent& student : checked)
            results.append(refused(student.problem));
        return results;
    }
    const ClassLock lock(students.classPath(className));
    // Nobody else adds a record while the lock is held: one listing serves every student.
    const QStringList present = lock.held() ? students.ListRecords(className) : QStringList();
    QList<StudentEntry> addedHere;
    for (const CheckedStudent& student : checked) {
        if (student.problem.isEmpty() && !lock.held())
            results.append(refusedForLock(lock.state()));
        else
            results.append(addCheckedStudent(students, className, student, present, addedHere));
    }
    return results;
}

RosterSaveResult saveNewStudent(const StudentsFolder& students, const QString& className, const StudentEntry& entry,
                                const WhileChecking& whileChecking)
{
    return saveNewStudents(students, className, {checkNewStudent(students, className, entry, {}, whileChecking)})
        .constFirst();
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
        lines[1] = nameAsRecorded(entry.firstName);
    if (entry.lastName != shown.lastName)
        lines[2] = nameAsRecorded(entry.lastName);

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
