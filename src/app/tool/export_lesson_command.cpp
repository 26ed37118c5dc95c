// syntavo-tool export-lesson: writes one lesson as questions for a school's learning platform, in
// GIFT or Moodle XML, with a note for every line that became no question.
#include "app/tool/tool_command.h"
#include "lessons/lesson_export.h"
#include "platform/atomic_file.h"

#include <QFileInfo>

namespace {

const char* const Usage = "DATA_DIR TOPIC LESSON --format gift|moodle-xml --out FILE";

int usage(ToolIo& io, const QString& problem)
{
    io.err << "syntavo-tool export-lesson: " << problem << "\nusage: syntavo-tool export-lesson " << Usage << '\n';
    return 2;
}

int run(const QStringList& args, ToolIo& io)
{
    QStringList positional;
    QString out;
    QString formatName;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") || args[i] == QLatin1String("--format")) {
            if (i + 1 == args.size())
                return usage(io, args[i] + QStringLiteral(" needs a value"));
            (args[i] == QLatin1String("--out") ? out : formatName) = args[i + 1];
            ++i;
        } else if (args[i].startsWith(QLatin1String("--"))) {
            return usage(io, QStringLiteral("unknown option %1").arg(args[i]));
        } else {
            positional << args[i];
        }
    }
    if (positional.size() != 3)
        return usage(io, QStringLiteral("say the data folder, the topic and the lesson"));
    if (out.isEmpty())
        return usage(io, QStringLiteral("--out FILE is required"));
    const std::optional<QuizFormat> format = quizFormatNamed(formatName);
    if (!format)
        return usage(io, QStringLiteral("--format is gift or moodle-xml"));
    if (!QFileInfo(positional[0]).isDir())
        return usage(io, QStringLiteral("the folder \"%1\" does not exist").arg(positional[0]));

    const ProgramFolder folder{QFileInfo(positional[0]).absoluteFilePath()};
    const LessonExport exported = exportLesson(folder, positional[1], positional[2], *format);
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
