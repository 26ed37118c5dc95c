/*
 * Turns a quest's treasure into a percentage line and merges it into the student's record.
 * mergeQuestResult only computes the new lines; the two recording functions pass it to the update
 * functions as a callback, so it works on the lines handed over at that moment. RecordQuestResult
 * stays with one path, while RecordQuestResultOf goes through UpdateOwnersRecord.
 */
#include "teacher/record_quest_result.h"

#include "quest/quest_results.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QChar GroupMark = QLatin1Char('*');

}  // namespace

std::int16_t ResultPercent(std::int32_t treasureTotal)
{
    // Multiplied in 64 bits, as a total above 21474836 times 100 would overflow 32. With a full
    // treasure of 200000, 171999 gives 85; negative totals are clamped to 0.
    const std::int64_t percent = std::int64_t{treasureTotal} * 100 / FullTreasure;
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(percent, 0, 100));
}

QString resultLine(std::int16_t percent) { return QString::number(percent) + QLatin1Char('%'); }

QStringList mergeQuestResult(const QStringList& recordLines, const QString& topicKey, const QString& lessonKey,
                             const QString& result)
{
    QStringList lines = withFullHeader(recordLines);
    const QString header = GroupMark + topicKey;
    // Groups start after the names: a first name that happens to begin with "*" is no header.
    const qsizetype headerAt = lines.indexOf(header, RecordHeaderLines);
    if (headerAt < 0) {
        lines << header << lessonKey << result;
        return lines;
    }
    // The group runs to the next line starting with "*" or to the end of the record.
    qsizetype groupEnd = headerAt + 1;
    while (groupEnd < lines.size() && !lines.at(groupEnd).startsWith(GroupMark))
        ++groupEnd;
    // Entries are pairs, so a result line is never mistaken for a lesson of the same text.
    for (qsizetype entry = headerAt + 1; entry < groupEnd; entry += 2) {
        if (lines.at(entry) != lessonKey)
            continue;
        if (entry + 1 < groupEnd)
            lines[entry + 1] = result;
        else
            lines.insert(entry + 1, result);  // a damaged entry without its result line
        return lines;
    }
    // A new lesson goes directly under the header: "*T", "L1", "85%" with L2 at 40% becomes "*T",
    // "L2", "40%", "L1", "85%".
    lines.insert(headerAt + 1, lessonKey);
    lines.insert(headerAt + 2, result);
    return lines;
}

RecordUpdate RecordQuestResult(const QString& recordPath, const QString& topicKey, const QString& lessonKey,
                               std::int32_t treasureTotal, QString* why)
{
    const QString result = resultLine(ResultPercent(treasureTotal));
    return UpdateRecord(recordPath, [&](const QStringList& lines) {
        return mergeQuestResult(lines, topicKey, lessonKey, result);
    }, why);
}

RecordUpdate RecordQuestResultOf(ResultOwner& owner, const QString& topicKey, const QString& lessonKey,
                                 std::int32_t treasureTotal, QString* why)
{
    const QString result = resultLine(ResultPercent(treasureTotal));
    // The inner function may run twice, with the old path and then the renamed one, and merges
    // afresh each time.
    return UpdateOwnersRecord(owner, [&](const QString& recordPath) {
        return UpdateRecordLocked(recordPath, [&](const QStringList& lines) {
            return mergeQuestResult(lines, topicKey, lessonKey, result);
        }, why);
    }, why);
}
