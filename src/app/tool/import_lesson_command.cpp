// syntavo-tool import-lesson: makes a choice lesson from a GIFT or CSV file. Every question that
// cannot become a sentence is listed by its line with the reason, and then nothing is written
// unless --accept-partial says to take what could be read; an existing lesson is replaced only
// with --replace.
#include "app/tool/lesson_arguments.h"
#include "app/tool/tool_command.h"
#include "lessons/imported_lesson.h"
#include "lessons/lesson_import.h"

#include <QDir>

namespace {

const char* const Usage = "DATA_DIR TOPIC LESSON --from FILE.gift|FILE.csv [--accept-partial] [--replace]";

int usage(ToolIo& io, const QString& problem)
{
    io.err << "syntavo-tool import-lesson: " << problem << "\nusage: syntavo-tool import-lesson " << Usage << '\n';
    return 2;
}

int fail(ToolIo& io, const QString& problem)
{
    io.err << "syntavo-tool import-lesson: " << problem << '\n';
    return 1;
}

int run(const QStringList& args, ToolIo& io)
{
    const LessonArguments arguments = readLessonArguments(
        args, {{{QStringLiteral("--from"), QStringLiteral("a file")}},
               {QStringLiteral("--accept-partial"), QStringLiteral("--replace")}});
    if (!arguments.problem.isEmpty())
        return usage(io, arguments.problem);
    const QString from = arguments.values.value(QStringLiteral("--from"));
    const bool acceptPartial = arguments.flags.contains(QStringLiteral("--accept-partial"));
    const bool replace = arguments.flags.contains(QStringLiteral("--replace"));
    if (from.isEmpty())
        return usage(io, QStringLiteral("--from FILE is required"));
    if (!importFormatOfFile(from))
        return usage(io, QStringLiteral("--from takes a GIFT file (.gift, .txt) or a CSV file (.csv)"));
    if (const QString problem = arguments.missingFolderProblem(); !problem.isEmpty())
        return usage(io, problem);

    const LessonImportFile read = importLessonFile(from);
    if (!read.ok())
        return fail(io, read.error);
    const LessonImport& import = read.import;
    const QString file = QDir::toNativeSeparators(from);
    if (import.headingsSkipped)
        io.err << file << ":1: read as the column headings\n";
    for (const RefusedQuestion& refused : import.refused)
        io.err << file << ':' << refused.line << ": refused: " << refused.reason << '\n';
    if (import.items.isEmpty())
        return fail(io, QStringLiteral("no question of %1 could be read; nothing was written").arg(file));
    if (!import.complete() && !acceptPartial) {
        return fail(io, QStringLiteral("%1 of %2 questions could not be read; nothing was written (--accept-partial "
                                       "writes the %3 that could)")
                            .arg(import.refused.size())
                            .arg(import.refused.size() + import.items.size())
                            .arg(import.items.size()));
    }

    const ImportedLessonSave saved =
        SaveImportedLesson(arguments.folder(), arguments.topic, arguments.lesson, import.items, replace);
    if (!saved.edit.ok()) {
        if (saved.existing && !replace)
            return fail(io, saved.edit.message + QStringLiteral(" (--replace replaces an existing lesson)"));
        return fail(io, saved.edit.message);
    }
    io.out << (saved.existing ? "replaced " : "made ") << arguments.topic << " / " << arguments.lesson << " with "
           << import.items.size() << " sentences" << (saved.existing ? "" : " and its directions lines") << '\n';
    return 0;
}

const ToolCommand command("import-lesson", Usage,
                          "Makes a choice lesson from GIFT multiple-choice and missing-word questions or a CSV table "
                          "(sentence, two to four choices, number of the right one); refused questions are listed "
                          "by line, and then nothing is written without --accept-partial.",
                          run);

}  // namespace
