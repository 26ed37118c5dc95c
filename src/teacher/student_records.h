#pragma once
// Student records and class folders. The classes are the sub-folders of `students` in the program
// folder; the students of a class are the record files in its folder, each named by a key made from
// the student's password (teacher/record_key.h) followed by ".stu". A record is plain text, one
// line per entry: line 1 the date of the last sign-in ("*****" before the first), line 2 the first
// name, line 3 the last name, then the result groups (teacher/record_quest_result.h).
//
// The program folder may be shared by several computers, and students may be able to write into
// `students`. So a class is only a real folder directly inside `students` and a record only a
// regular file directly inside its class folder: nothing here lists, reads, renames, writes or
// deletes through a symbolic link. And every change of a class's records (a record rewritten,
// renamed, made or deleted, the class deleted) runs under the class's lock (ClassLock), so that two
// computers never lose each other's writes.
#include "platform/file_lock.h"
#include "platform/program_folder.h"

#include <QStringList>
#include <functional>
#include <optional>

inline const QString RecordExtension = QStringLiteral(".stu");
// Beside each record may stand its history of attempts, <key>.his (history/attempt_history.h): it
// is renamed and deleted with the record, and is never a record itself.
inline const QString HistoryExtension = QStringLiteral(".his");
inline const QString NeverSignedIn = QStringLiteral("*****");
inline constexpr qsizetype RecordHeaderLines = 3;  // date, first name, last name

// One result as a record holds it: after the header, a "*" line heads a topic, then lesson line and
// result line pairs follow (a lesson line at the very end has an empty result).
struct RecordResult {
    QString topic;
    QString lesson;
    QString result;
};
QList<RecordResult> recordResults(const QStringList& record);
// The lock file of a class folder (hidden, and no record: see isRecordFileName).
inline const QString ClassLockFileName = QStringLiteral(".syntavo.lock");

enum class CreateClassResult {
    Created,
    Exists,   // a class of that name, letter case ignored, is already there
    Refused,  // the name cannot be a class folder (see classNameProblem)
    NotAFolder,  // a link or a file of that name, letter case ignored, stands in `students`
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

    // The class names, sorted without regard to letter case; hidden folders and links to folders
    // are not classes.
    QStringList ListClasses() const;
    // Makes the students folder too when it is missing.
    CreateClassResult CreateClass(const QString& name) const;
    // Under the class's lock, deletes every file of the class folder, then the folder; false when
    // the folder is still there (or was never a real folder: a link is left alone, and so is the
    // folder it points to).
    bool DeleteClass(const QString& name) const;

    // The file names of the class's records (see isRecordFileName), sorted without regard to letter
    // case; nothing when the class is not a real folder.
    QStringList ListRecords(const QString& className) const;
    // Writes <key>.stu with the lines "*****", the first name and the last name. Never replaces an
    // existing file; false when the record could not be made. The caller holds the class's lock.
    bool CreateRecord(const QString& className, const QString& key, const QString& firstName,
                      const QString& lastName) const;
    // Renames the record file to <new key>.stu without touching its content, and its history with
    // it; never replaces an existing file. The new file name, or nothing when the rename failed
    // (then the record and its history keep their names). The caller holds the class's lock.
    std::optional<QString> RenameRecord(const QString& className, const QString& oldFileName,
                                        const QString& newKey) const;
    // Under the class's lock, deletes the record file and its history; a failure (a file already
    // gone, a lock that stays busy) is ignored.
    void DeleteRecord(const QString& className, const QString& fileName) const;

private:
    QString path_;
};

// A record file's key: its name less the last four characters (the extension ".stu").
QString recordKeyOf(const QString& fileName);
// The path of the history beside the record at `recordPath`: the same key, ".his".
QString historyPathOf(const QString& recordPath);

// Whether a file of a class folder can be a record: its name ends in ".stu" (letter case ignored),
// as the name of every record the program writes does, and is not hidden. So the files that
// Windows and macOS put into shared folders (Thumbs.db, desktop.ini, .DS_Store, ._ files), a
// teacher's notes, office lock files (~$), the lock file and interrupted rewrites' temporary
// files are never taken for students.
bool isRecordFileName(const QString& fileName);

// The record files of a class folder given by its path, as StudentsFolder::ListRecords lists them.
QStringList RecordFilesIn(const QString& classFolder);

// A real folder: not a symbolic link (to a folder or to anything else).
bool isRealFolder(const QString& path);

// The lock of one class folder, taken for as long as the object lives. Every computer that changes
// the class's records takes it first; readers never do (records are replaced whole, atomically).
class ClassLock {
public:
    explicit ClassLock(const QString& classFolder);

    // Held only when the folder is a real folder and the lock was taken; a link is never locked
    // (no lock file is made where it points).
    bool held() const { return lock_ && lock_->held(); }
    filelock::State state() const { return lock_ ? lock_->state() : filelock::State::Failed; }
    void release()
    {
        if (lock_)
            lock_->release();
    }

private:
    std::optional<filelock::FileLock> lock_;
};

// Every line of the record in order; nothing when it is missing, cannot be read, or is not a
// regular file directly inside a real folder.
std::optional<QStringList> ReadRecordLines(const QString& path);
// The same, read under the class's lock before the record is written back: also nothing when the
// read stays torn (a share's stale copy, see textfile::readWholeLines), so that a cut-short copy is
// never merged and written back over the whole record.
std::optional<QStringList> ReadRecordLinesWhole(const QString& path);
// Replaces the record with the lines, each ending in CR LF. The old record is replaced atomically,
// so a crash leaves the old record or the new one, never half of one. False when nothing changed.
bool WriteRecordLines(const QString& path, const QStringList& lines);

// What became of a change to a record.
enum class RecordUpdate {
    Saved,
    Gone,    // the record was renamed or deleted since it was found: nothing was written, nothing made
    Busy,    // another computer held the class's lock for the whole wait: nothing was written
    Failed,  // the record could not be read or written: it is as it was
};

// One read-change-write of the record, under its class's lock: reads the record as it is now, hands
// its lines to `change` and writes what that gives back. A record that was renamed or deleted since
// the caller found it is never made anew.
// When `why` is given, an update that is not Saved puts there why, for the student: the end of a
// sentence "... because <why>." (RecordUpdateWhy).
RecordUpdate UpdateRecord(const QString& path, const std::function<QStringList(const QStringList&)>& change,
                          QString* why = nullptr);
// The same for a lock the caller holds already.
RecordUpdate UpdateRecordLocked(const QString& path, const std::function<QStringList(const QStringList&)>& change,
                                QString* why = nullptr);
// Why an update that was not saved, without a reason of its own, ended as it did.
QString RecordUpdateWhy(RecordUpdate update);
// How a lock that was not held ends an update.
RecordUpdate updateOfLockState(filelock::State state, QString* why = nullptr);

// Line `number` (1-based) of a record; a record with fewer lines reads as if they were empty.
QString recordLine(const QStringList& lines, qsizetype number);
// The lines with the missing ones of the first three added as empty lines, so that results always
// stand after the names; no line that was there is lost.
QStringList withFullHeader(QStringList lines);
