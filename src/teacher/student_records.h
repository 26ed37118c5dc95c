#pragma once
// Student records and class folders. The classes are the sub-folders of `students` in the program
// folder; the students of a class are the record files in its folder, each named by a key made from
// the student's password (teacher/record_key.h) followed by ".stu". A record is plain text, one
// line per entry: line 1 the date of the last sign-in ("*****" before the first), line 2 the first
// name, line 3 the last name, then the result groups (teacher/quest_result.h).
#include "platform/program_folder.h"

#include <QStringList>
#include <optional>

inline const QString RecordExtension = QStringLiteral(".stu");
inline const QString NeverSignedIn = QStringLiteral("*****");
inline constexpr qsizetype RecordHeaderLines = 3;  // date, first name, last name

enum class CreateClassResult {
    Created,
    Exists,   // a class of that name, letter case ignored, is already there
    Refused,  // the name cannot be a class folder (see classNameProblem)
    Failed    // the folder could not be made
};

class StudentsFolder {
public:
    explicit StudentsFolder(const ProgramFolder& folder);

    // <program folder>/students, letter case resolved against the disk.
    const QString& path() const { return path_; }
    // Empty when the name could reach outside the students folder.
    QString classPath(const QString& className) const;
    // Empty when the class or the file name could reach outside the class folder.
    QString recordPath(const QString& className, const QString& fileName) const;

    // The class names, sorted without regard to letter case; hidden folders are not classes.
    QStringList ListClasses() const;
    // Makes the students folder too when it is missing.
    CreateClassResult CreateClass(const QString& name) const;
    // Deletes every file of the class folder, then the folder; false when the folder is still there.
    bool DeleteClass(const QString& name) const;

    // The file names of the class's records, sorted without regard to letter case. Every file of the
    // class folder is a record except hidden ones (such as an interrupted rewrite's temporary file).
    QStringList ListRecords(const QString& className) const;
    // Writes <key>.stu with the lines "*****", the first name and the last name. Never replaces an
    // existing file; false when the record could not be made.
    bool CreateRecord(const QString& className, const QString& key, const QString& firstName,
                      const QString& lastName) const;
    // Renames the record file to <new key>.stu without touching its content; never replaces an
    // existing file. The new file name, or nothing when the rename failed.
    std::optional<QString> RenameRecord(const QString& className, const QString& oldFileName,
                                        const QString& newKey) const;
    // Deletes the record file; a failure (a file already gone) is ignored.
    void DeleteRecord(const QString& className, const QString& fileName) const;

private:
    QString path_;
};

// A record file's key: its name less the last four characters (the extension ".stu").
QString recordKeyOf(const QString& fileName);

// Every line of the record in order; nothing when it is missing or cannot be read.
std::optional<QStringList> ReadRecordLines(const QString& path);
// Replaces the record with the lines, each ending in CR LF. The old record is replaced atomically,
// so a crash leaves the old record or the new one, never half of one. False when nothing changed.
bool WriteRecordLines(const QString& path, const QStringList& lines);

// Line `number` (1-based) of a record; a record with fewer lines reads as if they were empty.
QString recordLine(const QStringList& lines, qsizetype number);
// The lines with the missing ones of the first three added as empty lines, so that results always
// stand after the names; no line that was there is lost.
QStringList withFullHeader(QStringList lines);
