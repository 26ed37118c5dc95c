/*
 * Turns class and file names into paths and lists, makes, renames, rewrites and deletes the
 * folders and files found there. Names pass through classPath and recordPath, which answer a
 * refused name with an empty path that the callers test for. DeleteClass, DeleteRecord and
 * UpdateRecord take the class's lock themselves, while CreateRecord, RenameRecord and
 * UpdateRecordLocked rely on the caller holding it, so that several steps can share one lock. A
 * rewrite runs from the lock through the file check and a whole read to the `change` callback and
 * then the write. The functions at the end work only on lines already in memory.
 */
#include "teacher/student_records.h"

#include "platform/share_retry.h"
#include "platform/text_file.h"
#include "teacher/class_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// One path component that stays where it is put: names taken from the disk pass, names that could
// climb out of their folder or name a folder below it do not.
bool isSingleComponent(const QString& name)
{
    // The backslash is refused on every platform, although it separates folders only on Windows,
    // and a null character would cut the name short in system calls.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(u'\0'));
}

void sortCaseBlind(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Names that differ only in case compare as 0 here, so the exact comparison decides: "ABC"
        // comes before "abc". Without it their order could vary, since std::sort is not stable.
        const int blind = QString::compare(a, b, Qt::CaseInsensitive);
        return blind != 0 ? blind < 0 : a < b;
    });
}

// A regular file that is no link, directly inside a real folder.
bool isRealFile(const QString& path)
{
    // isFile() follows a link to its target, so the link test is needed as well. Only the
    // immediate parent folder is checked for being a link, not the folders above it.
    const QFileInfo file(path);
    return file.isFile() && !file.isSymLink() && isRealFolder(file.absolutePath());
}

// Removes every entry of the folder that is not a folder (records, temporary files, links: a link
// itself, never what it points to), except the class's lock file. The folder is opened without
// following a link and every entry is removed relative to it, so that a folder swapped for a link
// meanwhile is not reached through.
void removeFilesOf(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    // fdopendir takes over the descriptor only when it succeeds; on failure it must still be
    // closed here.
    if (!dir) {
        ::close(fd);
        return;
    }
    const QByteArray lockName = QFile::encodeName(ClassLockFileName);
    QList<QByteArray> names;
    // The names are collected before anything is removed, because removing entries during readdir
    // leaves it open what the rest of the listing returns.
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != ".." && name != lockName)
            names.append(name);
    }
    for (const QByteArray& name : std::as_const(names)) {
        struct stat info {};
        // Without AT_SYMLINK_NOFOLLOW a link to a folder would count as a folder and be left
        // behind, and rmdir would then fail on the folder that is not empty. The descriptor must
        // still be open here, so closedir comes last.
        if (::fstatat(fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(info.st_mode))
            ::unlinkat(fd, name.constData(), 0);
    }
    ::closedir(dir);  // closes fd too
#else
    QDir dir(folder);
    // Hidden and system files have to be asked for explicitly; one left behind would keep the
    // folder from being removed.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& file : files) {
        if (file != ClassLockFileName)
            dir.remove(file);
    }
#endif
}

}  // namespace

bool isRealFolder(const QString& path)
{
    const QFileInfo folder(path);
    return folder.isDir() && !folder.isSymLink();
}

bool isRecordFileName(const QString& fileName)
{
    // The size test demands at least one character of key: "a.STU" passes with five characters,
    // while a bare ".stu" has only four and fails.
    return fileName.size() > RecordExtension.size() && fileName.endsWith(RecordExtension, Qt::CaseInsensitive) &&
           !fileName.startsWith(QLatin1Char('.')) && !fileName.startsWith(QStringLiteral("~$"));
}

ClassLock::ClassLock(const QString& classFolder)
{
    // For anything but a real folder lock_ stays empty, so held() is false and state() is Failed.
    // Callers therefore see a missing folder as a lock that could not be taken.
    if (isRealFolder(classFolder))
        lock_.emplace(classFolder + QLatin1Char('/') + ClassLockFileName);
}

StudentsFolder::StudentsFolder(const ProgramFolder& folder) : path_(folder.path(QStringLiteral("students"))) {}

QString StudentsFolder::classPath(const QString& className) const
{
    if (!isSingleComponent(className))
        return {};
    return path_ + QLatin1Char('/') + className;
}

QString StudentsFolder::recordPath(const QString& className, const QString& fileName) const
{
    // classPath vets the class name and passes its refusal on as an empty folder, so each of the
    // two components is checked before they are joined.
    const QString folder = classPath(className);
    if (folder.isEmpty() || !isSingleComponent(fileName))
        return {};
    return folder + QLatin1Char('/') + fileName;
}

QStringList StudentsFolder::ListClasses() const
{
    QStringList names = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    sortCaseBlind(names);
    return names;
}

CreateClassResult StudentsFolder::CreateClass(const QString& name) const
{
    if (!classNameProblem(name).isEmpty())
        return CreateClassResult::Refused;
    const QStringList existing = ListClasses();
    const bool exists = std::any_of(existing.begin(), existing.end(), [&name](const QString& other) {
        // "3b" is refused when "3B" is there, even on a disk that could hold both.
        return other.toLower() == name.toLower();
    });
    if (exists)
        return CreateClassResult::Exists;
    // ListClasses leaves out files, links and hidden entries, so the folder is listed again with
    // them. QDir::System brings in links whose target is missing, which would otherwise go unseen.
    const QStringList others = QDir(path_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (std::any_of(others.begin(), others.end(), [&name](const QString& other) { return other.toLower() == name.toLower(); }))
        return CreateClassResult::NotAFolder;
    // mkpath also succeeds when the folder is already there, but mkdir does not: a class folder
    // that another computer made since the checks above ends as Failed, not as Created.
    if (!QDir().mkpath(path_) || !QDir(path_).mkdir(name))
        return CreateClassResult::Failed;
    return CreateClassResult::Created;
}

bool StudentsFolder::DeleteClass(const QString& name) const
{
    const QString folder = classPath(name);
    if (folder.isEmpty() || !isRealFolder(folder))
        return false;
    {
        // The inner scope ends the lock before rmdir runs. The lock file stands inside the folder
        // and removeFilesOf spares it while the lock is held, yet rmdir removes only an empty
        // folder.
        const ClassLock lock(folder);
        if (!lock.held())
            return false;
        removeFilesOf(folder);
    }
    // A sub-folder in the class folder makes this fail, and DeleteClass then returns false
    // although the files are already deleted.
    QDir(path_).rmdir(name);  // never removes a link: rmdir does not follow one
    // exists() is false for a link with a missing target, so isSymLink() is asked too.
    const QFileInfo left(folder);
    return !left.exists() && !left.isSymLink();
}

QStringList StudentsFolder::ListRecords(const QString& className) const
{
    const QString folder = classPath(className);
    return folder.isEmpty() ? QStringList() : RecordFilesIn(folder);
}

QStringList RecordFilesIn(const QString& classFolder)
{
    if (!isRealFolder(classFolder))
        return {};
    QStringList names = QDir(classFolder).entryList(QDir::Files | QDir::NoSymLinks);
    names.removeIf([](const QString& name) { return !isRecordFileName(name); });
    sortCaseBlind(names);
    return names;
}

bool StudentsFolder::CreateRecord(const QString& className, const QString& key, const QString& firstName,
                                  const QString& lastName) const
{
    const QString path = recordPath(className, key + RecordExtension);
    // An empty key would give the file name ".stu", which isRecordFileName does not accept, so the
    // student would never be listed. The separate link test catches a link without a target, for
    // which exists() is false.
    if (key.isEmpty() || path.isEmpty() || !isRealFolder(classPath(className)) || QFileInfo::exists(path) ||
        QFileInfo(path).isSymLink())
        return false;
    return WriteRecordLines(path, {NeverSignedIn, firstName, lastName});
}

std::optional<QString> StudentsFolder::RenameRecord(const QString& className, const QString& oldFileName,
                                                    const QString& newKey) const
{
    const QString newFileName = newKey + RecordExtension;
    const QString from = recordPath(className, oldFileName);
    const QString to = recordPath(className, newFileName);
    if (newKey.isEmpty() || from.isEmpty() || to.isEmpty() || !isRealFile(from))
        return std::nullopt;
    // The record moves first: when the new name is taken, this fails before the history has been
    // touched.
    if (sharefs::renameNotReplacing(from, to) != 0)
        return std::nullopt;
    const QString history = historyPathOf(from);
    // A student without a history file skips this step, and the rename counts as done.
    if (isRealFile(history) && sharefs::renameNotReplacing(history, historyPathOf(to)) != 0) {
        // A record must not leave its history behind under a key nobody signs in with any more.
        sharefs::renameNotReplacing(to, from);
        return std::nullopt;
    }
    return newFileName;
}

void StudentsFolder::DeleteRecord(const QString& className, const QString& fileName) const
{
    const QString path = recordPath(className, fileName);
    if (path.isEmpty())
        return;
    const ClassLock lock(classPath(className));
    // held() is also false when the class is not a real folder, so this one test covers both
    // cases.
    if (lock.held() && isRealFile(path)) {
        sharefs::removeFile(path);
        const QString history = historyPathOf(path);
        if (isRealFile(history))
            sharefs::removeFile(history);
    }
}

QString recordKeyOf(const QString& fileName) { return fileName.chopped(std::min<qsizetype>(4, fileName.size())); }

// Works on a full path as well as on a bare name, since only the last four characters are cut:
// "3B/k7.stu" becomes "3B/k7" and then "3B/k7.his".
QString historyPathOf(const QString& recordPath) { return recordKeyOf(recordPath) + HistoryExtension; }

std::optional<QStringList> ReadRecordLines(const QString& path)
{
    if (!isRealFile(path))
        return std::nullopt;
    return textfile::readLines(path);
}

std::optional<QStringList> ReadRecordLinesWhole(const QString& path)
{
    if (!isRealFile(path))
        return std::nullopt;
    textfile::CheckedLines read = textfile::readWholeLines(path);
    // A torn read and a failed one end alike here; UpdateRecordLocked tells them apart in its
    // reason.
    if (read.read != textfile::WholeRead::Whole)
        return std::nullopt;
    return std::move(read.lines);
}

bool WriteRecordLines(const QString& path, const QStringList& lines) { return textfile::writeLines(path, lines).ok; }

RecordUpdate updateOfLockState(filelock::State state, QString* why)
{
    const RecordUpdate update = state == filelock::State::Busy ? RecordUpdate::Busy : RecordUpdate::Failed;
    // A failed lock gets its own wording, because RecordUpdateWhy(Failed) speaks of a record that
    // could not be read, and no read was tried.
    if (why)
        *why = update == RecordUpdate::Busy ? RecordUpdateWhy(update) : QStringLiteral("the class folder cannot be written to");
    return update;
}

QString RecordUpdateWhy(RecordUpdate update)
{
    switch (update) {
    case RecordUpdate::Saved:
        return {};
    case RecordUpdate::Gone:
        return QStringLiteral("your record was changed or removed on another computer");
    case RecordUpdate::Busy:
        return QStringLiteral("your class's records were busy on another computer");
    case RecordUpdate::Failed:
        break;
    }
    return QStringLiteral("your record could not be read");
}

RecordUpdate UpdateRecord(const QString& path, const std::function<QStringList(const QStringList&)>& change, QString* why)
{
    const auto ended = [why](RecordUpdate update) {
        if (why)
            *why = RecordUpdateWhy(update);
        return update;
    };
    const QString folder = QFileInfo(path).absolutePath();
    // A class folder that has vanished is told apart before locking; ClassLock would report it as
    // Failed instead of Gone.
    if (!isRealFolder(folder))
        return ended(RecordUpdate::Gone);
    const ClassLock lock(folder);
    if (!lock.held())
        return updateOfLockState(lock.state(), why);
    return UpdateRecordLocked(path, change, why);
}

RecordUpdate UpdateRecordLocked(const QString& path, const std::function<QStringList(const QStringList&)>& change,
                                QString* why)
{
    const auto failed = [why](const QString& reason) {
        if (why)
            *why = reason;
        return RecordUpdate::Failed;
    };
    const QFileInfo file(path);
    // A link without a target is not Gone: it passes this test and ends as Failed at the
    // isRealFile check below.
    if (!file.exists() && !file.isSymLink()) {  // renamed or deleted since it was found: never made anew
        if (why)
            *why = RecordUpdateWhy(RecordUpdate::Gone);
        return RecordUpdate::Gone;
    }
    if (!isRealFile(path))
        return failed(RecordUpdateWhy(RecordUpdate::Failed));
    // The lines are read afresh under the lock, so `change` works on what other computers last
    // wrote and not on what the caller saw earlier.
    const textfile::CheckedLines read = textfile::readWholeLines(path);
    if (read.read == textfile::WholeRead::Torn)
        return failed(QStringLiteral("your record could not be read whole from the shared folder"));
    if (read.read != textfile::WholeRead::Whole)
        return failed(RecordUpdateWhy(RecordUpdate::Failed));
    // `change` is called once, and only after a whole read; on the earlier exits it does not run.
    // After a successful write `why` keeps whatever it held.
    const atomicfile::WriteResult written = textfile::writeLines(path, change(read.lines));
    if (!written.ok)
        return failed(QStringLiteral("your record could not be written (%1)").arg(written.reason));
    return RecordUpdate::Saved;
}

QString recordLine(const QStringList& lines, qsizetype number) { return lines.value(number - 1); }

QStringList withFullHeader(QStringList lines)
{
    // recordResults starts reading at index 3. A result added to a record of one line without this
    // padding would land at index 1 and be read as the first name.
    while (lines.size() < RecordHeaderLines)
        lines.append(QString());
    return lines;
}

// After the header, the lines "*Verbs", "A", "80", "B" give {Verbs, A, 80} and {Verbs, B, empty}.
// Lessons before the first "*" line get an empty topic.
QList<RecordResult> recordResults(const QStringList& record)
{
    QList<RecordResult> results;
    QString topic;
    qsizetype i = RecordHeaderLines;
    while (i < record.size()) {
        const QString line = record[i++];
        if (line.startsWith(QLatin1Char('*'))) {
            topic = line.mid(1);
            continue;
        }
        // The result line is taken as it stands, even when it begins with "*"; only a line in the
        // lesson position can open a topic. value() supplies the empty result when the record ends
        // after a lesson.
        results.append({topic, line, record.value(i++)});
    }
    return results;
}
