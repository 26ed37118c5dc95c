// Student records are rewritten whenever a quest ends, and a record may have been edited, cut short
// or copied from another machine: any bytes must read, merge a result and be written back without
// losing or altering a line the merge does not own.
#include "fuzz_support.h"
#include "teacher/record_quest_result.h"
#include "teacher/student_records.h"

#include <QHash>

using fuzzsupport::require;

namespace {

// The result stored for the lesson under the topic, as the reports read it: the line after the
// lesson within the topic's group, entries walked in pairs.
std::optional<QString> storedResult(const QStringList& lines, const QString& topicKey, const QString& lessonKey)
{
    const qsizetype header = lines.indexOf(QLatin1Char('*') + topicKey, RecordHeaderLines);
    if (header < 0)
        return std::nullopt;
    for (qsizetype entry = header + 1; entry + 1 < lines.size() && !lines.at(entry).startsWith(QLatin1Char('*'));
         entry += 2) {
        if (lines.at(entry) == lessonKey)
            return lines.at(entry + 1);
    }
    return std::nullopt;
}

// Keys as the quest gives them: a topic from the catalogue and a lesson file name. Taken from the
// record itself, so that they meet its own groups and entries.
QString keyFrom(const QStringList& lines, qsizetype index, const QString& fallback)
{
    QString key = lines.value(index, fallback);
    while (key.startsWith(QLatin1Char('*')))
        key.remove(0, 1);  // a lesson file name never makes a line that reads as a group header
    return key.isEmpty() ? fallback : key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzzsupport::scratchFolder() + QStringLiteral("/record.stu");
    fuzzsupport::writeFile(path, fuzzsupport::bytesOf(data, size));
    const std::optional<QStringList> lines = ReadRecordLines(path);
    require(lines.has_value());

    const QString topicKey = keyFrom(*lines, 3, QStringLiteral("Verbs"));
    const QString lessonKey = keyFrom(*lines, 4, QStringLiteral("Lesson 1"));
    const QString result = resultLine(ResultPercent(static_cast<std::int32_t>(size % 201) * 1000));
    const QStringList merged = mergeQuestResult(*lines, topicKey, lessonKey, result);

    for (qsizetype number = 1; number <= RecordHeaderLines; ++number)
        require(recordLine(merged, number) == recordLine(*lines, number));
    require(storedResult(merged, topicKey, lessonKey) == result);
    // At most the topic header, the lesson and its result are added; one old result may be replaced.
    const QStringList full = withFullHeader(*lines);
    require(merged.size() >= full.size() && merged.size() <= full.size() + 3);
    QHash<QString, qsizetype> count;
    for (const QString& line : merged)
        ++count[line];
    qsizetype lost = 0;
    for (const QString& line : full)
        lost += --count[line] < 0 ? 1 : 0;
    require(lost <= 1);
    // Merging the same result again changes nothing.
    require(mergeQuestResult(merged, topicKey, lessonKey, result) == merged);

    // What is written is what is read back.
    require(WriteRecordLines(path, merged));
    require(ReadRecordLines(path) == merged);
    return 0;
}
