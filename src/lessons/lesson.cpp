/*
 * Names a lesson's two files and loads its lines by way of LoadLessonModel, keeping just the lines
 * and the error text.
 */
#include "lessons/lesson.h"

#include "lessons/lesson_model.h"

namespace {
QString lessonFileName(const QString& topicName, const QString& lessonName, const char* extension)
{
    return topicName + QLatin1Char('/') + lessonName + QLatin1String(extension);
}
} // namespace

QString SentenceFileName(const QString& topicName, const QString& lessonName)
{
    return lessonFileName(topicName, lessonName, ".que");
}

QString AnswerFileName(const QString& topicName, const QString& lessonName)
{
    return lessonFileName(topicName, lessonName, ".ans");
}

LessonLoad LoadLesson(const ProgramFolder& folder, const QString& topicName, const QString& lessonName)
{
    const LessonModelLoad load = LoadLessonModel(folder, topicName, lessonName);
    // The lesson is filled in even when there is an error, so a caller has to ask ok() before
    // using it.
    return {load.model.lesson(), load.error};
}
