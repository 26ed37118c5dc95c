#pragma once
// A new topic made by the teacher: its line in each of the three catalogue files, its folder, a
// directions file for no lessons yet and a lesson text that names the topic. Its lessons follow
// (lesson_catalogue_edit.h); until the first one is there the checker reports the topic as a topic
// without lessons.
#include "lessons/lesson_edit.h"
#include "platform/program_folder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The themes the program folder can show a quest in: every graphics\<theme>.cor whose map, backdrop
// and sound are there too, in alphabetical order, spelled as themes.dat spells them where it names
// them.
QStringList AvailableThemes(const ProgramFolder& folder);

struct NewTopic {
    QString name;       // directory.dat, and the topic folder's name
    QString questTitle; // QuestNames.dat
    QString theme;      // themes.dat: one of AvailableThemes
};

// Checks the names (see lesson_names.h) and the theme, then under the lessons lock appends the
// topic to the catalogue files (each kept in its form) and makes its folder, directions file and
// lesson text, all or nothing. Refused when the catalogue files do not have the same number of
// lines: the new lines would describe different topics.
LessonEdit CreateTopic(const ProgramFolder& folder, const NewTopic& topic);

// The lesson text of a new topic: the topic name as a heading, as the shipped lesson texts begin.
QByteArray NewLessonText(const QString& topic);
