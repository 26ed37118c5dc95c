#pragma once
// Recording a finished quest in the signed-in student's record. After the three header lines the
// record holds one group per topic, in the order the topics were first played: a header line "*"
// followed by the topic key, then one entry per lesson (the lesson key, then the result line such
// as "85%"), the lesson played first for the first time standing last. Replaying a lesson replaces
// its result in place, better or worse.
#include "teacher/record_owner.h"
#include "teacher/student_records.h"

#include <QStringList>
#include <cstdint>

// The share of the full treasure (20 chests of 10000) in whole percent, rounded down: 0 to 100.
std::int16_t ResultPercent(std::int32_t treasureTotal);
// The result line of a percentage: its digits followed by "%".
QString resultLine(std::int16_t percent);

// The record's lines with the result merged in under the topic and the lesson; every other line
// keeps its text and its place. A record shorter than its three header lines gets them as empty
// lines first, so that the results never take the place of a name.
QStringList mergeQuestResult(const QStringList& lines, const QString& topicKey, const QString& lessonKey,
                             const QString& result);

inline const QString ResultBusyText =
    QStringLiteral("Your result could not be recorded: your class's records were busy on another computer.");

// Merges the quest's result into the record at `recordPath` and rewrites it whole, in one step under
// the class's lock (another computer may be writing the same record). A record that is gone
// (renamed by a sign-in or a password change, or deleted, since the student signed in) or cannot be
// written is left as it was, and nothing is created in its place; the caller goes on as usual.
// When `why` is given, a result that was not saved puts there why (see UpdateRecord).
RecordUpdate RecordQuestResult(const QString& recordPath, const QString& topicKey, const QString& lessonKey,
                               std::int32_t treasureTotal, QString* why = nullptr);

// As RecordQuestResult, into the owner's record as it is now (UpdateOwnersRecord): a record renamed
// by a new password since the sign-in is followed.
RecordUpdate RecordQuestResultOf(ResultOwner& owner, const QString& topicKey, const QString& lessonKey,
                                 std::int32_t treasureTotal, QString* why = nullptr);

// The results screen's one sentence when the result was not saved.
inline QString resultNotSavedText(const QString& why)
{
    return QStringLiteral("Your result could not be saved because ") + why + QLatin1Char('.');
}
