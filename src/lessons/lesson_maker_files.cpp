/*
 * Turns one stored lesson into a draft to edit, and a draft back into the lesson's sentence file,
 * its answer file and its entry in the topic's directions file. Both functions need the lesson's
 * position in the topic's list, because a directions entry is found by position and not by name.
 */
#include "lessons/lesson_maker_files.h"

#include "lessons/lesson_edit.h"
#include "quest/catalogue.h"

LessonMakerOpen openLessonDraft(const ProgramFolder& folder, const QString& topic, const QString& lesson)
{
    LessonMakerOpen open;
    LessonModelLoad load = LoadLessonModel(folder, topic, lesson);
    if (!load.ok()) {
        open.error = load.error;
        return open;
    }
    open.draft.model = std::move(load.model);
    const QStringList lessons = ListLessons(folder, topic);
    const QStringList directions = ReadDirectionsFile(folder, topic);
    const qsizetype index = lessons.indexOf(lesson);
    if (index >= 0 && IsDirectionsFileFor(directions, lessons.size())) {
        open.draft.directions = DirectionsEntryAt(directions, lessons.size(), index);
    } else {
        // A directions file that does not fit its lessons is mended by saving: the lesson's lines
        // start from the kind of its first sentence.
        const MakerKind kind = open.draft.model.size() > 0 ? makerKindOf(open.draft.model.item(0)) : MakerKind::FindWords;
        open.draft.directions = defaultDirections(kind);
    }
    return open;
}

QString saveLessonDraft(const ProgramFolder& folder, const QString& topic, const QString& lesson,
                        const LessonDraft& draft)
{
    const TopicUnderLock locked(folder, topic);
    if (!locked.ok())
        return locked.refusal.message;
    const LockedTopic& files = *locked.topic;
    // The position is looked up in the topic as it stands under the lock, since the list may have
    // changed while the draft was being edited.
    const qsizetype index = files.indexOf(lesson);
    if (index < 0)
        return files.noSuchLesson(lesson).message;
    const qsizetype count = files.lessons.size();
    // The entry is replaced by removing it and inserting the new one at the same index. After the
    // removal one entry fewer is left: with 5 lessons and index 2, the insertion is told of 4.
    QStringList directions = WithDirectionsEntryRemoved(files.directions.lines, count, index);
    directions = WithDirectionsEntryInserted(directions, count - 1, index, draft.directions);

    filechanges::ChangeSet changes;
    changes.write(files.sentencePath(lesson), draft.model.sentenceBytes());
    changes.write(files.answerPath(lesson), draft.model.answerBytes());
    changes.write(files.directionsPath, files.directionsBytes(directions));
    const LessonEdit saved = LessonEdit::applied(changes);
    return saved.ok() ? QString() : saved.message;
}
