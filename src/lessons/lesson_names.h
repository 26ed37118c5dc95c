#pragma once
// The names a teacher gives a new topic, its quest and a new lesson. A topic name names a folder and
// two files in it, a lesson name two files, so both must be file names on every system the
// classroom data may travel to and stay inside the program folder; a lesson name also begins with
// its level ("Level 1 - Finding Nouns"), which puts the lesson list in level order. Each check gives
// the message that tells the teacher what is wrong, or nothing when the name may be used.
#include "platform/program_folder.h"

#include <QString>

inline constexpr qsizetype MaxTopicNameLength = 40;  // the choosers' lists show the topic names
inline constexpr qsizetype MaxLessonNameLength = 40; // the choosers' lists show the lesson names
inline constexpr qsizetype MaxQuestTitleLength = 60; // one line on the quest button
inline constexpr int HighestLessonLevel = 3;

// The form of the name alone.
QString topicNameProblem(const QString& name);
QString lessonNameProblem(const QString& name);
QString questTitleProblem(const QString& title);

// The form, and that nothing of that name (letter case ignored) stands where it would go: a topic
// in the catalogue, a file or folder of the program folder, or a name the program folder keeps for
// itself; a lesson of the topic, or a file of the topic folder that the lesson's files would replace.
QString newTopicNameProblem(const ProgramFolder& folder, const QString& name);
QString newLessonNameProblem(const ProgramFolder& folder, const QString& topic, const QString& name);
// Only the second half: a lesson brought back from the trash keeps the name it had.
QString lessonNameTakenProblem(const ProgramFolder& folder, const QString& topic, const QString& name);

// Whether an existing name (from the catalogue or a folder listing) is one folder or file name that
// stays inside its folder, so that the program may change what it names.
bool staysInsideItsFolder(const QString& name);

// Whether `folderPath` holds an entry (a file or folder, hidden ones too) named `name`, letter case
// ignored.
bool folderHoldsName(const QString& folderPath, const QString& name);
