#pragma once
// The history of attempts beside a student's record: <key>.his in the class folder, one attempt
// line (history/attempt.h) per answered item, each ending in CR LF, oldest first. The record itself
// keeps only its lines; the history is renamed and deleted with it (teacher/student_records.h).
//
// An attempt is appended under the class's lock, like every change of a class's records, so two
// computers never interleave. An append is one write at the end of the file: a crash can leave at
// most a cut-short last line, which every reader ignores, and the next append first ends it so that
// it stays alone on its line. Nothing before it is ever rewritten, except when the history would
// grow past HistoryCapBytes: then it is replaced atomically by its newest attempts.
#include "history/attempt.h"
#include "teacher/record_owner.h"

#include <QList>
#include <QString>

// A school year of daily play stays under this size; the oldest attempts go first.
inline constexpr qint64 HistoryCapBytes = 1000 * 1000;
// What a history trimmed at the cap keeps, so that trimming is rare.
inline constexpr qint64 HistoryKeptBytes = 750 * 1000;

// Every whole attempt of the history, oldest first; a missing or unreadable history has none. A cut
// short or damaged line is skipped.
QList<Attempt> ReadHistory(const QString& historyPath);
// The same from bytes already read.
QList<Attempt> parseHistory(const QByteArray& bytes);

// Appends the attempt to the history of the record at `recordPath`; the caller holds the class's
// lock. Gone when the record is not there (the history is then left alone, never made).
RecordUpdate AppendAttemptLocked(const QString& recordPath, const Attempt& attempt, QString* why = nullptr);

// Appends the attempt to the history of the owner's record as it is now (UpdateOwnersRecord).
RecordUpdate RecordAttempt(ResultOwner& owner, const Attempt& attempt, QString* why = nullptr);
