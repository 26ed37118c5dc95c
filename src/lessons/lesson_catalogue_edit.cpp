/*
 * Creates, renames and copies lessons, each edit following the same path: check the new name, lock
 * the topic, gather the file changes in a ChangeSet and hand that over in one piece at the end.
 * The directions file has no lesson names in it and finds a lesson's lines by its place in the
 * order, so it has to change together with the lesson files. Returning early, before
 * LessonEdit::applied, means that no change set is handed over.
 */
#include "lessons/lesson_catalogue_edit.h"

#include "lessons/lesson_names.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The bare name without the topic, unlike SentenceFileName in lesson.h, because the folder comes
// from the LockedTopic.
QString sentenceFileName(const QString& lesson)
{
    return lesson + QStringLiteral(".que");
}

QString answerFileName(const QString& lesson)
{
    return lesson + QStringLiteral(".ans");
}

// Where a file the edit makes goes: in the topic's folder, by the name given.
QString newFilePath(const LockedTopic& files, const QString& fileName)
{
    return files.folder + QLatin1Char('/') + fileName;
}

// The edits that give a lesson a name: the name is checked before the lessons are locked, then
// `edit` runs on the topic's files under the lock.
template <typename Edit>
LessonEdit withLessonNamed(const ProgramFolder& folder, const QString& topic, const QString& name, const Edit& edit)
{
    if (const QString problem = lessonNameProblem(name); !problem.isEmpty())
        return LessonEdit::refused(problem);
    // `locked` lives until `edit` has returned, so the checks, the reading and the applying all
    // happen under the one lock.
    const TopicUnderLock locked(folder, topic);
    if (!locked.ok())
        return locked.refusal;
    return edit(*locked.topic);
}

} // namespace

LessonEdit CreateLesson(const ProgramFolder& folder, const QString& topic, const QString& lesson,
                        const DirectionsEntry& directions)
{
    return withLessonNamed(folder, topic, lesson, [&](const LockedTopic& files) -> LessonEdit {
        // Asked under the lock, so that nobody else who takes the lock can use the name between
        // this check and the writing.
        if (const QString problem = lessonNameTakenProblem(folder, files.name, lesson); !problem.isEmpty())
            return LessonEdit::refused(problem);

        // The place is worked out among the lessons as they are now, which is the order and the
        // count that the insert below expects.
        const qsizetype place = LockedTopic::placeAmong(files.lessons, lesson);
        filechanges::ChangeSet changes;
        // Empty contents: a new lesson starts with two files that have no lines.
        changes.write(newFilePath(files, sentenceFileName(lesson)), {});
        changes.write(newFilePath(files, answerFileName(lesson)), {});
        changes.write(files.directionsPath, files.directionsBytes(WithDirectionsEntryInserted(
                                                files.directions.lines, files.lessons.size(), place, directions)));
        return LessonEdit::applied(changes);
    });
}

LessonEdit RenameLesson(const ProgramFolder& folder, const QString& topic, const QString& lesson,
                        const QString& newName)
{
    return withLessonNamed(folder, topic, newName, [&](const LockedTopic& files) -> LessonEdit {
        const qsizetype from = files.indexOf(lesson);
        if (from < 0)
            return files.noSuchLesson(lesson);
        // From here on the name as the topic lists it is used, not the one passed in.
        const QString oldName = files.lessons.at(from);
        // Nothing to do counts as success, and no file is touched.
        if (oldName == newName)
            return LessonEdit::done();
        const bool onlyLetterCase = QString::compare(oldName, newName, Qt::CaseInsensitive) == 0;
        // When just the letter case changes, as from "verbs" to "Verbs", the name is held by the
        // very lesson being renamed, so the test for a taken name is left out.
        if (!onlyLetterCase) {
            if (const QString problem = lessonNameTakenProblem(folder, files.name, newName); !problem.isEmpty())
                return LessonEdit::refused(problem);
        }

        // WithDirectionsEntryMoved wants the new place counted without the lesson itself. Renaming
        // the first of three lessons to a name that belongs between the other two gives place 1,
        // not 2.
        QStringList others = files.lessons;
        others.removeAt(from);
        filechanges::ChangeSet changes;
        for (const auto& fileName : {sentenceFileName, answerFileName}) {
            const QString old = files.filePath(fileName(oldName));
            if (!QFileInfo::exists(old))
                continue; // a lesson without its answer file keeps without it
            const QString renamed = newFilePath(files, fileName(newName));
            if (onlyLetterCase) {
                // A folder that ignores letter case takes the new name for the old file: go by a name of
                // its own, hidden, so that the lesson list never shows it.
                const QString between =
                    files.folder + QStringLiteral("/.") + fileName(newName) + QStringLiteral(".syntavo-rename");
                // The two moves depend on their order: the second starts from the file that the
                // first one makes.
                changes.move(old, between);
                changes.move(between, renamed);
            } else {
                changes.move(old, renamed);
            }
        }
        changes.write(files.directionsPath,
                      files.directionsBytes(WithDirectionsEntryMoved(files.directions.lines, files.lessons.size(), from,
                                                                     LockedTopic::placeAmong(others, newName))));
        return LessonEdit::applied(changes);
    });
}

LessonEdit CopyLesson(const ProgramFolder& folder, const QString& topic, const QString& lesson, const QString& copyName)
{
    return withLessonNamed(folder, topic, copyName, [&](const LockedTopic& files) -> LessonEdit {
        const qsizetype from = files.indexOf(lesson);
        if (from < 0)
            return files.noSuchLesson(lesson);
        // Letter case gets no exception here as it does in a rename, because the original stays
        // and keeps its name.
        if (const QString problem = lessonNameTakenProblem(folder, files.name, copyName); !problem.isEmpty())
            return LessonEdit::refused(problem);

        filechanges::ChangeSet changes;
        for (const auto& fileName : {sentenceFileName, answerFileName}) {
            const QString original = files.filePath(fileName(files.lessons.at(from)));
            const textform::FileRead read = textform::readFile(original);
            // Both signs are needed to skip a file: one that reads as missing but is there on disk
            // goes on to the failure below, so the copy does not silently lose its answers.
            if (read.read == textform::Read::Missing && !QFileInfo::exists(original))
                continue; // a lesson without its answer file is copied without it
            // Leaves before the change set is applied, so a sentence file gathered in the first
            // round is not written without its partner.
            if (read.read != textform::Read::Whole) {
                return LessonEdit::failed(
                    QStringLiteral("The lesson file \"%1\" could not be read whole, so nothing was "
                                   "copied. Please try again in a moment.")
                        .arg(QDir::toNativeSeparators(original)));
            }
            // The bytes go on as they were read, without passing through a LessonModel.
            changes.write(newFilePath(files, fileName(copyName)), read.bytes);
        }
        const qsizetype lessons = files.lessons.size();
        // The copy gets the original's three directions lines. `from` and the new place both count
        // in the old order, and `lessons` is the old count, since neither list has the copy in it
        // yet.
        changes.write(files.directionsPath,
                      files.directionsBytes(WithDirectionsEntryInserted(
                          files.directions.lines, lessons, LockedTopic::placeAmong(files.lessons, copyName),
                          DirectionsEntryAt(files.directions.lines, lessons, from))));
        return LessonEdit::applied(changes);
    });
}
