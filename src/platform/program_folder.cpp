/*
 * Decides which folder holds the classroom data, fills a per-user copy when there is none yet, and
 * words the outcome as a report. Planning only looks at the disk and returns a root or an error,
 * together with how it was reached; choosing runs the plan and then does the copying it asks for.
 * A folder found without a DataDir setting counts only when it holds the catalogue file.
 */
#include "platform/program_folder.h"

#include "platform/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
const QString CatalogueMarker = QStringLiteral("directory.dat");

bool holdsCatalogue(const QString& folder)
{
    // The lookup goes through paths::resolve, so "DIRECTORY.DAT" is found too; a folder of that
    // name does not count.
    return QFileInfo(paths::resolve(folder, CatalogueMarker)).isFile();
}
}  // namespace

ProgramFolder::ProgramFolder(QString root) : root_(QDir::cleanPath(std::move(root))) {}

// A name that does not exist yet still gives a path under the root, so the result can also be used
// to create a file.
QString ProgramFolder::path(const QString& relative) const { return paths::resolve(root_, relative); }

// Copies the tree under `from` into `to`, empty and hidden folders included, and leaves files that
// are already there untouched. One failure makes the result false but does not end the copying.
bool copyMissingFiles(const QString& from, const QString& to)
{
    bool ok = QDir().mkpath(to);
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sourcePath = it.next();
        // The part below `from` is kept: with `from` "/a" and `to` "/b", "/a/x/y.txt" goes to
        // "/b/x/y.txt".
        const QString targetPath = to + QLatin1Char('/') + source.relativeFilePath(sourcePath);
        if (it.fileInfo().isDir()) {
            // The call stands before `&& ok`, so it is still made after an earlier failure; the
            // other way round, the first failure would skip all later ones.
            ok = QDir().mkpath(targetPath) && ok;
        } else if (!QFileInfo::exists(targetPath)) {
            ok = QFile::copy(sourcePath, targetPath) && ok;
            // QFile::copy carries the permissions over, so a read-only installed file would give a
            // copy its owner cannot change: 0444 becomes 0644 here.
            QFile::setPermissions(targetPath, QFile::permissions(targetPath) | QFile::WriteOwner);
        }
    }
    return ok;
}

// Tries the candidates in a fixed order: a given DataDir, the program's own folder, the per-user
// folder, then the installed content. A DataDir that fails its checks ends the search with an
// error.
ProgramFolderChoice planProgramFolder(const ProgramFolderCandidates& candidates)
{
    if (candidates.dataDir) {
        const config::Value& dataDir = *candidates.dataDir;
        const QString how = dataDir.origin.text();
        const QString shown = QDir::toNativeSeparators(dataDir.text);
        // A DataDir that comes from anywhere but a configuration file only has to exist; it may be
        // a folder without a catalogue.
        if (dataDir.origin.kind != config::Origin::Kind::File) {
            if (!QFileInfo(dataDir.text).isDir())
                return {{}, QStringLiteral("The data folder \"%1\" does not exist.").arg(shown), how};
            return {QDir(dataDir.text).absolutePath(), {}, how};
        }
        // Never the user's own copy in its place: the class's records would be split without a word.
        if (!QFileInfo(dataDir.text).isDir()) {
            return {{}, QStringLiteral("The classroom folder \"%1\" (DataDir in %2) cannot be reached. Is the classroom "
                                       "share mounted on this computer?").arg(shown, how), how};
        }
        // The mount point of a share that is not mounted is often an existing empty folder, so
        // existence alone does not show that the share is there.
        if (!holdsCatalogue(dataDir.text)) {
            return {{}, QStringLiteral("The classroom folder \"%1\" (DataDir in %2) holds no %3. Is the classroom share "
                                       "mounted on this computer?").arg(shown, how, CatalogueMarker), how};
        }
        return {QDir(dataDir.text).absolutePath(), {}, how};
    }
    if (holdsCatalogue(candidates.executableFolder))
        return {QDir(candidates.executableFolder).absolutePath(), {}, QStringLiteral("built-in: the program's own folder, which holds directory.dat")};
    const QString userFolder = QDir(candidates.userDataFolder).absolutePath();
    if (holdsCatalogue(candidates.userDataFolder))
        return {userFolder, {}, QStringLiteral("built-in: the per-user data folder")};
    if (candidates.installedContent.isEmpty() || !holdsCatalogue(candidates.installedContent)) {
        return {{}, QStringLiteral("No classroom data was found. Start Syntavo with --data-dir and the folder that holds directory.dat."),
                QStringLiteral("built-in")};
    }
    // The root returned here may not exist yet: the last value sets fillFromInstalled, and the
    // folder must be filled before it is used.
    return {userFolder, {},
            QStringLiteral("built-in: the per-user data folder, filled from %1 at the first start")
                .arg(QDir::toNativeSeparators(candidates.installedContent)),
            true};
}

ProgramFolderChoice chooseProgramFolder(const ProgramFolderCandidates& candidates)
{
    ProgramFolderChoice choice = planProgramFolder(candidates);
    if (choice.fillFromInstalled) {
        if (!copyMissingFiles(candidates.installedContent, candidates.userDataFolder)) {
            return {{}, QStringLiteral("The classroom data could not be copied to \"%1\".").arg(QDir::toNativeSeparators(candidates.userDataFolder)),
                    choice.how};
        }
        // The copy is done, so the caller gets a choice that asks for nothing more.
        choice.fillFromInstalled = false;
    }
    return choice;
}

QString configurationReport(const config::Configuration& configuration, const ProgramFolderChoice& folder)
{
    QString report;
    // Without a usable root the DataDir that was asked for is shown, so the report names the
    // folder that failed.
    const QString value = !folder.root.isEmpty() ? QDir::toNativeSeparators(folder.root)
                          : configuration.dataDir ? configuration.dataDir->text
                                                  : QStringLiteral("(none)");
    // All three texts go into one arg() call, which fills the places in a single pass: a "%3"
    // inside a folder name stays as it is.
    report += QStringLiteral("%1 = %2\t(%3)\n").arg(config::DataDirKey, value, folder.how);
    report += QStringLiteral("configuration files, in the order read (a value in a later one wins):\n");
    for (const config::FileSettings& file : configuration.files) {
        const QString state = file.state == config::FileState::Read     ? QStringLiteral("read")
                              : file.state == config::FileState::Absent ? QStringLiteral("not present")
                                                                        : QStringLiteral("cannot be read");
        report += QStringLiteral("  %1: %2\n").arg(QDir::toNativeSeparators(file.path), state);
    }
    // At most one error is printed, and one from the configuration hides the folder's; warnings
    // are listed in either case.
    if (!configuration.error.isEmpty())
        report += QStringLiteral("error: %1\n").arg(configuration.error);
    else if (!folder.error.isEmpty())
        report += QStringLiteral("error: %1\n").arg(folder.error);
    for (const QString& warning : configuration.warnings)
        report += QStringLiteral("warning: %1\n").arg(warning);
    return report;
}
