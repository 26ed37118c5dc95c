// Lessons and documents: loading a lesson and parsing every sentence, generating its worksheet and
// answer key, and the class report of 40 students with 30 results each. "long" is the generated
// 2000-sentence lesson, otherwise the shipped lesson Verbs / Level 1 - Action Verbs.
#include "bench_program.h"

#include "lessons/sentence_parse.h"
#include "teacher/class_reports.h"
#include "worksheets/worksheet_generation.h"

#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

std::pair<QString, QString> lessonOf(const benchmark::State& state)
{
    if (state.range(0) == 1)
        return {LongLessonTopic, LongLessonName};
    return {QStringLiteral("Verbs"), QStringLiteral("Level 1 - Action Verbs")};
}

void lessonLoadAndParse(benchmark::State& state)
{
    BenchProgram& program = benchProgram();
    const auto [topic, name] = lessonOf(state);
    const QString directions = QStringLiteral("Click on every % in the sentence.");
    const SentenceSources sources{TranslationTable::of(program.folder()), RandomSource::program()};
    for (auto _ : state) {
        const LessonLoad load = LoadLesson(program.folder(), topic, name);
        if (!load.ok()) {
            state.SkipWithError(qPrintable(load.error));
            break;
        }
        ProgramState parsed;
        for (qsizetype i = 0; i < load.lesson.size(); ++i) {
            ParseQuestSentence(parsed, load.lesson, i, directions, sources);
            benchmark::DoNotOptimize(parsed.TargetCode.size());
        }
        state.counters["sentences"] = static_cast<double>(load.lesson.size());
    }
}
BENCHMARK(lessonLoadAndParse)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From the lesson files to both documents, as the worksheet chooser does it.
void worksheetGeneration(benchmark::State& state)
{
    BenchProgram& program = benchProgram();
    const auto [topic, name] = lessonOf(state);
    ProgramState& programState = program.state();
    programState.TopicName = topic;
    programState.LessonName = name;
    programState.DirectionsText = QStringLiteral("Underline every verb in each sentence.");
    for (auto _ : state) {
        const LessonLoad load = LoadLesson(program.folder(), topic, name);
        QTextDocument sheet, answerKey;
        GenerateWorksheet(programState, load.lesson, sheet, answerKey);
        if (sheet.blockCount() < load.lesson.size()) {
            state.SkipWithError("the worksheet lacks sentences");
            break;
        }
        benchmark::DoNotOptimize(answerKey.characterCount());
    }
}
BENCHMARK(worksheetGeneration)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading the class's records and composing the summary.
void classReport(benchmark::State& state)
{
    BenchProgram& program = benchProgram();
    const StudentsFolder students(program.folder());
    for (auto _ : state) {
        const ClassRecords records = readClassRecords(students, BenchClass);
        if (records.readable.size() != ClassSize) {
            state.SkipWithError("not every record was read");
            break;
        }
        QTextDocument report;
        BuildClassReport(report, BenchClass, records, QStringLiteral("12/15/2026"));
        benchmark::DoNotOptimize(report.characterCount());
    }
}
BENCHMARK(classReport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
