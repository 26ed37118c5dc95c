#pragma once
// The sentences behind a quest map's chests, chest k standing for sentence k: a lesson's sentences,
// or a practice quest's sentences taken from several lessons of the topic, each with its own lesson
// and directions.
#include "history/practice.h"
#include "lessons/lesson.h"

#include <QList>

struct QuestItem {
    QString lesson;
    int line = 0;                // 1-based line of the lesson's sentence file
    QString directionsTemplate;  // the quest directions of its lesson
};

struct QuestSentences {
    Lesson lesson;  // sentence and answer line of each chest
    QList<QuestItem> items;
};

// Every sentence of one lesson, all with the quest's directions.
QuestSentences LessonQuestSentences(const Lesson& lesson, const QString& lessonName, const QString& directionsTemplate);

// One chest per item, up to PracticeChests, in the items' order, each with its lesson's quest
// directions; an item whose lesson cannot be read is left out.
QuestSentences PracticeQuestSentences(const ProgramFolder& folder, const QString& topic, const QList<PracticeItem>& items);
