#include "platform/file_pair.h"

#include "platform/share_retry.h"
#include "platform/text_file.h"

#include <QFileInfo>

#include <optional>

namespace filepair {
namespace {

// A file the atomic writer made for `target` in the target's own folder, named by its name alone.
bool isNewFileOf(const QString& name, const QString& target)
{
    return atomicfile::isTemporaryFileOf(name, QFileInfo(target).fileName());
}

QString beside(const QString& target, const QString& name) { return QFileInfo(target).absolutePath() + QLatin1Char('/') + name; }

}  // namespace

QString notePath(const QString& firstPath)
{
    const QFileInfo first(firstPath);
    return first.absolutePath() + QStringLiteral("/.") + first.fileName() + QStringLiteral(".syntavo-pair");
}

atomicfile::WriteResult writeBoth(const PairedFile& first, const PairedFile& second, const QString& onlySecondFailed)
{
    atomicfile::WriteResult failure;
    const std::optional<atomicfile::PreparedFile> newFirst = atomicfile::prepareFile(first.path, first.bytes, failure);
    if (!newFirst)
        return failure;
    const std::optional<atomicfile::PreparedFile> newSecond = atomicfile::prepareFile(second.path, second.bytes, failure);
    if (!newSecond) {
        sharefs::removeFile(newFirst->temporary);
        return failure;
    }
    const QString note = notePath(first.path);
    const atomicfile::WriteResult noted = textfile::writeLines(
        note, {QFileInfo(newFirst->temporary).fileName(), QFileInfo(newSecond->temporary).fileName()});
    if (!noted.ok) {
        sharefs::removeFile(newFirst->temporary);
        sharefs::removeFile(newSecond->temporary);
        return noted;
    }
    const atomicfile::WriteResult firstPut = atomicfile::putInPlace(*newFirst);
    if (!firstPut.ok) {
        sharefs::removeFile(newSecond->temporary);
        sharefs::removeFile(note);
        return firstPut;
    }
    const atomicfile::WriteResult secondPut = atomicfile::putInPlace(*newSecond);
    sharefs::removeFile(note);
    if (!secondPut.ok)
        return {false, onlySecondFailed + secondPut.error, secondPut.reason};
    return {true, {}};
}

void finishInterruptedWrite(const QString& firstPath, const QString& secondPath)
{
    const QString note = notePath(firstPath);
    if (!QFileInfo::exists(note))
        return;
    const std::optional<QStringList> names = textfile::readLines(note);
    // The note is read from a folder others may write: it may only name this pair's own new files.
    if (names && names->size() == 2 && isNewFileOf(names->at(0), firstPath) && isNewFileOf(names->at(1), secondPath)) {
        // Whichever rename was done is not there any more; the other one is finished now.
        for (const auto& [name, target] : {std::pair{names->at(0), firstPath}, std::pair{names->at(1), secondPath}}) {
            const QString renamed = beside(target, name);
            if (QFileInfo::exists(renamed))
                sharefs::renameReplacing(renamed, target);
        }
    }
    sharefs::removeFile(note);
}

}  // namespace filepair
