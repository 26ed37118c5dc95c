/*
 * Turns a student's saved attempts and results into the next step in a topic. SentencesToPractise
 * replays the attempts into one state per sentence, and StillInLessons then compares what is left
 * with the lesson files as they stand now. LessonGuideFor chains the two for the practice count
 * and asks SuggestedLesson for the lesson to play. The replay depends on the order of the list, so
 * attempts have to come oldest first.
 */
#include "history/practice.h"

#include "history/attempt_history.h"
#include "lessons/item_text.h"
#include "lessons/lesson.h"
#include "lessons/tokens.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

struct SentenceKey {
    QString lesson;
    QString sentence;
    bool operator==(const SentenceKey&) const = default;
};

// Covers the same two fields as operator==, since QHash needs equal keys to hash alike.
size_t qHash(const SentenceKey& key, size_t seed = 0) { return qHashMulti(seed, key.lesson, key.sentence); }

struct SentenceState {
    PracticeItem item;
    bool missed = false;
    QSet<QDate> rightDays;  // days with a first try right since the mistake
};

}  // namespace

QList<PracticeItem> SentencesToPractise(const QList<Attempt>& history, const QString& topic)
{
    QHash<SentenceKey, SentenceState> sentences;
    for (const Attempt& attempt : history) {
        if (attempt.topic != topic)
            continue;
        SentenceState& state = sentences[SentenceKey{attempt.lesson, attempt.sentence}];
        state.item.lesson = attempt.lesson;
        state.item.line = attempt.line;
        state.item.sentence = attempt.sentence;
        // A miss restarts the count: missed on Monday, right on Tuesday, missed on Wednesday
        // leaves no right days, and missedAt moves to Wednesday. Right answers before the first
        // miss are not counted, and the set of dates makes two on one day count once.
        if (!attempt.outcome.firstTryRight()) {
            state.missed = true;
            state.item.missedAt = attempt.when;
            state.rightDays.clear();
        } else if (state.missed) {
            state.rightDays.insert(attempt.when.date());
        }
    }
    QList<PracticeItem> items;
    for (const SentenceState& state : std::as_const(sentences)) {
        if (state.missed && state.rightDays.size() < RightDaysToLeavePractice)
            items.append(state.item);
    }
    std::sort(items.begin(), items.end(), [](const PracticeItem& a, const PracticeItem& b) {
        return std::tie(a.missedAt, a.lesson, a.line) < std::tie(b.missedAt, b.lesson, b.line);
    });
    return items;
}

QList<PracticeItem> StillInLessons(const ProgramFolder& folder, const QString& topic, const QList<PracticeItem>& items)
{
    QHash<QString, QStringList> readable;  // per lesson, the text of each line as the child reads it
    QList<PracticeItem> standing;
    for (PracticeItem item : items) {
        auto lesson = readable.find(item.lesson);
        if (lesson == readable.end()) {
            QStringList texts;
            const LessonLoad load = LoadLesson(folder, topic, item.lesson);
            if (load.ok()) {
                for (const QString& sentence : load.lesson.sentences)
                    texts.append(readableSentence(SplitSentence(sentence)));
            }
            // A lesson that fails to load is kept as an empty list, so its items drop out below
            // and it is not loaded again for the next one.
            lesson = readable.insert(item.lesson, texts);
        }
        // The recorded line is tried first, so a sentence written twice in a lesson keeps its own
        // place. value() gives an empty text for a line past the end instead of failing.
        if (lesson->value(item.line - 1) != item.sentence) {
            const qsizetype moved = lesson->indexOf(item.sentence);
            if (moved < 0)
                continue;
            item.line = static_cast<int>(moved + 1);
        }
        standing.append(item);
    }
    return standing;
}

qsizetype SuggestedLesson(const QStringList& lessons, const QList<RecordResult>& results, const QString& topicKey)
{
    for (qsizetype i = 0; i < lessons.size(); ++i) {
        const auto played = std::find_if(results.begin(), results.end(), [&](const RecordResult& result) {
            return result.topic == topicKey && result.lesson == lessons[i];
        });
        if (played == results.end())
            return i;
        // Drops the percent sign: "75%" reads as 75 and suggests the lesson, "80%" passes on to
        // the next. A result that is no number counts as below the limit.
        QString percent = played->result;
        percent.chop(1);
        bool ok = false;
        if (percent.toInt(&ok) < SuggestedBelowPercent || !ok)
            return i;
    }
    return -1;
}

QString suggestedLessonText(const QString& lesson) { return lesson + QStringLiteral(" - suggested next"); }

LessonGuide LessonGuideFor(const ProgramFolder& folder, const QString& recordPath, const QString& topic,
                           const QStringList& lessons)
{
    LessonGuide guide;
    const QList<PracticeItem> items = SentencesToPractise(ReadHistory(historyPathOf(recordPath)), topic);
    guide.practiceCount = StillInLessons(folder, topic, items).size();
    // Without a record to read, suggested keeps its -1.
    if (const std::optional<QStringList> record = ReadRecordLines(recordPath))
        guide.suggested = SuggestedLesson(lessons, recordResults(*record), topic);
    return guide;
}

QString practiceEntryText(qsizetype count)
{
    return QStringLiteral("%1 (%2)").arg(PracticeLessonName).arg(count);
}
