#pragma once
// One lesson: the sentence file \<topic>\<lesson>.que and the answer file \<topic>\<lesson>.ans,
// line k of the one answering line k of the other. Loaded once by the screen that uses it.
#include "platform/program_folder.h"

#include <QStringList>

struct Lesson {
    QStringList sentences;
    QStringList answers;

    qsizetype size() const { return sentences.size(); }
    // Empty past the end: an answer file shorter than its sentence file leaves the last sentences
    // without an answer line.
    QString sentence(qsizetype i) const { return sentences.value(i); }
    QString answer(qsizetype i) const { return answers.value(i); }
};

struct LessonLoad {
    Lesson lesson;
    QString error; // a message the screen can show; empty when both files were read
    bool ok() const { return error.isEmpty(); }
};

// The file names of a lesson relative to the program folder, as the checker and messages name them.
QString SentenceFileName(const QString& topicName, const QString& lessonName);
QString AnswerFileName(const QString& topicName, const QString& lessonName);

// The lesson as the quest and the review play it: the lines of LoadLessonModel (lesson_model.h).
LessonLoad LoadLesson(const ProgramFolder& folder, const QString& topicName, const QString& lessonName);
