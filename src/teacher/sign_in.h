#pragma once
// Signing a student in: the password alone tells which record of the chosen class is the
// student's. Every key of the class may have to be hashed, so the keys are checked on several
// threads at once, none of them the caller's: the caller may keep its window painted meanwhile.
#include "teacher/student_records.h"

#include <QStringList>
#include <functional>
#include <optional>

// The number of threads a sign-in checks keys on: the processor's cores, at most four (each
// check holds 19 MiB). More threads than cores would only take turns.
int signInWorkers();

// Run by the calling thread while the checks go on: at once, then whenever a check ends and at
// least every few milliseconds. Empty: the caller just waits.
using WhileChecking = std::function<void()>;

// The first index in 0..count-1 (in order) for which `matches` holds, or nothing. `matches` runs on
// `workers` threads of its own, never on the calling thread; indexes are handed out in order, so
// once one matched no later one is started.
std::optional<qsizetype> firstMatchingIndex(qsizetype count, const std::function<bool(qsizetype)>& matches,
                                            int workers, const WhileChecking& whileChecking = {});

// The index of the first key (in list order) that the typed password matches, or nothing. Each
// thread hashes all its keys in one reused block of memory.
std::optional<qsizetype> firstMatchingKey(const QStringList& keys, const QString& typed, int workers = signInWorkers(),
                                          const WhileChecking& whileChecking = {});

struct StudentRecordMatch {
    QString className;
    QString fileName;  // the record's file, in the class folder
    QStringList lines;
};

// The record of the class whose key the password matches, with its lines; nothing when no key
// matches or the matching record cannot be read.
std::optional<StudentRecordMatch> findStudentRecord(const StudentsFolder& students, const QString& className,
                                                     const QString& typed, int workers = signInWorkers(),
                                                     const WhileChecking& whileChecking = {});

struct SignedInStudent {
    QString studentFile;  // full path of the record, renamed when its key was plain
    QString studentName;  // first name, one blank, last name
    QString firstName;    // as the record holds them, to find it again should it be renamed
    QString lastName;
    // Saved, or Failed when the date could not be written (the student is signed in all the same);
    // Busy when another computer kept the class locked, Gone when the record no longer matches
    // the password: then nobody is signed in.
    RecordUpdate written = RecordUpdate::Saved;
    QString why;  // why the date was not written, when it was not (see UpdateRecord)
};

// Told to a student signed in whose sign-in could not be written.
inline QString signInNotSavedText(const QString& why)
{
    return QStringLiteral("You are signed in, but your sign-in could not be saved because ") + why +
           QStringLiteral(", so your results may not be saved either.");
}

inline const QString SignInBusyText =
    QStringLiteral("Your class's records are busy on another computer right now, so you are not signed in. "
                   "Please try again in a moment.");

// Stamps today's date on line 1 of the record and writes it back; every other line stays as it
// is on the disk. A record named by a plain key (the password itself) is then renamed to a hashed
// key, so that the password no longer stands on the disk. Both happen in one step under the class's
// lock; a record that another computer renamed since it was found (a sign-in of the same student,
// a password change) is looked for again.
SignedInStudent completeSignIn(const StudentsFolder& students, const StudentRecordMatch& match, const QString& typed,
                               const QString& today);
