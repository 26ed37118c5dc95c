#pragma once
// The Lesson Maker's reading and saving of one lesson: its two files and its three lines of the
// topic's directions file, read as they stand and written as one change under the lessons lock, so
// that two teachers on a shared folder never interleave and a failed save leaves the old lesson.
#include "lessons/lesson_maker_session.h"
#include "platform/program_folder.h"

struct LessonMakerOpen {
    LessonDraft draft;
    QString error;  // for the teacher; empty when the lesson was read
};
LessonMakerOpen openLessonDraft(const ProgramFolder& folder, const QString& topic, const QString& lesson);

// Empty when saved; else what went wrong, for the teacher (nothing was changed then, or the message
// says what is left).
QString saveLessonDraft(const ProgramFolder& folder, const QString& topic, const QString& lesson,
                        const LessonDraft& draft);
