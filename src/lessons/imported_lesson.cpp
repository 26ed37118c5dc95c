/*
 * Builds a LessonModel from the items and saves it over the lesson's files. A lesson that is not
 * there yet is first created empty, with its directions lines, through CreateLesson; after that,
 * new and existing lessons take the same path. Each step that fails or is refused ends the save
 * and leaves its reason in `edit`.
 */
#include "lessons/imported_lesson.h"

#include "lessons/lesson.h"
#include "lessons/lesson_catalogue_edit.h"
#include "lessons/lessons_lock.h"

#include <QFileInfo>

DirectionsEntry importedLessonDirections()
{
    return {QStringLiteral("Circle the right answer."), QStringLiteral("Choose the right answer."),
            QStringLiteral("Choose the right answer.")};
}

ImportedLessonSave SaveImportedLesson(const ProgramFolder& folder, const QString& topic, const QString& lesson,
                                      const QList<LessonItem>& items, bool replace)
{
    ImportedLessonSave result;
    LessonModel model;
    for (qsizetype i = 0; i < items.size(); ++i)
        model.insertItem(i, items.at(i));

    // One of the two files is enough to count as existing, so a lone answer file is not
    // overwritten without `replace`.
    const bool exists = QFileInfo::exists(folder.path(SentenceFileName(topic, lesson))) ||
                        QFileInfo::exists(folder.path(AnswerFileName(topic, lesson)));
    result.existing = exists;
    if (exists && !replace) {
        result.edit = LessonEdit::refused(
            QStringLiteral("the topic \"%1\" has a lesson \"%2\" already; nothing was written").arg(topic, lesson));
        return result;
    }
    if (!exists) {
        // CreateLesson takes the lessons lock itself, so it runs to its end before the lock below
        // is taken.
        result.edit = CreateLesson(folder, topic, lesson, importedLessonDirections());
        if (!result.edit.ok())
            return result;
    }

    const LessonsLock lock(folder);
    if (!lock.held()) {
        result.edit = LessonEdit::notLocked(lock);
        return result;
    }
    const atomicfile::WriteResult written = SaveLessonModel(folder, topic, lesson, model);
    if (!written.ok) {
        // A lesson created above is not taken back when saving its items fails, hence the added
        // sentence in the message.
        result.edit = LessonEdit::failed(exists ? written.error
                                                : written.error + QStringLiteral(" The new lesson is there, but empty."));
        return result;
    }
    result.edit = LessonEdit::done();
    return result;
}
