/*
 * Carries out a list of folder, write, move and remove requests as one change, and takes back what
 * was done when a step fails. The requests are only collected until apply, which makes the
 * folders, then has prepare save old contents and write the new ones to temporary files, and only
 * then touches the targets, step by step. On failure it undoes the finished steps in reverse,
 * discards unused temporary files and removes the folders it made. The user's message names
 * whatever could not be put back.
 */
#include "platform/change_set.h"

#include "platform/atomic_file.h"
#include "platform/share_retry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace filechanges {
namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A message of its own sentence, so that more can follow it.
QString sentence(const QString& text)
{
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

// Nothing means the read failed; an empty file gives empty bytes. The error is checked after
// reading too, so that a partly read file is never kept as the old content.
std::optional<QByteArray> readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return bytes;
}

}  // namespace

// mkdir makes one level at a time, so a parent has to be added before the folders inside it.
void ChangeSet::makeFolder(const QString& path)
{
    folders_.append(path);
}

void ChangeSet::write(const QString& path, const QByteArray& bytes)
{
    steps_.append({Kind::Write, path, {}, bytes, false, {}, {}});
}

void ChangeSet::move(const QString& from, const QString& to)
{
    steps_.append({Kind::Move, from, to, {}, false, {}, {}});
}

void ChangeSet::remove(const QString& path)
{
    steps_.append({Kind::Remove, path, {}, {}, false, {}, {}});
}

bool ChangeSet::makeFolders(QString& error)
{
    for (const QString& folder : std::as_const(folders_)) {
        if (QFileInfo(folder).isDir())
            continue;
        if (!QDir().mkdir(folder)) {
            error = QStringLiteral("Could not make the folder \"%1\".").arg(shown(folder));
            return false;
        }
        // Folders that were there already are not listed, so a failure never removes them.
        madeFolders_.append(folder);
    }
    return true;
}

// Does the work that can fail while the targets are still untouched. A move needs nothing
// prepared, since undo can rename it back; a removal needs just the old bytes.
bool ChangeSet::prepare(QString& error)
{
    for (Step& step : steps_) {
        if (step.kind == Kind::Move)
            continue;
        step.existed = QFileInfo::exists(step.path);
        if (step.existed) {
            // What a failure puts back, and what a removal keeps until the end.
            const std::optional<QByteArray> before = readAll(step.path);
            if (!before) {
                error = QStringLiteral("Could not read \"%1\".").arg(shown(step.path));
                return false;
            }
            step.before = *before;
        }
        if (step.kind == Kind::Remove)
            continue;
        atomicfile::WriteResult failure;
        const std::optional<atomicfile::PreparedFile> prepared = atomicfile::prepareFile(step.path, step.bytes, failure);
        if (!prepared) {
            error = failure.error;
            return false;
        }
        // From here the step owns this file, until carryOut uses it up or discardPrepared removes
        // it.
        step.temporary = prepared->temporary;
    }
    return true;
}

// Applies one step. A failure has to leave a text in error, because apply takes an empty error for
// success.
bool ChangeSet::carryOut(Step& step, QString& error)
{
    switch (step.kind) {
    case Kind::Write: {
        const atomicfile::WriteResult written = atomicfile::putInPlace({step.temporary, step.path});
        step.temporary.clear();  // renamed, or removed by putInPlace
        error = written.error;
        return written.ok;
    }
    case Kind::Move:
        if (const int failure = sharefs::renameNotReplacing(step.path, step.to); failure != 0) {
            error = QStringLiteral("Could not move \"%1\" to \"%2\": %3")
                        .arg(shown(step.path), shown(step.to), sharefs::errorText(failure));
            return false;
        }
        return true;
    case Kind::Remove:
        if (const int failure = sharefs::removeFile(step.path); failure != 0) {
            error = QStringLiteral("Could not remove \"%1\": %2").arg(shown(step.path), sharefs::errorText(failure));
            return false;
        }
        return true;
    }
    return false;
}

// Takes back the first `applied` steps, last one first, because a later step may rest on an
// earlier one: with 2 applied, step 1 is undone and then step 0. It carries on past a failure and
// returns a phrase for each step it could not take back.
QStringList ChangeSet::undo(qsizetype applied)
{
    QStringList notPutBack;
    for (qsizetype i = applied - 1; i >= 0; --i) {
        const Step& step = steps_.at(i);
        switch (step.kind) {
        case Kind::Write:
            // A file that existed gets its old bytes back; one that did not is removed.
            if (step.existed ? !atomicfile::writeFileAtomically(step.path, step.before).ok
                             : sharefs::removeFile(step.path) != 0)
                notPutBack.append(step.existed ? QStringLiteral("\"%1\" holds the new content").arg(shown(step.path))
                                               : QStringLiteral("\"%1\" was made").arg(shown(step.path)));
            break;
        case Kind::Move:
            if (sharefs::renameNotReplacing(step.to, step.path) != 0)
                notPutBack.append(QStringLiteral("\"%1\" is now \"%2\"").arg(shown(step.path), shown(step.to)));
            break;
        case Kind::Remove:
            if (!atomicfile::writeFileAtomically(step.path, step.before).ok)
                notPutBack.append(QStringLiteral("\"%1\" was removed").arg(shown(step.path)));
            break;
        }
    }
    return notPutBack;
}

// Removes the temporary files of steps from `from` on that were prepared but never carried out.
void ChangeSet::discardPrepared(qsizetype from)
{
    for (qsizetype i = from; i < steps_.size(); ++i) {
        Step& step = steps_[i];
        if (!step.temporary.isEmpty())
            sharefs::removeFile(step.temporary);
        step.temporary.clear();
    }
}

// Goes backwards so that inner folders go before the ones around them. rmdir removes empty folders
// only, so one that still holds a file stays and is reported.
void ChangeSet::removeMadeFolders(QStringList& notRemoved)
{
    for (qsizetype i = madeFolders_.size() - 1; i >= 0; --i) {
        if (!QDir().rmdir(madeFolders_.at(i)))
            notRemoved.append(QStringLiteral("the folder \"%1\" was made").arg(shown(madeFolders_.at(i))));
    }
    madeFolders_.clear();
}

Outcome ChangeSet::apply()
{
    QString error;
    QStringList left;
    // The folders must come first, as the temporary files are written into the targets' folders.
    // No step has run yet, so there is nothing to undo here.
    if (!makeFolders(error) || !prepare(error)) {
        discardPrepared(0);
        removeMadeFolders(left);
    } else {
        for (qsizetype i = 0; i < steps_.size(); ++i) {
            if (carryOut(steps_[i], error))
                continue;
            // When step 2 fails, steps 1 and 0 are undone and the temporary files from step 3 on
            // are discarded. Step 2 has none left, because carryOut clears it either way. The
            // folders go last, once undo has taken out the files written into them.
            left = undo(i);
            discardPrepared(i + 1);
            removeMadeFolders(left);
            break;
        }
    }
    if (error.isEmpty())
        return {true, {}};
    if (left.isEmpty())
        return {false, sentence(error) + QStringLiteral(" Nothing was changed.")};
    return {false, sentence(error) + QStringLiteral(" Not everything could be put back as it was: ") + left.join(QStringLiteral("; ")) +
                       QLatin1Char('.')};
}

}  // namespace filechanges
