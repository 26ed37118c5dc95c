#pragma once
// The roster of one class as the roster editor works on it: one row per record file, in the order of
// the record files, and the saving of a student added or edited in the student panel. Passwords are
// kept unique within the class: a password that another student's key matches is refused.
#include "teacher/sign_in.h"
#include "teacher/student_records.h"

#include <QList>
#include <QString>

#include <optional>

struct RosterRow {
    QString firstName; // line 2 of the record
    QString lastName;  // line 3
    QString fileName;  // the record's file in the class folder; its key is recordKeyOf(fileName)

    // First name, one blank, last name: how the row is listed.
    QString text() const { return firstName + QLatin1Char(' ') + lastName; }
};

using Roster = QList<RosterRow>;

// Every record of the class in the order of ListRecords, with its names. A record that cannot be read
// (or is too short) is still listed, with the names it lacks left empty, so that it can be removed.
Roster FillRoster(const StudentsFolder& students, const QString& className);

// A name as a record holds it: one line. A line break typed or pasted into it would shift every line
// after it, so breaks become blanks.
QString nameAsRecorded(QString name);

// "Total in Class: " followed by the number of students.
QString classTotalText(qsizetype students);

// What the teacher typed into the student panel.
struct StudentEntry {
    QString firstName;
    QString lastName;
    QString password; // empty while editing keeps the student's password
};

struct RosterSaveResult {
    bool saved = false;
    QString message; // why nothing was saved; empty when saved
    // The class's records changed on another computer since the roster was read (the student was
    // renamed or removed there): the roster must be read anew to be true.
    bool rosterChanged = false;
};

// A password must be free in the class as it is on the disk, not only in the roster the editor read:
// another computer may have added a student or set a password since. Every key is checked as at
// sign-in (`whileChecking` keeps a window painted meanwhile), and the records that appeared during
// the check are checked again under the class's lock, so that two editors never give two students
// one password. A password found taken there reports rosterChanged.

// Adds the student as a new record: line 1 "*****", then the names. The record is made under the
// class's lock: checkNewStudent, then saveNewStudents.
RosterSaveResult saveNewStudent(const StudentsFolder& students, const QString& className, const StudentEntry& entry,
                                const WhileChecking& whileChecking = {});

// A new student as checked before the class's lock is taken, the long part of adding one.
struct CheckedStudent {
    StudentEntry entry;
    QString problem;           // why the student cannot be added, in the roster editor's words; empty when they can
    QString key;               // the new record's key, made when there is no problem
    QStringList checkedFiles;  // the class's records whose keys the password was checked against
};

// Every field filled in, and a password that no student of the class uses, nor any of `addedBefore`:
// the students to be added before this one (the earlier rows of an imported class list). Nothing is
// written.
CheckedStudent checkNewStudent(const StudentsFolder& students, const QString& className, const StudentEntry& entry,
                               const QList<StudentEntry>& addedBefore = {}, const WhileChecking& whileChecking = {});

// Adds the checked students in order, each as saveNewStudent adds one, under one hold of the class's
// lock. Under the lock, each password is checked again against the records that appeared since its
// check (another computer's) and against the students added before it here. One result for each
// student: one that has a problem is not added, with the problem as its message.
QList<RosterSaveResult> saveNewStudents(const StudentsFolder& students, const QString& className,
                                        const QList<CheckedStudent>& checked);

// Changes the names of the student in row `row`, and the password when one was typed (the record is
// renamed to a key of the new password). The date line and every result stay as they are on the
// disk, and a name the teacher left as the roster showed it keeps what the record holds now. It is
// one step under the class's lock: when the rewrite fails, a rename already made is undone, so the
// record keeps its name and content and the roster stays true.
RosterSaveResult saveEditedStudent(const StudentsFolder& students, const QString& className, const Roster& roster,
                                   qsizetype row, const StudentEntry& entry, const WhileChecking& whileChecking = {});

inline const QString FillInAllText = QStringLiteral("You must fill in all information!");
inline const QString RecordUnreadableText =
    QStringLiteral("Error: This student's record could not be read, so it was not changed.");
inline const QString RecordGoneText =
    QStringLiteral("Error: This student's record was changed or removed on another computer, so nothing was saved. "
                   "The list now shows the class as it is.");
inline const QString RecordsBusyText =
    QStringLiteral("Error: Another computer is saving records of this class right now, so nothing was saved. "
                   "Please try again in a moment.");
inline const QString RecordNotSavedText =
    QStringLiteral("Error: The student's record could not be saved. Check that the class folder can be written to.");
