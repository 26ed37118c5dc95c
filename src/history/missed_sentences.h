#pragma once
// The Missed Sentences report of a class in one topic: lesson by lesson, the sentences that the
// most of the students who tried them missed at the first try, and then how many sentences each
// student still has to practise (history/practice.h). Composed from the class's records and the
// histories beside them, as the editor shows, prints and saves every report.
//
// A sentence is its lesson and its text as the child read it, as for practice. A student tried a
// sentence with any attempt at it, and missed it when the first try of any of those attempts was
// wrong or skipped.
#include "platform/program_folder.h"
#include "teacher/class_records.h"

#include <QList>
#include <QString>

class QTextDocument;

struct MissedSentence {
    QString sentence;       // as the child read it
    int line = 0;           // where its first attempt found it, for the order of equal shares
    qsizetype missedBy = 0; // students who missed it
    qsizetype triedBy = 0;  // students who tried it
    // The wrong pick seen most often, SkippedPick for a skip; of picks seen equally often, the one
    // seen first. Empty when no wrong try named its pick.
    QString commonPick;
};

struct LessonMisses {
    QString lesson;
    QList<MissedSentence> missed;   // the largest share of students first
    qsizetype triedWithoutMiss = 0; // sentences tried that nobody missed
    bool tried() const { return !missed.isEmpty() || triedWithoutMiss > 0; }
};

struct StudentToPractise {
    QString name;            // first name, blank, last name
    qsizetype sentences = 0; // to practise in the topic, of those still in their lessons
};

struct MissedSentences {
    // Every lesson of the topic in the lesson list's order, then the lessons no longer in the topic
    // folder that someone tried, by name.
    QList<LessonMisses> lessons;
    QList<StudentToPractise> students; // in the order of the class's records
    bool anyAttempt = false;           // anyone answered a sentence of the topic
};

// The summary of the class's records and histories (read with ClassHistories::Read) in `topic`.
MissedSentences summariseMissedSentences(const ProgramFolder& folder, const QString& topic,
                                         const ClassRecords& records);

// Replaces the document's content with the report.
void BuildMissedSentencesReport(QTextDocument& report, const QString& className, const QString& topic,
                                const MissedSentences& misses, const QString& today);

// "2 of 3 students (67%)": in whole percent, halves rounded up.
QString missedShareText(qsizetype missedBy, qsizetype triedBy);

inline const QString SkippedPick = QStringLiteral("(skipped)");
inline const QString MissedSentencesCaption = QStringLiteral("Missed Sentences");
inline const QString ChooseTopicPromptText = QStringLiteral("Choose a topic:");
