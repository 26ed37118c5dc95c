#pragma once
// The Lesson Maker's changes to the lessons of a topic, without a window: a new lesson (an empty
// sentence and answer file), a lesson renamed or copied. Each keeps the topic's directions file
// right: its three blocks stay in the alphabetical order of the lesson names, a new lesson gets its
// lines at its place, a renamed one keeps its lines at its new place, a copy gets a copy of them.
// Each change checks the new name (lesson_names.h), runs under the lessons lock and writes its
// files all or nothing (platform/change_set.h). Deleting and restoring: lesson_trash.h.
#include "lessons/directions_blocks.h"
#include "lessons/lesson_edit.h"
#include "platform/program_folder.h"

#include <QString>

LessonEdit CreateLesson(const ProgramFolder& folder, const QString& topic, const QString& lesson,
                        const DirectionsEntry& directions);

// A rename that changes only the letter case is a rename too.
LessonEdit RenameLesson(const ProgramFolder& folder, const QString& topic, const QString& lesson,
                        const QString& newName);

// A copy of the lesson's files and directions under a new name in the same topic.
LessonEdit CopyLesson(const ProgramFolder& folder, const QString& topic, const QString& lesson,
                      const QString& copyName);
