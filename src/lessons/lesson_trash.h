#pragma once
// A deleted lesson goes to the lesson trash of the program folder, from where it can be brought
// back: Lesson Trash\<topic>\<entry>.que and .ans are its files, and <entry>.dir beside them holds
// its name and its three directions lines (four lines: the name, then its worksheet, review and
// quest directions). The entry is the lesson's name, or "<name> (2)", "(3)" ... when the trash holds
// an earlier copy, which is never overwritten. Both changes run under the lessons lock and move the
// files and the directions lines all or nothing.
#include "lessons/directions_blocks.h"
#include "lessons/lesson_edit.h"
#include "platform/program_folder.h"

#include <QDateTime>
#include <QList>
#include <QString>

inline const QString LessonTrashFolderName = QStringLiteral("Lesson Trash");

struct TrashedLesson {
    QString topic;  // as the catalogue spelled it when the lesson was deleted
    QString lesson; // the name it had, and will have again
    QString entry;  // the name of its files in the trash
    DirectionsEntry directions;
    QDateTime deleted; // when it went to the trash
};

LessonEdit DeleteLesson(const ProgramFolder& folder, const QString& topic, const QString& lesson);

// The lessons of the topic in the trash, in the order of their entries; an entry without its
// sentence file, or whose directions file does not read as four lines, is left out.
QList<TrashedLesson> ListTrashedLessons(const ProgramFolder& folder, const QString& topic);

// Puts the lesson's files back into its topic and its directions lines at its place, and empties
// its entry of the trash. Refused when the topic has a lesson of that name (letter case ignored)
// again, or the entry is no longer in the trash.
LessonEdit RestoreLesson(const ProgramFolder& folder, const TrashedLesson& trashed);
