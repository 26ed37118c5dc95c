#pragma once
// Signing a student in: the password alone tells which record of the chosen class is the
// student's. Every key of the class may have to be hashed, so the keys are checked on several
// threads at once.
#include "teacher/student_records.h"

#include <QStringList>
#include <optional>

// The number of threads a sign-in checks keys on: the processor's cores, at most four (each
// check holds 19 MiB).
int signInWorkers();

// The index of the first key (in list order) that the typed password matches, or nothing. Keys
// are handed out in order, so once a key matched no later key is started.
std::optional<qsizetype> firstMatchingKey(const QStringList& keys, const QString& typed, int workers = signInWorkers());

struct StudentRecordMatch {
    QString className;
    QString fileName;  // the record's file, in the class folder
    QStringList lines;
};

// The record of the class whose key the password matches, with its lines; nothing when no key
// matches or the matching record cannot be read.
std::optional<StudentRecordMatch> findStudentRecord(const StudentsFolder& students, const QString& className,
                                                     const QString& typed, int workers = signInWorkers());

struct SignedInStudent {
    QString studentFile;  // full path of the record, renamed when its key was plain
    QString studentName;  // first name, one blank, last name
};

// Stamps today's date on line 1 of the record and writes it back; every other line stays as it
// was. A record named by a plain key (the password itself) is then renamed to a hashed key, so
// that the password no longer stands on the disk.
SignedInStudent completeSignIn(const StudentsFolder& students, const StudentRecordMatch& match, const QString& typed,
                               const QString& today);
