/*
 * Decides whether a folder lies on an sshfs mount whose options leave caches on, and words the
 * warning for it. consistencyProblem drives the work: it finds the mount in the kernel's mount
 * table, then looks through /proc for the sshfs process that serves that mount point and judges
 * its command line. The functions that parse mount lines and arguments work only on the text
 * passed to them, while /proc is read in consistencyProblem and sshfsProcesses.
 */
#include "platform/share_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sharecheck {
namespace {

// mountinfo writes a blank, a tab, a line break and a backslash in a path as octal escapes.
QString unescaped(const QString& field)
{
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash; a shorter tail is copied as it stands.
        if (field[i] == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                // With the loop's own step this passes all four characters: "\040" is octal 40, so
                // one blank (32) comes out.
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool isAtOrBelow(const QString& path, const QString& point)
{
    // The added slash keeps "/mnt/ab" from counting as below "/mnt/a". The root is tested by
    // itself because "//" would match no ordinary path.
    return point == QLatin1String("/") || path == point || path.startsWith(point + QLatin1Char('/'));
}

// Accepts both spellings, "-o a,b" and "-oa,b", and keeps the options in command-line order, which
// sshfsArgumentsConsistent relies on.
QStringList optionsOf(const QStringList& arguments)
{
    QStringList options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-o") && i + 1 < arguments.size())
            options += arguments[++i].split(QLatin1Char(','));
        else if (argument.startsWith(QLatin1String("-o")))
            options += argument.mid(2).split(QLatin1Char(','));
    }
    return options;
}

// The command lines of the running sshfs programs, with their working folders.
struct Process {
    QStringList arguments;
    QString workingFolder;
};

// Processes that end during the scan or cannot be read are passed over.
QList<Process> sshfsProcesses()
{
    QList<Process> found;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.isEmpty() || !pid[0].isDigit())
            continue;
        QFile cmdline(proc.filePath(pid + QStringLiteral("/cmdline")));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = cmdline.readAll();
        QStringList arguments;
        for (const QByteArray& part : bytes.split('\0'))
            arguments << QFile::decodeName(part);
        // Each argument in cmdline ends with a NUL, so the split leaves an empty last part. A
        // process with an empty command line ends up with no arguments and is skipped below.
        if (!arguments.isEmpty() && arguments.last().isEmpty())
            arguments.removeLast();
        if (arguments.isEmpty() || QFileInfo(arguments.first()).fileName() != QLatin1String("sshfs"))
            continue;
        found.append({arguments, QFile::symLinkTarget(proc.filePath(pid + QStringLiteral("/cwd")))});
    }
    return found;
}

}  // namespace

std::optional<Mount> mountHolding(const QString& path, const QString& mountinfo)
{
    std::optional<Mount> best;
    for (const QString& line : mountinfo.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(' '));
        // A varying number of optional fields stands before the "-", so the type is found from it.
        // In "36 35 0:50 / /mnt/a rw - fuse.sshfs host: rw" the point is field 4, the separator
        // field 6 and the type field 7.
        const qsizetype separator = fields.indexOf(QStringLiteral("-"));
        if (fields.size() < 5 || separator < 5 || separator + 1 >= fields.size())
            continue;
        const QString point = unescaped(fields[4]);
        // On equal length the later line wins, since a later mount on the same point covers the
        // earlier one.
        if (!isAtOrBelow(path, point) || (best && best->point.size() > point.size()))
            continue;
        best = Mount{point, fields[separator + 1]};
    }
    return best;
}

// All three flags start false, so an option that is not given counts as caching. Later options
// override earlier ones: "cache=no,kernel_cache" leaves the directory flag false.
bool sshfsArgumentsConsistent(const QStringList& arguments)
{
    bool noDirectoryCache = false;
    bool noAttributeCache = false;
    bool noNameCache = false;
    for (const QString& option : optionsOf(arguments)) {
        if (option == QLatin1String("cache=no") || option == QLatin1String("dir_cache=no"))
            noDirectoryCache = true;
        else if (option == QLatin1String("cache=yes") || option == QLatin1String("dir_cache=yes") ||
                 option == QLatin1String("kernel_cache"))
            noDirectoryCache = false;
        else if (option.startsWith(QLatin1String("attr_timeout=")))
            noAttributeCache = option.mid(13).toDouble() == 0.0;
        else if (option.startsWith(QLatin1String("entry_timeout=")))
            noNameCache = option.mid(14).toDouble() == 0.0;
    }
    return noDirectoryCache && noAttributeCache && noNameCache;
}

QString sshfsMountPoint(const QStringList& arguments, const QString& workingFolder)
{
    // The arguments that are neither options nor their values: the remote folder, then the mount point.
    QStringList plain;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // These options take the next argument as their value. Without the skip, "sshfs -p 22
        // host:dir /mnt/a" would yield "host:dir" as the mount point.
        if (argument == QLatin1String("-o") || argument == QLatin1String("-p") || argument == QLatin1String("-F")) {
            ++i;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        plain << argument;
    }
    if (plain.size() < 2)
        return {};
    const QString point = plain[1];
    return QDir::cleanPath(QDir::isAbsolutePath(point) ? point : QDir(workingFolder).filePath(point));
}

std::optional<QString> consistencyProblem(const QString& folder)
{
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Links are resolved first because the mount table holds real paths.
    const QString path = QFileInfo(folder).canonicalFilePath();
    const std::optional<Mount> mount = mountHolding(path, QString::fromLocal8Bit(mounts.readAll()));
    if (!mount || mount->type != QLatin1String("fuse.sshfs"))
        return std::nullopt;
    // One matching process with consistent options settles it; when no process matches the mount
    // point, the warning is given as well.
    for (const Process& process : sshfsProcesses()) {
        if (sshfsMountPoint(process.arguments, process.workingFolder) == mount->point &&
            sshfsArgumentsConsistent(process.arguments))
            return std::nullopt;
    }
    // Both values go into one arg() call, so a "%2" within the folder name is not taken for a
    // placeholder.
    return QStringLiteral("The program folder \"%1\" is on an SFTP share (sshfs) that keeps copies of the files in a "
                          "cache: computers sharing it can read old, cut-short copies of the student records and "
                          "lose results.\n\nMount the share on every computer with the options\n%2\n"
                          "(see \"man syntavo\").")
        .arg(QDir::toNativeSeparators(folder), SshfsOptions);
}

}  // namespace sharecheck
