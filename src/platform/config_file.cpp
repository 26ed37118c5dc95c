/*
 * Works out which folder the program uses from the environment, the configuration files and the
 * command line, and remembers where the value came from. load() asks filesToRead() for the paths,
 * from least to most important, and readFile() turns each into a FileSettings, with parse()
 * filling in its lines. Later values replace earlier ones, so the order of the list is the order
 * of precedence. Trouble in a file is collected as text rather than stopping the reading, because
 * only load(), having seen every file, can tell whether it is an error or just a warning.
 */
#include "platform/config_file.h"

#include "platform/text_codec.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace config {
namespace {

// Far beyond any configuration file; a larger file is not one.
constexpr qint64 MaxFileBytes = 64 * 1024;

const QString SystemDefault = QStringLiteral("/etc/xdg");

// The cleaned path matters to filesToRead(), which finds duplicates by comparing text: "/etc/xdg/"
// and "/etc/xdg" must give the same file.
QString fileIn(const QString& folder) { return QDir::cleanPath(folder) + QLatin1Char('/') + FolderName + QLatin1Char('/') + FileName; }

QString at(const QString& path, int line) { return QStringLiteral("%1, line %2").arg(QDir::toNativeSeparators(path)).arg(line); }

QString unquoted(QString value)
{
    // The size check keeps a lone quote, which both starts and ends with one, from counting as a
    // pair. Just one pair goes, and blanks inside it stay.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value;
}

void parse(FileSettings& settings, const QStringList& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            continue;  // a section header ([General], [Syntavo]): the keys are the same under any
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // No equals sign gives -1, and a line such as "=/mnt/classroom" gives 0, a value without a
        // key. The first such line becomes the failure, which load() may turn into an error; later
        // ones are problems, which end up as warnings.
        if (equals <= 0) {
            const QString problem = QStringLiteral("%1: \"%2\" is not a setting (write it as %3=/path/to/the/classroom/folder)")
                                        .arg(at(settings.path, number), line, DataDirKey);
            if (settings.failure.isEmpty())
                settings.failure = problem;
            else
                settings.problems.append(problem);
            continue;
        }
        const QString key = line.left(equals).trimmed();
        const QString value = unquoted(line.mid(equals + 1).trimmed());
        if (key.compare(DataDirKey, Qt::CaseInsensitive) != 0) {
            settings.problems.append(QStringLiteral("%1: unknown setting \"%2\", ignored (the only setting is %3)")
                                         .arg(at(settings.path, number), key, DataDirKey));
            continue;
        }
        // The last DataDir line of a file counts, so an empty one also cancels a value set above
        // it in the same file. It does not cancel one from an earlier file, since load() passes
        // over files without a value.
        if (value.isEmpty())
            settings.dataDir.reset();
        else
            settings.dataDir = Value{value, Origin{Origin::Kind::File, settings.path, number}};
    }
}

}  // namespace

Environment Environment::ofProcess()
{
    return {qEnvironmentVariable("XDG_CONFIG_DIRS"), qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath()};
}

QStringList filesToRead(const Environment& environment)
{
    // Relative folders are not allowed in these variables; such an entry is passed over.
    QStringList systemFolders;
    for (const QString& folder : environment.configDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            systemFolders.append(folder);
    }
    // Also reached when the variable holds nothing but relative entries.
    if (systemFolders.isEmpty())
        systemFolders.append(SystemDefault);
    // An unset variable arrives as an empty string, which is not absolute, and so leads to the
    // home folder too.
    const QString userFolder = QDir::isAbsolutePath(environment.configHome)
                                   ? environment.configHome
                                   : environment.home + QStringLiteral("/.config");

    QStringList files;
    // Walked backwards, because the variable names the most important folder first while the last
    // file read wins. "/a:/b:/a" gives /a, then /a /b, and finally /b /a.
    for (auto folder = systemFolders.crbegin(); folder != systemFolders.crend(); ++folder) {
        const QString file = fileIn(*folder);
        files.removeAll(file);  // listed twice: it counts where it is most important
        files.append(file);
    }
    // Should the user's file also be among the system-wide ones, it is read once, in the last
    // place.
    files.removeAll(fileIn(userFolder));
    files.append(fileIn(userFolder));
    return files;
}

QString Origin::text() const
{
    switch (kind) {
    case Kind::File:
        return at(file, line);
    case Kind::CommandLine:
        return QStringLiteral("the command line (--data-dir)");
    case Kind::BuiltIn:
        break;
    }
    return QStringLiteral("built-in");
}

FileSettings readFile(const QString& path)
{
    FileSettings settings;
    settings.path = path;
    const QFileInfo info(path);
    // A missing file is normal: the state stays Absent and no failure is set.
    if (!info.exists())
        return settings;
    // Set ahead of the checks, so that each early return below carries it.
    settings.state = FileState::Unreadable;
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.isFile()) {
        settings.failure = QStringLiteral("%1 cannot be read: it is not a file").arg(shown);
        return settings;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        settings.failure = QStringLiteral("%1 cannot be read: %2").arg(shown, file.errorString());
        return settings;
    }
    // One byte beyond the limit is enough to tell a file of exactly 65536 bytes, which is
    // accepted, from a larger one, without loading the whole of it.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        settings.failure = QStringLiteral("%1 cannot be read: %2").arg(shown, file.errorString());
        return settings;
    }
    if (bytes.size() > MaxFileBytes) {
        settings.failure = QStringLiteral("%1 cannot be read: it is far too large for a configuration file").arg(shown);
        return settings;
    }
    settings.state = FileState::Read;
    parse(settings, textfile::splitLines(textcodec::decode(bytes)));
    return settings;
}

Configuration load(const Environment& environment, const QString& dataDirOption)
{
    Configuration configuration;
    for (const QString& path : filesToRead(environment)) {
        configuration.files.append(readFile(path));
        if (configuration.files.last().dataDir)
            configuration.dataDir = configuration.files.last().dataDir;
    }
    if (!dataDirOption.isEmpty())
        configuration.dataDir = Value{dataDirOption, Origin{Origin::Kind::CommandLine, {}, 0}};

    // A file that cannot be read, or holds a line that is not a setting, may have meant to name the
    // class's folder; that matters unless a later file or the command line names the folder anyway.
    for (qsizetype i = 0; i < configuration.files.size(); ++i) {
        // A failure matters only if nothing read after this file names the folder; a value from an
        // earlier file does not settle it, as this file might have replaced it. The first
        // unsettled failure becomes the error and any further ones join the warnings.
        const FileSettings& file = configuration.files[i];
        const bool settledLater =
            !dataDirOption.isEmpty() ||
            std::any_of(configuration.files.cbegin() + i + 1, configuration.files.cend(),
                        [](const FileSettings& later) { return later.dataDir.has_value(); });
        if (!file.failure.isEmpty()) {
            if (!settledLater && configuration.error.isEmpty())
                configuration.error = file.failure;
            else
                configuration.warnings.append(file.failure);
        }
        configuration.warnings.append(file.problems);
    }
    // Only the value that won is checked, so a relative path in a file that was overridden does no
    // harm. One given on the command line is not checked here.
    if (configuration.error.isEmpty() && configuration.dataDir &&
        configuration.dataDir->origin.kind == Origin::Kind::File && !QDir::isAbsolutePath(configuration.dataDir->text)) {
        configuration.error = QStringLiteral("%1: %2 must be a full folder path, such as /mnt/classroom, not \"%3\"")
                                  .arg(configuration.dataDir->origin.text(), DataDirKey, configuration.dataDir->text);
    }
    return configuration;
}

}  // namespace config
