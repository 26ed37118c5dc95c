/*
 * Turns one lesson of a topic folder into the bytes of a quiz file. The topic folder is checked
 * first, then the lesson is looked up in the topic's list, and its position there also picks its
 * line of quest directions. The loaded model, directions and translations become questions and
 * notes, which one of two writers puts into the chosen format. Each failure returns early with an
 * error and no bytes.
 */
#include "lessons/lesson_export.h"

#include "lessons/lesson_model.h"
#include "lessons/quiz_gift.h"
#include "lessons/quiz_moodle_xml.h"
#include "lessons/quiz_questions.h"
#include "quest/catalogue.h"

#include <QDir>
#include <QFileInfo>

std::optional<QuizFormat> quizFormatNamed(const QString& name)
{
    if (name.compare(QLatin1String("gift"), Qt::CaseInsensitive) == 0)
        return QuizFormat::Gift;
    if (name.compare(QLatin1String("moodle-xml"), Qt::CaseInsensitive) == 0)
        return QuizFormat::MoodleXml;
    return std::nullopt;
}

LessonExport exportLesson(const ProgramFolder& folder, const QString& topic, const QString& lesson, QuizFormat format)
{
    LessonExport result;
    if (!QFileInfo(folder.path(topic)).isDir()) {
        result.error = QStringLiteral("there is no topic folder \"%1\" in %2")
                           .arg(topic, QDir::toNativeSeparators(folder.root()));
        return result;
    }
    // The lesson's place in the topic's list is its line in each block of the directions file.
    const QStringList lessons = ListLessons(folder, topic);
    // Stays -1 until a name matches, and the loop stops at the first match. DirectionsLine needs
    // this number as well as the name, so the list must be left in the order ListLessons gave.
    qsizetype index = -1;
    for (qsizetype i = 0; i < lessons.size() && index < 0; ++i) {
        if (lessons.at(i).compare(lesson, Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index < 0) {
        result.error = QStringLiteral("the topic \"%1\" has no lesson \"%2\"").arg(topic, lesson);
        return result;
    }
    // From here on the names come from the folder path and the lesson list instead of the
    // arguments, so the heading and category do not take over the caller's letter case.
    const QString topicName = QFileInfo(folder.path(topic)).fileName();
    const QString lessonName = lessons.at(index);
    const LessonModelLoad load = LoadLessonModel(folder, topicName, lessonName);
    if (!load.ok()) {
        result.error = load.error;
        return result;
    }

    QuizSource source;
    source.lesson = lessonName;
    source.questDirections =
        DirectionsLine(ReadDirectionsFile(folder, topicName), lessons.size(), index, DirectionsBlock::Quest);
    source.translations = TranslationTable::read(folder.path(QStringLiteral("translate.dat")));
    const LessonQuestions questions = questionsOfLesson(load.model, source);

    result.questionCount = static_cast<int>(questions.questions.size());
    result.notes = questions.notes;
    QStringList comments{QStringLiteral("%1 / %2: %3 questions from %4 lines, written by syntavo-tool")
                             .arg(topicName, lessonName)
                             .arg(result.questionCount)
                             .arg(load.model.size())};
    comments += questions.notes;
    const QString category = topicName + QLatin1Char('/') + lessonName;
    // Both writers get the same questions, category and comments, so the two formats differ in
    // syntax and not in what was selected.
    result.bytes = format == QuizFormat::Gift ? giftOfQuestions(questions.questions, category, comments)
                                              : moodleXmlOfQuestions(questions.questions, category, comments);
    return result;
}
