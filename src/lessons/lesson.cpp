/*
 * Builds the two file names of a lesson and reads both files into one Lesson, sentences first. The
 * same relative name serves to find the file and, with native separators, to name it in the error
 * message. If either read fails, error is set and the lesson stays empty, so callers test ok()
 * before using it.
 */
#include "lessons/lesson.h"

#include "platform/text_file.h"

#include <QDir>

namespace {
QString lessonFileName(const QString& topicName, const QString& lessonName, const char* extension)
{
    return topicName + QLatin1Char('/') + lessonName + QLatin1String(extension);
}

QString cannotRead(const QString& fileName)
{
    return QStringLiteral("The lesson file \"%1\" could not be read.").arg(QDir::toNativeSeparators(fileName));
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
    LessonLoad load;
    const QString sentenceFile = SentenceFileName(topicName, lessonName);
    const QString answerFile = AnswerFileName(topicName, lessonName);
    const auto sentences = textfile::readLines(folder.path(sentenceFile));
    if (!sentences) {
        load.error = cannotRead(sentenceFile);
        return load;
    }
    const auto answers = textfile::readLines(folder.path(answerFile));
    if (!answers) {
        load.error = cannotRead(answerFile);
        return load;
    }
    // The line counts are not compared here, so files of uneven length still load.
    load.lesson = {*sentences, *answers};
    return load;
}
