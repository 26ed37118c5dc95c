#include "teacher/student_records.h"

#include "platform/text_file.h"
#include "teacher/class_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// One path component that stays where it is put: names taken from the disk pass, names that could
// climb out of their folder or name a folder below it do not.
bool isSingleComponent(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(u'\0'));
}

void sortCaseBlind(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int blind = QString::compare(a, b, Qt::CaseInsensitive);
        return blind != 0 ? blind < 0 : a < b;
    });
}

}  // namespace

StudentsFolder::StudentsFolder(const ProgramFolder& folder) : path_(folder.path(QStringLiteral("students"))) {}

QString StudentsFolder::classPath(const QString& className) const
{
    if (!isSingleComponent(className))
        return {};
    return path_ + QLatin1Char('/') + className;
}

QString StudentsFolder::recordPath(const QString& className, const QString& fileName) const
{
    const QString folder = classPath(className);
    if (folder.isEmpty() || !isSingleComponent(fileName))
        return {};
    return folder + QLatin1Char('/') + fileName;
}

QStringList StudentsFolder::ListClasses() const
{
    QStringList names = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    sortCaseBlind(names);
    return names;
}

CreateClassResult StudentsFolder::CreateClass(const QString& name) const
{
    if (!classNameProblem(name).isEmpty())
        return CreateClassResult::Refused;
    const QStringList existing = ListClasses();
    const bool exists = std::any_of(existing.begin(), existing.end(), [&name](const QString& other) {
        return other.toLower() == name.toLower();
    });
    if (exists)
        return CreateClassResult::Exists;
    if (!QDir().mkpath(path_) || !QDir(path_).mkdir(name))
        return CreateClassResult::Failed;
    return CreateClassResult::Created;
}

bool StudentsFolder::DeleteClass(const QString& name) const
{
    const QString folder = classPath(name);
    if (folder.isEmpty())
        return false;
    QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& file : files)
        dir.remove(file);
    QDir(path_).rmdir(name);
    return !QFileInfo::exists(folder);
}

QStringList StudentsFolder::ListRecords(const QString& className) const
{
    const QString folder = classPath(className);
    if (folder.isEmpty())
        return {};
    QStringList names = QDir(folder).entryList(QDir::Files);
    sortCaseBlind(names);
    return names;
}

bool StudentsFolder::CreateRecord(const QString& className, const QString& key, const QString& firstName,
                                  const QString& lastName) const
{
    const QString path = recordPath(className, key + RecordExtension);
    if (key.isEmpty() || path.isEmpty() || QFileInfo::exists(path))
        return false;
    return WriteRecordLines(path, {NeverSignedIn, firstName, lastName});
}

std::optional<QString> StudentsFolder::RenameRecord(const QString& className, const QString& oldFileName,
                                                    const QString& newKey) const
{
    const QString newFileName = newKey + RecordExtension;
    const QString from = recordPath(className, oldFileName);
    const QString to = recordPath(className, newFileName);
    if (newKey.isEmpty() || from.isEmpty() || to.isEmpty())
        return std::nullopt;
    if (!QFile::rename(from, to))  // refuses to replace an existing file
        return std::nullopt;
    return newFileName;
}

void StudentsFolder::DeleteRecord(const QString& className, const QString& fileName) const
{
    const QString path = recordPath(className, fileName);
    if (!path.isEmpty())
        QFile::remove(path);
}

QString recordKeyOf(const QString& fileName) { return fileName.chopped(std::min<qsizetype>(4, fileName.size())); }

std::optional<QStringList> ReadRecordLines(const QString& path) { return textfile::readLines(path); }

bool WriteRecordLines(const QString& path, const QStringList& lines) { return textfile::writeLines(path, lines).ok; }

QString recordLine(const QStringList& lines, qsizetype number) { return lines.value(number - 1); }

QStringList withFullHeader(QStringList lines)
{
    while (lines.size() < RecordHeaderLines)
        lines.append(QString());
    return lines;
}
