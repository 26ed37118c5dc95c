/*
 * Looks through the record files of all listed classes, then at the teacher password record in the
 * settings file, and reports each hash that has a fault. It only collects findings and changes
 * nothing in the folder.
 */
#include "teacher/key_check.h"

#include "shell/password_hash.h"
#include "shell/settings_file.h"
#include "teacher/record_key.h"
#include "teacher/student_records.h"
#include "teacher/teacher_password.h"

#include <QDir>

Findings CheckKeys(const ProgramFolder& folder)
{
    Findings findings;
    FindingSink sink(findings);
    const QDir root(folder.root());

    const StudentsFolder students(folder);
    for (const QString& className : students.ListClasses()) {
        for (const QString& file : students.ListRecords(className)) {
            if (const std::optional<passwordhash::HashFault> fault = hashedKeyFault(recordKeyOf(file))) {
                sink.error(root.relativeFilePath(students.recordPath(className, file)), 0,
                           QStringLiteral("the key of this record of the class \"") + className + QStringLiteral("\" ") +
                               passwordhash::describeFault(*fault) +
                               QStringLiteral(", so the record can never be signed in to; give the student a new "
                                              "password in the class roster"));
            }
        }
    }

    if (const std::optional<passwordhash::HashFault> fault =
            passwordhash::hashRecordFault(ReadTeacherPasswordRecord(folder))) {
        // Paths are given relative to the data folder, as for the records above.
        sink.error(root.relativeFilePath(folder.path(SettingsFileName)), 1,
                   QStringLiteral("the teacher password hash ") + passwordhash::describeFault(*fault) +
                       QStringLiteral(", so no password opens the teacher area"));
    }
    return findings;
}
