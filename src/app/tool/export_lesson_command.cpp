// syntavo-tool export-lesson: writes one lesson as questions for a school's learning platform, in
// GIFT or Moodle XML, with a note for every line that became no question.
#include "app/tool/lesson_arguments.h"
#include "app/tool/tool_command.h"
#include "lessons/lesson_export.h"
#include "platform/atomic_file.h"

namespace {

const char* const Usage = "DATA_DIR TOPIC LESSON --format gift|moodle-xml --out FILE";

int usage(ToolIo& io, const QString& problem)
{
    io.err << "syntavo-tool export-lesson: " << problem << "\nusage: syntavo-tool export-lesson " << Usage << '\n';
    return 2;
}

int run(const QStringList& args, ToolIo& io)
{
    const LessonArguments arguments =
        readLessonArguments(args, {{{QStringLiteral("--out"), QStringLiteral("a value")},
                                    {QStringLiteral("--format"), QStringLiteral("a value")}},
                                   {}});
    if (!arguments.problem.isEmpty())
        return usage(io, arguments.problem);
    const QString out = arguments.values.value(QStringLiteral("--out"));
    if (out.isEmpty())
        return usage(io, QStringLiteral("--out FILE is required"));
    const std::optional<QuizFormat> format = quizFormatNamed(arguments.values.value(QStringLiteral("--format")));
    if (!format)
        return usage(io, QStringLiteral("--format is gift or moodle-xml"));
    if (const QString problem = arguments.missingFolderProblem(); !problem.isEmpty())
        return usage(io, problem);

    const LessonExport exported = exportLesson(arguments.folder(), arguments.topic, arguments.lesson, *format);
    if (!exported.ok()) {
        io.err << "syntavo-tool export-lesson: " << exported.error << '\n';
        return 1;
    }
    const atomicfile::WriteResult written = atomicfile::writeFileAtomically(out, exported.bytes);
    if (!written.ok) {
        io.err << "syntavo-tool export-lesson: " << written.error << '\n';
        return 1;
    }
    for (const QString& note : exported.notes)
        io.out << note << '\n';
    io.out << exported.questionCount << " questions written to " << out << '\n';
    return 0;
}

const ToolCommand command("export-lesson", Usage,
                          "Writes a lesson as questions for a learning platform (GIFT or Moodle XML): every sentence "
                          "a multiple-choice question, named by the lesson and its line; lines that become no "
                          "question are listed.",
                          run);

}  // namespace
