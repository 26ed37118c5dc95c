#include "teacher/teacher_password.h"

#include "shell/password_hash.h"
#include "shell/settings_file.h"

bool TeacherPasswordMatches(const QString& record, const QString& typed)
{
    return !typed.isEmpty() && passwordhash::matches(record, typed);
}

QString MakeTeacherPasswordRecord(const QString& password)
{
    return passwordhash::makeRecord(password);
}

bool IsDefaultTeacherPassword(const QString& record)
{
    // A hash record cannot be compared as text, so the default is verified against it.
    if (passwordhash::isHashRecord(record))
        return passwordhash::matches(record, DefaultTeacherPassword);
    return record == DefaultTeacherPassword;
}

QString ReadTeacherPasswordRecord(const ProgramFolder& folder)
{
    const std::optional<QStringList> lines = ReadSettingsLines(folder);
    return lines && !lines->isEmpty() ? lines->first() : QString();
}

atomicfile::WriteResult UpgradePlainTeacherPassword(const ProgramFolder& folder, const QString& storedRecord,
                                                    const QString& typed)
{
    if (passwordhash::isHashRecord(storedRecord))
        return {true, {}};
    const std::optional<QStringList> lines = ReadSettingsLines(folder);
    if (!lines || lines->isEmpty() || lines->first() != storedRecord)
        return {true, {}};
    // The typed text is hashed, so the caller must have matched it against storedRecord first.
    const QString record = MakeTeacherPasswordRecord(typed);
    if (record.isEmpty())
        return {false, QStringLiteral("The teacher password could not be hashed.")};
    // Another computer may have changed the password since: only the plain line is replaced.
    return ReplaceSettingsLineIfUnchanged(folder, 0, storedRecord, record);
}

bool PasswordChangeAllowed(const QString& storedRecord, const QString& oldTyped, const QString& newTyped,
                           const QString& confirmTyped)
{
    if (oldTyped.isEmpty() || newTyped.isEmpty() || confirmTyped.isEmpty())
        return false;
    // Comparing first spares the hash check when the confirmation differs.
    return newTyped == confirmTyped && TeacherPasswordMatches(storedRecord, oldTyped);
}
