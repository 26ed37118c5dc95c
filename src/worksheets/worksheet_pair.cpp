#include "worksheets/worksheet_pair.h"

#include "platform/share_retry.h"
#include "platform/text_file.h"

#include <QFileInfo>

namespace worksheets {
namespace {

// A file the atomic writer made for `target` in the target's own folder, named by its name alone.
bool isNewFileOf(const QString& name, const QString& target)
{
    return atomicfile::isTemporaryFileOf(name, QFileInfo(target).fileName());
}

QString beside(const QString& target, const QString& name) { return QFileInfo(target).absolutePath() + QLatin1Char('/') + name; }

}  // namespace

QString pairNotePath(const QString& sheetPath)
{
    const QFileInfo sheet(sheetPath);
    return sheet.absolutePath() + QStringLiteral("/.") + sheet.fileName() + QStringLiteral(".syntavo-pair");
}

atomicfile::WriteResult writeSheetAndKey(const QString& sheetPath, const QByteArray& sheet, const QString& keyPath,
                                         const QByteArray& key)
{
    atomicfile::WriteResult failure;
    const std::optional<atomicfile::PreparedFile> newSheet = atomicfile::prepareFile(sheetPath, sheet, failure);
    if (!newSheet)
        return failure;
    const std::optional<atomicfile::PreparedFile> newKey = atomicfile::prepareFile(keyPath, key, failure);
    if (!newKey) {
        sharefs::removeFile(newSheet->temporary);
        return failure;
    }
    const QString note = pairNotePath(sheetPath);
    const atomicfile::WriteResult noted = textfile::writeLines(
        note, {QFileInfo(newSheet->temporary).fileName(), QFileInfo(newKey->temporary).fileName()});
    if (!noted.ok) {
        sharefs::removeFile(newSheet->temporary);
        sharefs::removeFile(newKey->temporary);
        return noted;
    }
    const atomicfile::WriteResult sheetPut = atomicfile::putInPlace(*newSheet);
    if (!sheetPut.ok) {
        sharefs::removeFile(newKey->temporary);
        sharefs::removeFile(note);
        return sheetPut;
    }
    const atomicfile::WriteResult keyPut = atomicfile::putInPlace(*newKey);
    sharefs::removeFile(note);
    if (!keyPut.ok)
        return {false, QStringLiteral("The worksheet was saved, but its answer key was not. ") + keyPut.error, keyPut.reason};
    return {true, {}};
}

void finishInterruptedSave(const QString& sheetPath, const QString& keyPath)
{
    const QString note = pairNotePath(sheetPath);
    if (!QFileInfo::exists(note))
        return;
    const std::optional<QStringList> names = textfile::readLines(note);
    // The note is read from a folder others may write: it may only name this pair's own new files.
    if (names && names->size() == 2 && isNewFileOf(names->at(0), sheetPath) && isNewFileOf(names->at(1), keyPath)) {
        // Whichever rename was done is not there any more; the other one is finished now.
        for (const auto& [name, target] : {std::pair{names->at(0), sheetPath}, std::pair{names->at(1), keyPath}}) {
            const QString renamed = beside(target, name);
            if (QFileInfo::exists(renamed))
                sharefs::renameReplacing(renamed, target);
        }
    }
    sharefs::removeFile(note);
}

}  // namespace worksheets
