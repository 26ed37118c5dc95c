/*
 * Moves worksheets between QTextDocument and RTF files, and derives the answer key's path from the
 * worksheet's. Reading and saving both first let filepair finish a save of the same pair that was
 * cut off, so both must derive the key path through AnswerKeyFileName. Failures come back as text
 * for the user, with paths in the platform's notation; nothing here shows a message.
 */
#include "worksheets/worksheet_files.h"

#include "platform/atomic_file.h"
#include "platform/file_pair.h"
#include "platform/rtf_reader.h"
#include "platform/rtf_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextDocument>

namespace worksheets {
namespace {

// Far beyond any worksheet, even one full of pictures; a larger file is not read into memory.
constexpr qint64 MaxWorksheetBytes = 256LL * 1024 * 1024;

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

QString AnswerKeyFileName(const QString& chosen)
{
    // Both separators count, and with neither present lastIndexOf gives -1, so the name starts at
    // 0. For "a/Hi" the name starts at 2 while 4 - 4 is 0; the larger value, 2, is kept, giving
    // "a/(Answer Key).rtf".
    const qsizetype slash = std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    const qsizetype nameStart = slash + 1;
    const qsizetype keep = std::max(nameStart, chosen.size() - 4);
    return chosen.left(keep) + QStringLiteral("(Answer Key).rtf");
}

FileResult readWorksheet(const QString& path, QTextDocument& worksheet)
{
    // This must come before the file is opened, since finishing the save may replace the file at
    // this path.
    filepair::finishInterruptedWrite(path, AnswerKeyFileName(path));
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Could not open \"%1\": %2").arg(shown(path), file.errorString())};
    if (file.size() > MaxWorksheetBytes)
        return {false,
                QStringLiteral("Could not open \"%1\": the file is too large for a worksheet.").arg(shown(path))};
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own and may return only part of the file, so the error
    // state is checked before the bytes are parsed.
    if (file.error() != QFileDevice::NoError)
        return {false, QStringLiteral("Could not read \"%1\": %2").arg(shown(path), file.errorString())};
    if (!rtf::readDocument(bytes, worksheet))
        return {false, QStringLiteral("Could not open \"%1\": it is not an RTF document.").arg(shown(path))};
    return {};
}

FileResult writeWorksheet(const QString& path, const QTextDocument& worksheet, const QTextDocument* answerKey)
{
    const QString keyPath = AnswerKeyFileName(path);
    filepair::finishInterruptedWrite(path, keyPath);
    // Without an answer key only the worksheet is written, and this branch does not touch a key
    // file from an earlier save.
    const atomicfile::WriteResult written =
        answerKey ? filepair::writeBoth({path, rtf::writeDocument(worksheet)}, {keyPath, rtf::writeDocument(*answerKey)},
                                        QStringLiteral("The worksheet was saved, but its answer key was not. "))
                  : atomicfile::writeFileAtomically(path, rtf::writeDocument(worksheet));
    if (!written.ok)
        return {false, written.error};
    return {};
}

QString handOffFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/Syntavo");
}

HandOffFile writeHandOffFile(const QTextDocument& worksheet, const QString& privateFolder)
{
    constexpr QFile::Permissions OwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    constexpr QFile::Permissions OwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
    // mkpath also succeeds for a folder that already exists, so the permissions are set on every
    // call. They are set before the copy is written, so its content does not first land in a
    // folder with wider access. The owner's execute right is what lets the owner enter the folder
    // on Unix.
    if (!QDir().mkpath(privateFolder) || !QFile::setPermissions(privateFolder, OwnerOnlyFolder)) {
        return {{}, QStringLiteral("Could not make the private folder \"%1\" for the word processor's copy.")
                        .arg(shown(privateFolder))};
    }
    const QString path = QDir(privateFolder).filePath(QStringLiteral(".rtf"));
    const atomicfile::WriteResult written = atomicfile::writeFileAtomically(path, rtf::writeDocument(worksheet));
    if (!written.ok)
        return {{}, written.error};
    QFile::setPermissions(path, OwnerOnlyFile);
    return {path, {}};
}

}  // namespace worksheets
