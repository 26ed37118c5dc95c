#pragma once
// Who a result or an attempt is for, and the one way to find that student's record as it is now:
// another computer may have renamed it (a new password) since the student signed in.
#include "teacher/student_records.h"

#include <QString>
#include <functional>

// The record the student signed in to, and the names it held then.
struct ResultOwner {
    QString recordPath;
    QString firstName;
    QString lastName;
};

// Runs `write` under the class's lock with the owner's record: the one signed in to; or, when
// `write` finds that one gone because it was renamed since the sign-in (the teacher gave the student
// a new password, here or on another computer), the one record of the class that holds the owner's
// first and last names, which `owner.recordPath` names from then on once `write` saved into it. Two
// such records or none: Gone, and `why` says so. Never the record of another student.
RecordUpdate UpdateOwnersRecord(ResultOwner& owner, const std::function<RecordUpdate(const QString& recordPath)>& write,
                                QString* why = nullptr);
