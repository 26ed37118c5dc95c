#pragma once
// The lines of a topic's directions file as a list of lesson entries: a file for N lessons has a
// worksheet, a review and a quest block of N lines each, with a separator line after the first two
// (see quest/catalogue.h). A lesson added, copied or removed gains or loses its line in each block
// at its place in the lesson order; the separators stay as they are.
#include <QString>
#include <QStringList>

// One lesson's three lines of the directions file.
struct DirectionsEntry {
    QString worksheet;
    QString review; // the review and the quest say "%" for the name of the code asked for
    QString quest;

    bool operator==(const DirectionsEntry&) const = default;
};

// Whether `lines` are a directions file for `lessonCount` lessons (3N + 2 lines).
bool IsDirectionsFileFor(const QStringList& lines, qsizetype lessonCount);

// The entry of lesson `index` (0-based, in lesson order); the file must be one for `lessonCount`.
DirectionsEntry DirectionsEntryAt(const QStringList& lines, qsizetype lessonCount, qsizetype index);

// The file for `lessonCount + 1` lessons, with `entry` as the entry of lesson `index`.
QStringList WithDirectionsEntryInserted(QStringList lines, qsizetype lessonCount, qsizetype index,
                                        const DirectionsEntry& entry);

// The file for `lessonCount - 1` lessons, without the entry of lesson `index`.
QStringList WithDirectionsEntryRemoved(QStringList lines, qsizetype lessonCount, qsizetype index);

// The file with the entry of lesson `from` moved to place `to` (a rename that changes the order);
// `to` counts in the order without the lesson.
QStringList WithDirectionsEntryMoved(const QStringList& lines, qsizetype lessonCount, qsizetype from, qsizetype to);

// A directions file for a topic without lessons: the two separator lines.
QStringList DirectionsFileWithoutLessons();
