/*
 * Decides which folder is the root of the program's data and resolves names below it.
 * chooseProgramFolder() goes through its candidates in a fixed order and returns at the first that
 * fits, with either the root or the error filled. Only its last step, through copyMissingFiles(),
 * writes to the disk.
 */
#include "platform/program_folder.h"

#include "platform/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
const QString CatalogueMarker = QStringLiteral("directory.dat");

// Goes through paths::resolve, so a catalogue stored as "DIRECTORY.DAT" counts as well.
bool holdsCatalogue(const QString& folder)
{
    return QFileInfo(paths::resolve(folder, CatalogueMarker)).isFile();
}
}  // namespace

ProgramFolder::ProgramFolder(QString root) : root_(QDir::cleanPath(std::move(root))) {}

QString ProgramFolder::path(const QString& relative) const { return paths::resolve(root_, relative); }

bool copyMissingFiles(const QString& from, const QString& to)
{
    bool ok = QDir().mkpath(to);
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sourcePath = it.next();
        const QString targetPath = to + QLatin1Char('/') + source.relativeFilePath(sourcePath);
        if (it.fileInfo().isDir()) {
            // The call stands before "&& ok" so that it still runs after an earlier failure: one
            // entry that cannot be made does not keep the others from being copied, but the result
            // stays false.
            ok = QDir().mkpath(targetPath) && ok;
        } else if (!QFileInfo::exists(targetPath)) {
            ok = QFile::copy(sourcePath, targetPath) && ok;
            // QFile::copy takes over the permissions of the source, so a read-only installed file
            // would give a copy its owner could not change.
            QFile::setPermissions(targetPath, QFile::permissions(targetPath) | QFile::WriteOwner);
        }
    }
    return ok;
}

ProgramFolderChoice chooseProgramFolder(const ProgramFolderCandidates& candidates)
{
    // A folder given by option is final: if it is missing, that is an error and no other candidate
    // is tried. It need not hold the catalogue.
    if (!candidates.dataDirOption.isEmpty()) {
        if (!QFileInfo(candidates.dataDirOption).isDir())
            return {{}, QStringLiteral("The data folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(candidates.dataDirOption))};
        return {QDir(candidates.dataDirOption).absolutePath(), {}};
    }
    if (holdsCatalogue(candidates.executableFolder))
        return {QDir(candidates.executableFolder).absolutePath(), {}};
    if (holdsCatalogue(candidates.userDataFolder))
        return {QDir(candidates.userDataFolder).absolutePath(), {}};
    if (candidates.installedContent.isEmpty() || !holdsCatalogue(candidates.installedContent)) {
        return {{}, QStringLiteral("No classroom data was found. Start Syntavo with --data-dir and the folder that holds directory.dat.")};
    }
    if (!copyMissingFiles(candidates.installedContent, candidates.userDataFolder)) {
        return {{}, QStringLiteral("The classroom data could not be copied to \"%1\".").arg(QDir::toNativeSeparators(candidates.userDataFolder))};
    }
    return {QDir(candidates.userDataFolder).absolutePath(), {}};
}
