/*
 * Moves a lesson's files between its topic folder and the trash, and carries its directions lines
 * along in a small text file. DeleteLesson and RestoreLesson each open the topic under the lock,
 * work out all paths and lines from that one reading, queue the steps in a ChangeSet and apply it
 * at the end. ListTrashedLessons takes no lock, so what it returns is a snapshot that
 * RestoreLesson checks against the disk again. Listing and restoring both read an entry through
 * entryOf and so agree on what a valid one is.
 */
#include "lessons/lesson_trash.h"

#include "lessons/lesson_names.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "quest/catalogue.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

const QString SentenceExtension = QStringLiteral(".que");
const QString AnswerExtension = QStringLiteral(".ans");
const QString EntryExtension = QStringLiteral(".dir");
// entryFileBytes and entryOf must keep to this count and to the same order: name, worksheet,
// review, quest.
constexpr qsizetype EntryLines = 4;

QString trashFolder(const ProgramFolder& folder)
{
    return folder.path(QLatin1Char('\\') + LessonTrashFolderName);
}

QString topicTrashFolder(const ProgramFolder& folder, const QString& topic)
{
    return paths::resolve(trashFolder(folder), topic);
}

QByteArray entryFileBytes(const QString& lesson, const DirectionsEntry& directions)
{
    // Windows-1252 is the first choice; bytesOf changes to UTF-8 when the name or a directions
    // line has a character outside it.
    const textform::Form form{textform::Form::Encoding::Windows1252, true, true};
    return textform::bytesOf({{lesson, directions.worksheet, directions.review, directions.quest}, form});
}

// Gives nothing unless there are exactly four lines and a name in the first; directions lines may
// be empty. The time of deletion is left unset for the caller to fill in.
std::optional<TrashedLesson> entryOf(const QString& topic, const QString& entry, const QStringList& lines)
{
    if (lines.size() != EntryLines || lines.at(0).isEmpty())
        return std::nullopt;
    return TrashedLesson{topic, lines.at(0), entry, {lines.at(1), lines.at(2), lines.at(3)}, {}};
}

// The first of "<lesson>", "<lesson> (2)", "<lesson> (3)" ... of which the folder has no file.
QString freeEntryName(const QString& folder, const QString& lesson)
{
    for (int copy = 1;; ++copy) {
        // Both values go into one arg call, so a "%2" inside a lesson's name is not taken for a
        // place to fill.
        const QString entry = copy == 1 ? lesson : QStringLiteral("%1 (%2)").arg(lesson, QString::number(copy));
        const std::array<QString, 3> files = {entry + SentenceExtension, entry + AnswerExtension,
                                              entry + EntryExtension};
        // One taken file is enough to pass over the name, so the files of an entry share a name
        // and replace no earlier copy. If only "Level 1 - Nouns.dir" is left, the result is "Level
        // 1 - Nouns (2)".
        const bool taken =
            std::any_of(files.begin(), files.end(), [&](const QString& file) { return folderHoldsName(folder, file); });
        if (!taken)
            return entry;
    }
}

// A name that the lesson list will show as the lesson: one file name, not hidden.
bool canBeLessonName(const QString& name)
{
    // Looser than the check for a new name: a lesson whose name lacks the level form can still
    // come back.
    return staysInsideItsFolder(name) && !name.startsWith(QLatin1Char('.'));
}

} // namespace

LessonEdit DeleteLesson(const ProgramFolder& folder, const QString& topic, const QString& lesson)
{
    const TopicUnderLock locked(folder, topic);
    if (!locked.ok())
        return locked.refusal;
    // Refers into `locked`, which therefore has to outlive every use of it.
    const LockedTopic& files = *locked.topic;
    const qsizetype index = files.indexOf(lesson);
    if (index < 0)
        return files.noSuchLesson(lesson);
    // From here on the name is spelled as in the topic's listing, not as the caller passed it.
    const QString name = files.lessons.at(index);
    // The count before the deletion; it has to match the directions lines, from which the entry is
    // not yet removed.
    const qsizetype lessons = files.lessons.size();

    const QString trash = trashFolder(folder);
    const QString topicTrash = topicTrashFolder(folder, files.name);
    const QString entry = topicTrash + QLatin1Char('/') + freeEntryName(topicTrash, name);
    filechanges::ChangeSet changes;
    // Parent before child, and both before the files that go into them.
    changes.makeFolder(trash);
    changes.makeFolder(topicTrash);
    changes.write(entry + EntryExtension,
                  entryFileBytes(name, DirectionsEntryAt(files.directions.lines, lessons, index)));
    changes.move(files.sentencePath(name), entry + SentenceExtension);
    // The answer file is optional: without one, the lesson goes to the trash with its sentences
    // and directions alone.
    if (const QString answers = files.answerPath(name); QFileInfo::exists(answers))
        changes.move(answers, entry + AnswerExtension);
    changes.write(files.directionsPath,
                  files.directionsBytes(WithDirectionsEntryRemoved(files.directions.lines, lessons, index)));
    return LessonEdit::applied(changes);
}

QList<TrashedLesson> ListTrashedLessons(const ProgramFolder& folder, const QString& topic)
{
    // The topic becomes part of a path, so a name that could lead out of the trash folder lists
    // nothing.
    if (!staysInsideItsFolder(topic))
        return {};
    const QString topicTrash = topicTrashFolder(folder, topic);
    QList<TrashedLesson> trashed;
    const QFileInfoList entries = QDir(topicTrash).entryInfoList(QDir::Files); // hidden files left out
    for (const QFileInfo& file : entries) {
        if (!file.fileName().endsWith(EntryExtension, Qt::CaseInsensitive))
            continue;
        const QString entryName = file.fileName().chopped(EntryExtension.size());
        if (!folderHoldsName(topicTrash, entryName + SentenceExtension))
            continue;
        // A file that cannot be read becomes an empty list, which entryOf rejects for its line
        // count.
        std::optional<TrashedLesson> entry =
            entryOf(topic, entryName, textfile::readLines(file.absoluteFilePath()).value_or(QStringList()));
        if (!entry)
            continue;
        // DeleteLesson writes the .dir file anew, so its last change gives the time of deletion.
        entry->deleted = file.lastModified();
        trashed.append(*entry);
    }
    std::sort(trashed.begin(), trashed.end(),
              [](const TrashedLesson& a, const TrashedLesson& b) { return LessonNameLess(a.entry, b.entry); });
    return trashed;
}

LessonEdit RestoreLesson(const ProgramFolder& folder, const TrashedLesson& trashed)
{
    const TopicUnderLock locked(folder, trashed.topic);
    if (!locked.ok())
        return locked.refusal;
    const LockedTopic& files = *locked.topic;

    // The trash as it is now, not as it was listed: another computer may have restored it meanwhile.
    const QString topicTrash = topicTrashFolder(folder, files.name);
    const QString entryFile = paths::resolve(topicTrash, trashed.entry + EntryExtension);
    const QString sentences = paths::resolve(topicTrash, trashed.entry + SentenceExtension);
    std::optional<TrashedLesson> entry;
    // The entry name comes from the caller and is read from disk only when it is a single file
    // name. Otherwise, or when the file is not read whole, `entry` stays empty and the restore is
    // refused below.
    if (staysInsideItsFolder(trashed.entry)) {
        const textform::FileRead read = textform::readFile(entryFile);
        if (read.read == textform::Read::Whole)
            entry = entryOf(files.name, trashed.entry, read.text.lines);
    }
    if (!entry || !QFileInfo(sentences).isFile()) {
        return LessonEdit::refused(
            QStringLiteral("The lesson \"%1\" is no longer in the trash of \"%2\".").arg(trashed.lesson, files.name));
    }
    // The name was read from a file, so it is checked before the next step builds paths from it.
    if (!canBeLessonName(entry->lesson)) {
        return LessonEdit::refused(QStringLiteral("The trash file \"%1\" names the lesson \"%2\", which cannot be a "
                                                  "lesson's file name.")
                                       .arg(QDir::toNativeSeparators(entryFile), entry->lesson));
    }
    if (const QString problem = lessonNameTakenProblem(folder, files.name, entry->lesson); !problem.isEmpty()) {
        return LessonEdit::refused(problem + QStringLiteral(" Rename or delete that lesson first, then bring this one "
                                                            "back."));
    }

    // Takes the name inside the .dir file, not the entry's: "Level 1 - Nouns (2).que" goes back as
    // "Level 1 - Nouns.que".
    const QString restored = files.folder + QLatin1Char('/') + entry->lesson;
    filechanges::ChangeSet changes;
    changes.move(sentences, restored + SentenceExtension);
    if (const QString answers = paths::resolve(topicTrash, trashed.entry + AnswerExtension); QFileInfo::exists(answers))
        changes.move(answers, restored + AnswerExtension);
    // The place, the count and the directions lines all describe the topic before the lesson is
    // back in it.
    changes.write(files.directionsPath, files.directionsBytes(WithDirectionsEntryInserted(
                                            files.directions.lines, files.lessons.size(),
                                            LockedTopic::placeAmong(files.lessons, entry->lesson), entry->directions)));
    changes.remove(entryFile);
    const LessonEdit edit = LessonEdit::applied(changes);
    if (edit.ok()) {
        // An emptied trash goes with its last lesson; a folder that still holds something stays.
        QDir().rmdir(topicTrash);
        // Comes second because the trash folder can be empty only once the topic's folder in it is
        // gone.
        QDir().rmdir(trashFolder(folder));
    }
    return edit;
}
