/*
 * Builds the parallel lists behind a quest map's chests, so that one index reaches a chest's
 * sentence, its answer and its origin. A plain quest copies one lesson whole; a practice quest
 * picks single lines out of several lessons and loads each lesson at most once per call.
 */
#include "quest/quest_sentences.h"

#include "quest/catalogue.h"

#include <QHash>

QuestSentences LessonQuestSentences(const Lesson& lesson, const QString& lessonName, const QString& directionsTemplate)
{
    QuestSentences quest{lesson, {}};
    for (qsizetype i = 0; i < lesson.size(); ++i)
        quest.items.append({lessonName, static_cast<int>(i + 1), directionsTemplate});
    return quest;
}

QuestSentences PracticeQuestSentences(const ProgramFolder& folder, const QString& topic, const QList<PracticeItem>& items)
{
    const QStringList lessons = ListLessons(folder, topic);
    const QStringList directions = ReadDirectionsFile(folder, topic);
    QHash<QString, Lesson> loaded;
    QuestSentences quest;
    for (const PracticeItem& item : items) {
        // Counts the chests made, not the items read, so a skipped item does not use up a place.
        if (quest.items.size() == PracticeChests)
            break;
        auto lesson = loaded.find(item.lesson);
        if (lesson == loaded.end()) {
            const LessonLoad load = LoadLesson(folder, topic, item.lesson);
            // A failed load is kept as an empty lesson: the range check below then drops its
            // items, and later items do not load it again.
            lesson = loaded.insert(item.lesson, load.ok() ? load.lesson : Lesson{});
        }
        // Lines count from 1: with ten sentences 1 to 10 pass, while 0 and 11 are skipped before
        // they can become a bad index.
        if (item.line < 1 || item.line > lesson->size())
            continue;
        // The sentence, the answer and the item are appended together, past every skip; otherwise
        // the later chests would show another item's lesson.
        quest.lesson.sentences.append(lesson->sentence(item.line - 1));
        quest.lesson.answers.append(lesson->answer(item.line - 1));
        const qsizetype index = lessons.indexOf(item.lesson);
        quest.items.append({item.lesson, item.line,
                            index < 0 ? QString() : DirectionsLine(directions, lessons.size(), index, DirectionsBlock::Quest)});
    }
    return quest;
}
