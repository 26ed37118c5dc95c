#pragma once
// The teacher password on line 1 of the settings file: a hash record, or a plain password as shipped
// and as earlier versions wrote it. Letter case never matters when a typed password is checked.
#include "platform/atomic_file.h"
#include "platform/program_folder.h"

#include <QString>

inline const QString DefaultTeacherPassword = QStringLiteral("qumbrelo");

// The typed password opens the teacher area. An empty typed password never does, so that a blank
// or lost line 1 does not leave the area open to everybody.
bool TeacherPasswordMatches(const QString& record, const QString& typed);

// A new hash record of the password folded to lower case, with a fresh salt; empty only if hashing
// failed (no memory).
QString MakeTeacherPasswordRecord(const QString& password);

// The record still holds the password the program is shipped with: the plain default exactly as
// shipped, or a hash record that the default verifies against.
bool IsDefaultTeacherPassword(const QString& record);

// Line 1 of the settings file; empty when the file cannot be read or is empty.
QString ReadTeacherPasswordRecord(const ProgramFolder& folder);

// After a successful sign-in the password is known: a plain record still on line 1 is replaced by a
// hash record of it, every other line unchanged. Does nothing for a hash record, or when line 1 no
// longer holds `storedRecord`. A failed write leaves the file as it was (and is tried again next time).
atomicfile::WriteResult UpgradePlainTeacherPassword(const ProgramFolder& folder, const QString& storedRecord,
                                                    const QString& typed);

// The password change is allowed: no box empty, the new password and its confirmation the same
// (letter case counts here), and the old password right.
bool PasswordChangeAllowed(const QString& storedRecord, const QString& oldTyped, const QString& newTyped,
                           const QString& confirmTyped);
