/*
 * Prepares the data and the Qt environment that the benchmarks run in, then runs them.
 * runBenchmarks creates the QApplication and hands over to the benchmark library; the first
 * benchmark that calls benchProgram builds the single BenchProgram, which later calls share with
 * whatever state earlier ones left in it. That first call has to come after the QApplication
 * exists, because the default content path starts from the application's directory. Checked
 * failures end the process through qFatal, so no timing is taken on a half-built folder.
 */
#include "bench_program.h"

#include "lessons/lesson.h"
#include "platform/fonts.h"
#include "platform/text_file.h"
#include "shell/settings_file.h"
#include "teacher/record_key.h"
#include "teacher/record_quest_result.h"
#include "teacher/student_records.h"

#include <QApplication>

#include <cstdio>
#include <QDirIterator>
#include <QFile>
#include <QScreen>
#include <benchmark/benchmark.h>

namespace {

void copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // `from` must not end in a slash: from "/b/bin", "/b/bin/Verbs/a.que" leaves
        // "/Verbs/a.que", whose leading slash joins it to `to`.
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target))
            qFatal("cannot copy %s", qPrintable(source));
    }
}

// The sentences of every lesson of the topic, repeated in turn until there are `count` of them: a
// long lesson of real sentences, word-finding and multiple-choice lines mixed.
void writeLongLesson(const ProgramFolder& folder, int count)
{
    Lesson all;
    for (const QString& name : {QStringLiteral("Level 1 - Action Verbs"), QStringLiteral("Level 2 - Helping Verbs"),
                                QStringLiteral("Level 2 - Verb Tenses")}) {
        const LessonLoad load = LoadLesson(folder, LongLessonTopic, name);
        if (!load.ok())
            qFatal("%s", qPrintable(load.error));
        all.sentences += load.lesson.sentences;
        all.answers += load.lesson.answers;
    }
    QStringList sentences, answers;
    for (int i = 0; i < count; ++i) {
        // The same index picks sentence and answer, so line n of the .que file keeps its answer on
        // line n of the .ans file. With 150 sentences gathered, i = 150 starts again at the first.
        sentences << all.sentences.at(i % all.size());
        answers << all.answers.at(i % all.size());
    }
    const QString base = folder.path(QLatin1Char('\\') + LongLessonTopic + QLatin1Char('\\') + LongLessonName);
    if (!textfile::writeLines(base + QStringLiteral(".que"), sentences).ok ||
        !textfile::writeLines(base + QStringLiteral(".ans"), answers).ok)
        qFatal("cannot write the long lesson");
}

// Every lesson of the catalogue as (topic, lesson), in catalogue order.
QList<std::pair<QString, QString>> shippedLessons(const ProgramFolder& folder)
{
    QList<std::pair<QString, QString>> lessons;
    // An unreadable directory.dat gives an empty list, which writeClass then rejects as too few
    // lessons.
    const std::optional<QStringList> topics = textfile::readLines(folder.path(QStringLiteral("\\directory.dat")));
    for (const QString& topic : topics.value_or(QStringList())) {
        QDirIterator it(folder.path(QLatin1Char('\\') + topic), {QStringLiteral("*.que")}, QDir::Files);
        while (it.hasNext())
            lessons.append({topic, QFileInfo(it.next()).completeBaseName()});
    }
    return lessons;
}

// A class of 40 whose records carry hashed keys and 30 quest results each.
void writeClass(const ProgramFolder& folder)
{
    const StudentsFolder students(folder);
    students.CreateClass(BenchClass);
    const auto lessons = shippedLessons(folder);
    if (lessons.size() < ResultsPerStudent)
        qFatal("the shipped content has fewer than %d lessons", ResultsPerStudent);
    for (int i = 0; i < ClassSize; ++i) {
        const QString key = MakeRecordKey(QStringLiteral("pupil%1").arg(i));
        if (!students.CreateRecord(BenchClass, key, QStringLiteral("First%1").arg(i), QStringLiteral("Student%1").arg(i)))
            qFatal("cannot create a record");
        const QString path = students.recordPath(BenchClass, key + RecordExtension);
        QStringList lines = ReadRecordLines(path).value();
        lines[0] = QStringLiteral("12/1/2026");
        for (int r = 0; r < ResultsPerStudent; ++r) {
            const auto& [topic, lesson] = lessons.at(r);
            // Scores run from 0 to 100 and are the same in every run: student 39, result 29 gives
            // (273 + 377) % 101 = 44. Each merge works on the lines the previous one returned, and
            // the record is written once at the end.
            lines = mergeQuestResult(lines, topic, lesson, resultLine(static_cast<std::int16_t>((i * 7 + r * 13) % 101)));
        }
        WriteRecordLines(path, lines);
    }
}

QString contentFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("SYNTAVO_BENCH_CONTENT");
    // A variable set to an empty string counts as unset.
    return fromEnvironment.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../bin") : fromEnvironment;
}

}  // namespace

// Members are built in declaration order, so dir_ must stay the first and context_ the last: the
// folder path and the other members go into it.
BenchProgram::BenchProgram() : context_{state_, platform_, sound_, speech_, ProgramFolder(dir_.path()), navigator_}
{
    navigator_.attach(context_);
    if (!dir_.isValid() || !QFileInfo(contentFolder() + QStringLiteral("/directory.dat")).isFile())
        qFatal("no program folder at %s (set SYNTAVO_BENCH_CONTENT)", qPrintable(contentFolder()));
    // absolutePath drops "..", and any trailing slash, which copyFolder's path arithmetic relies
    // on.
    copyFolder(QDir(contentFolder()).absolutePath(), dir_.path());
    EnsureSettingsFile(context_.folder);
    writeLongLesson(context_.folder, LongLessonSentences);
    writeClass(context_.folder);
}

BenchProgram& benchProgram()
{
    static BenchProgram program;
    return program;
}

namespace {

// Qt's notes (the offscreen plugin's "does not support propagateSizeHints()" for every window, by
// the thousand) would bury the measurements; only its errors are shown.
void onlyErrors(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Qt aborts after a fatal message once this handler returns, so qFatal still ends the process
    // with its text shown.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int runBenchmarks(int argc, char** argv)
{
    qInstallMessageHandler(onlyErrors);
    // The offscreen platform's screen, made as large as a classroom display.
    QTemporaryDir config;
    const QString configFile = config.filePath(QStringLiteral("screen.json"));
    QFile file(configFile);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        qFatal("cannot write the screen configuration");
    // Closing flushes the JSON to disk before the platform plugin reads it.
    file.close();
    // Must be set before the QApplication is constructed, which is when Qt picks its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configFile));
    QApplication app(argc, argv);
    // Catches a configuration that was not applied, which would make every screen timing one of a
    // different size.
    if (QGuiApplication::primaryScreen()->size() != QSize(1920, 1080))
        qFatal("the offscreen screen is not 1920x1080");
    fonts::installSubstitutions();
    // Comes after the QApplication, which has by then taken Qt's own options out of argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
