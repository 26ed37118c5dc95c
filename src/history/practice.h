#pragma once
// What a student's history says to do next.
//
// A sentence is to practise when the first try at it was wrong (or it was skipped) in a latest
// attempt, and it stays so until the student gets it right at the first try on two different days
// after that: practice spread over days, not repeated in one sitting. A sentence is the same
// sentence while its lesson and its text as the child read it are the same; an attempt at a line
// whose text has changed since is an attempt at another sentence.
#include "history/attempt.h"
#include "platform/program_folder.h"
#include "teacher/student_records.h"

#include <QList>
#include <QStringList>

inline constexpr int RightDaysToLeavePractice = 2;
// A practice quest has one chest per sentence, at most as many as a map holds.
inline constexpr qsizetype PracticeChests = 20;
inline const QString PracticeLessonName = QStringLiteral("Practise My Mistakes");

struct PracticeItem {
    QString lesson;
    int line = 0;          // 1-based line of the lesson's sentence file
    QString sentence;      // as the child read it
    QDateTime missedAt;    // the mistake that made it one to practise
};

// The sentences of `topic` to practise, oldest mistake first.
QList<PracticeItem> SentencesToPractise(const QList<Attempt>& history, const QString& topic);

// The items whose sentence still stands in its lesson in the program folder, each with the line it
// stands on now (a sentence moved by an edit is found again by its text); the others are left out.
QList<PracticeItem> StillInLessons(const ProgramFolder& folder, const QString& topic, const QList<PracticeItem>& items);

// The lesson of `lessons` (in level order) a student should play next in the topic: the first whose
// latest result is below 80%, or that was never played; -1 when every lesson is at 80% or above.
inline constexpr int SuggestedBelowPercent = 80;
qsizetype SuggestedLesson(const QStringList& lessons, const QList<RecordResult>& results, const QString& topicKey);

// "Practise My Mistakes (N)", the entry of the lesson list.
QString practiceEntryText(qsizetype count);
// A lesson entry with the mark of the suggested lesson, which a screen reader reads out too.
QString suggestedLessonText(const QString& lesson);

// What the lesson list of a topic shows a signed-in student: how many sentences there are to
// practise, and which lesson (index into `lessons`, -1 for none) is suggested next. Reads the
// student's record and history.
struct LessonGuide {
    qsizetype practiceCount = 0;
    qsizetype suggested = -1;
};
LessonGuide LessonGuideFor(const ProgramFolder& folder, const QString& recordPath, const QString& topic,
                           const QStringList& lessons);
