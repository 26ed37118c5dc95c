#pragma once
// Imported choice items written as a lesson of a topic. A new lesson is made as the Lesson Maker
// makes one (its name checked, its directions lines put at its place in the topic's directions
// file); an existing lesson is replaced only when asked for, and keeps its directions.
#include "lessons/directions_blocks.h"
#include "lessons/lesson_edit.h"
#include "lessons/lesson_model.h"
#include "platform/program_folder.h"

#include <QList>
#include <QString>

// The directions lines of an imported lesson: its questions need not have a blank to fill.
DirectionsEntry importedLessonDirections();

struct ImportedLessonSave {
    LessonEdit edit;
    bool existing = false;  // the lesson was there before: replaced, or refused without `replace`
};

ImportedLessonSave SaveImportedLesson(const ProgramFolder& folder, const QString& topic, const QString& lesson,
                                      const QList<LessonItem>& items, bool replace);
