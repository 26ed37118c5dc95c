// The history of attempts: adding an attempt to a history near its cap (under the class lock, as
// the quest map does), opening a topic's lessons for a signed-in student with such a history (what
// the quest chooser reads: the record, the history, the lessons of the topic), and the Missed
// Sentences report of a class whose every student has such a history.
#include "bench_program.h"
#include "history/attempt_history.h"
#include "history/missed_sentences.h"
#include "history/practice.h"
#include "lessons/item_text.h"
#include "lessons/lesson.h"
#include "lessons/tokens.h"
#include "quest/catalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

const QString Topic = QStringLiteral("Nouns");

// A school year of daily play in the topic's lessons: attempts at their real sentences, one in four
// wrong, until the history is just under `bytes`.
QByteArray yearOfAttempts(const ProgramFolder& folder, qint64 bytes)
{
    QList<std::pair<QString, QString>> sentences;  // lesson, sentence as read
    for (const QString& lesson : ListLessons(folder, Topic)) {
        for (const QString& line : LoadLesson(folder, Topic, lesson).lesson.sentences)
            sentences.append({lesson, readableSentence(SplitSentence(line))});
    }
    QByteArray history;
    QDateTime when(QDate(2025, 9, 1), QTime(9, 0), Qt::UTC);
    for (qsizetype n = 0;; ++n) {
        const auto& [lesson, sentence] = sentences[n % sentences.size()];
        const bool wrong = n % 4 == 0;
        const Attempt attempt{when.addSecs(n * 600), Topic, lesson, static_cast<int>(n % 20 + 1), sentence,
                              AttemptMode::Quest, QStringLiteral("find"),
                              ItemOutcome{wrong ? ItemOutcome::Result::Wrong : ItemOutcome::Result::Right,
                                          wrong ? QStringLiteral("the") : QString()}};
        const QByteArray line = attemptLine(attempt) + "\r\n";
        if (history.size() + line.size() > bytes)
            return history;
        history += line;
    }
}

QString firstRecord(const ProgramFolder& folder)
{
    const StudentsFolder students(folder);
    return students.recordPath(BenchClass, students.ListRecords(BenchClass).value(0));
}

void writeHistory(const QString& record, const QByteArray& bytes)
{
    QFile file(historyPathOf(record));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Appends to a history of 1 MB less the room for a few attempts; the file is set back between
// batches outside the timing, so that no append trims it.
void appendAttempt(benchmark::State& state)
{
    BenchProgram& program = benchProgram();
    const QString record = firstRecord(program.folder());
    const QByteArray full = yearOfAttempts(program.folder(), HistoryCapBytes - 4000);
    writeHistory(record, full);
    ResultOwner owner{record, QStringLiteral("First0"), QStringLiteral("Student0")};
    const Attempt attempt{QDateTime(QDate(2026, 6, 1), QTime(9, 0)), Topic, QStringLiteral("Level 1 - Finding Nouns"), 1,
                          QStringLiteral("The dog ran."), AttemptMode::Quest, QStringLiteral("find"), ItemOutcome{}};
    int sinceReset = 0;
    for (auto _ : state) {
        if (++sinceReset == 10) {
            state.PauseTiming();
            writeHistory(record, full);
            sinceReset = 0;
            state.ResumeTiming();
        }
        if (RecordAttempt(owner, attempt) != RecordUpdate::Saved) {
            state.SkipWithError("the attempt was not saved");
            break;
        }
    }
}
BENCHMARK(appendAttempt)->Unit(benchmark::kMillisecond);

// The append that finds the history at its cap and replaces it by its newest attempts.
void appendAttemptTrimming(benchmark::State& state)
{
    BenchProgram& program = benchProgram();
    const QString record = firstRecord(program.folder());
    const QByteArray full = yearOfAttempts(program.folder(), HistoryCapBytes - 20);
    ResultOwner owner{record, QStringLiteral("First0"), QStringLiteral("Student0")};
    const Attempt attempt{QDateTime(QDate(2026, 6, 1), QTime(9, 0)), Topic, QStringLiteral("Level 1 - Finding Nouns"), 1,
                          QStringLiteral("The dog ran."), AttemptMode::Quest, QStringLiteral("find"), ItemOutcome{}};
    for (auto _ : state) {
        state.PauseTiming();
        writeHistory(record, full);
        state.ResumeTiming();
        if (RecordAttempt(owner, attempt) != RecordUpdate::Saved || QFileInfo(historyPathOf(record)).size() > HistoryKeptBytes) {
            state.SkipWithError("the attempt was not saved, or the history not trimmed");
            break;
        }
    }
}
BENCHMARK(appendAttemptTrimming)->Unit(benchmark::kMillisecond);

// What the quest chooser reads when a signed-in student picks a topic: the practice count and the
// suggested lesson over a 1 MB history.
void topicLessonsForStudent(benchmark::State& state)
{
    BenchProgram& program = benchProgram();
    const QString record = firstRecord(program.folder());
    writeHistory(record, yearOfAttempts(program.folder(), HistoryCapBytes - 100));
    for (auto _ : state) {
        const QStringList lessons = ListLessons(program.folder(), Topic);
        const LessonGuide guide = LessonGuideFor(program.folder(), record, Topic, lessons);
        if (guide.practiceCount == 0) {
            state.SkipWithError("a year of mistakes left nothing to practise");
            break;
        }
        benchmark::DoNotOptimize(guide);
    }
}
BENCHMARK(topicLessonsForStudent)->Unit(benchmark::kMillisecond);

// The Missed Sentences report of a class of 40 students, each with a year's history in the topic:
// the records and histories read, the summary and the document composed.
void missedSentencesReport(benchmark::State& state)
{
    BenchProgram& program = benchProgram();
    const StudentsFolder students(program.folder());
    const QByteArray year = yearOfAttempts(program.folder(), HistoryCapBytes - 100);
    for (const QString& file : students.ListRecords(BenchClass))
        writeHistory(students.recordPath(BenchClass, file), year);
    for (auto _ : state) {
        const ClassRecords records = readClassRecords(students, BenchClass, ClassHistories::Read);
        const MissedSentences misses = summariseMissedSentences(program.folder(), Topic, records);
        if (records.readable.size() != ClassSize || misses.lessons.isEmpty() || misses.lessons[0].missed.isEmpty()) {
            state.SkipWithError("the class's histories were not all read");
            break;
        }
        QTextDocument report;
        BuildMissedSentencesReport(report, BenchClass, Topic, misses, QStringLiteral("12/15/2026"));
        benchmark::DoNotOptimize(report.characterCount());
    }
}
BENCHMARK(missedSentencesReport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
