// Lessons and documents: loading a lesson and parsing every sentence, generating its worksheet and
// answer key, and the class report of 40 students with 30 results each. "long" is the generated
// 2000-sentence lesson, otherwise the shipped lesson Verbs / Level 1 - Action Verbs.
#include "bench_program.h"

#include "lessons/sentence_parse.h"
#include "teacher/class_reports.h"
#include "teacher/progress_chart.h"
#include "worksheets/worksheet_generation.h"

#include <QImage>
#include <QPainter>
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

// The largest class the progress chart is made for: 40 students with a result in each of 80 lessons
// of 8 topics, as read from their records.
ClassRecords fortyByEighty()
{
    ClassRecords records;
    for (int student = 0; student < 40; ++student) {
        QStringList lines{QStringLiteral("12/1/2026"), QStringLiteral("Student"), QString::number(student)};
        for (int lesson = 0; lesson < 80; ++lesson) {
            if (lesson % 10 == 0)
                lines << QStringLiteral("*Topic %1").arg(lesson / 10);
            lines << QStringLiteral("Level %1 - Lesson %2").arg(lesson % 3 + 1).arg(lesson)
                  << QStringLiteral("%1%").arg((student * 7 + lesson * 13) % 101);
        }
        records.readable.append(lines);
    }
    records.fileCount = records.readable.size();
    return records;
}

// The grid from the records, then the chart drawn: 0 on the screen (an image of its own size),
// 1 as a PDF page, 2 as SVG, 3 as PNG.
void progressChart(benchmark::State& state)
{
    const ClassRecords records = fortyByEighty();
    for (auto _ : state) {
        const ProgressGrid grid = buildProgressGrid(BenchClass, records, {}, QStringLiteral("12/15/2026"));
        if (grid.columns.size() != 80) {
            state.SkipWithError("the grid lacks lessons");
            break;
        }
        QByteArray bytes;
        switch (state.range(0)) {
        case 0: {
            QImage screen(chart::naturalSize(grid).toSize(), QImage::Format_RGB32);
            QPainter painter(&screen);
            chart::paint(painter, grid);
            painter.end();
            benchmark::DoNotOptimize(screen.constBits());
            continue;
        }
        case 1:
            bytes = chart::pdf(grid);
            break;
        case 2:
            bytes = chart::svg(grid);
            break;
        default:
            bytes = chart::png(grid);
            break;
        }
        if (bytes.isEmpty()) {
            state.SkipWithError("nothing was drawn");
            break;
        }
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(progressChart)->ArgName("file")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
