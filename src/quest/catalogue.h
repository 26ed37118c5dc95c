#pragma once
// The quest catalogue: three parallel files in the program folder (directory.dat, QuestNames.dat,
// themes.dat) whose line k describes topic k; the lessons of a topic folder; and the topic's
// directions file with its worksheet, review and quest blocks.
#include "platform/program_folder.h"

#include <QStringList>

struct QuestCatalogue {
    QStringList topics;     // directory.dat: topic names, also the names of the topic folders
    QStringList questNames; // QuestNames.dat: the quest titles
    QStringList themes;     // themes.dat: the theme base names of pictures, chests and sounds

    // directory.dat decides how many topics there are; the other two files are taken by the same
    // index and give an empty text where they are shorter.
    qsizetype size() const { return topics.size(); }
    QString topic(qsizetype k) const { return topics.value(k); }
    QString questName(qsizetype k) const { return questNames.value(k); }
    QString theme(qsizetype k) const { return themes.value(k); }
};

// The files a topic names, relative to the program folder.
QString TopicDirectionsFile(const QString& topic); // \<topic>\<topic>.dir
QString TopicLessonTextFile(const QString& topic); // \<topic>\<topic>.rtf

// The files a theme names, relative to the program folder.
struct ThemeFiles {
    QString mapPicture;       // \graphics\<theme>.jpg
    QString backdrop;         // \graphics\<theme>back.jpg
    QString chestCoordinates; // \graphics\<theme>.cor
    QString sound;            // \sounds\<theme>.wav; the desert theme plays \sounds\arctic.wav
};
ThemeFiles ThemeFilesOf(const QString& theme);

// The lines of a catalogue file in order; an empty last line (a file ending in two line ends) is an
// entry. A missing, unreadable or empty file gives no lines.
QStringList ReadCatalogueFile(const QString& path);

QuestCatalogue LoadQuestCatalogue(const ProgramFolder& folder);

// directory.dat lists at least one topic; without one the quest, review and worksheet choosers
// have nothing to offer.
bool CatalogueHasTopics(const ProgramFolder& folder);

// The lesson names of a topic: the files of \<topic>\ named *.que (any letter case, hidden files
// left out) without their extension, in case-insensitive alphabetical order. A lesson's position in
// this list is its index in the directions file.
QStringList ListLessons(const ProgramFolder& folder, const QString& topic);

// The order of ListLessons: letter case ignored; names that differ only in case keep a fixed order
// among themselves.
bool LessonNameLess(const QString& a, const QString& b);

// The lines of \<topic>\<topic>.dir, read like a catalogue file.
QStringList ReadDirectionsFile(const ProgramFolder& folder, const QString& topic);

// The three blocks of a directions file for N lessons: lines 0 to N-1, a separator, N+1 to 2N, a
// separator, 2N+2 to 3N+1.
enum class DirectionsBlock { Worksheet = 0, Review = 1, Quest = 2 };

// The directions line of lesson `lessonIndex` (0-based, ListLessons order) in `block`; empty when
// the file is too short for it.
QString DirectionsLine(const QStringList& directionsFile, qsizetype lessonCount, qsizetype lessonIndex,
                       DirectionsBlock block);

// The number of lines a directions file for `lessonCount` lessons must have.
constexpr qsizetype DirectionsLineCount(qsizetype lessonCount)
{
    return 3 * lessonCount + 2;
}
