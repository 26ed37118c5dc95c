#include "app/tool/lesson_arguments.h"

#include <QFileInfo>

#include <algorithm>

LessonArguments readLessonArguments(const QStringList& args, const LessonOptions& options)
{
    LessonArguments read;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const auto withValue = std::find_if(options.withValue.begin(), options.withValue.end(),
                                            [&](const auto& option) { return option.first == args[i]; });
        if (withValue != options.withValue.end()) {
            if (i + 1 == args.size()) {
                read.problem = args[i] + QStringLiteral(" needs ") + withValue->second;
                return read;
            }
            read.values.insert(args[i], args[i + 1]);
            ++i;
        } else if (options.flags.contains(args[i])) {
            read.flags.insert(args[i]);
        } else if (args[i].startsWith(QLatin1String("--"))) {
            read.problem = QStringLiteral("unknown option %1").arg(args[i]);
            return read;
        } else {
            positional << args[i];
        }
    }
    if (positional.size() != 3) {
        read.problem = QStringLiteral("say the data folder, the topic and the lesson");
        return read;
    }
    read.dataDir = positional[0];
    read.topic = positional[1];
    read.lesson = positional[2];
    return read;
}

QString LessonArguments::missingFolderProblem() const
{
    return QFileInfo(dataDir).isDir() ? QString() : QStringLiteral("the folder \"%1\" does not exist").arg(dataDir);
}

ProgramFolder LessonArguments::folder() const
{
    return ProgramFolder{QFileInfo(dataDir).absoluteFilePath()};
}
