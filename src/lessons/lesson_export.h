#pragma once
// A lesson written as questions for a school's learning platform, in GIFT or Moodle XML: the
// lesson's items (see quiz_questions.h for what each kind becomes), led by the lesson's quest
// directions, named by the lesson and line, filed under the category "<topic>/<lesson>".
#include "platform/program_folder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

enum class QuizFormat { Gift, MoodleXml };

// "gift" or "moodle-xml", as the tool's --format names them.
std::optional<QuizFormat> quizFormatNamed(const QString& name);

struct LessonExport {
    QByteArray bytes;
    int questionCount = 0;
    // Lines that became no question or lost something, with the reason; the file holds them as comments too.
    QStringList notes;
    QString error;  // the lesson could not be read: nothing to write
    bool ok() const { return error.isEmpty(); }
};

// `topic` and `lesson` are matched without regard to letter case; the file names them as the
// folder spells them.
LessonExport exportLesson(const ProgramFolder& folder, const QString& topic, const QString& lesson, QuizFormat format);
