// syntavo-tool export: writes the results of one class, or of every class, as a CSV file for
// spreadsheet programs, the same file the teacher's student management exports; with --attempts,
// every answered item of the students' histories instead.
#include "app/tool/tool_command.h"
#include "history/attempts_csv.h"
#include "platform/atomic_file.h"
#include "platform/program_folder.h"
#include "teacher/results_csv.h"

#include <algorithm>

namespace {

const char* const Usage = "DATA_DIR [CLASS] [--attempts] --out FILE.csv";

// Returns 2 so that run can end with it directly; failures met after the arguments were accepted
// return 1.
int usage(ToolIo& io, const QString& problem)
{
    io.err << "syntavo-tool export: " << problem << "\nusage: syntavo-tool export " << Usage << '\n';
    return 2;
}

int run(const QStringList& args, ToolIo& io)
{
    QStringList positional;
    QString out;
    bool attempts = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--attempts")) {
            attempts = true;
        } else if (args[i] == QLatin1String("--out")) {
            if (i + 1 == args.size())
                return usage(io, QStringLiteral("--out needs a value"));
            out = args[++i];
        } else {
            positional << args[i];
        }
    }
    if (out.isEmpty())
        return usage(io, QStringLiteral("--out FILE.csv is required"));
    if (positional.isEmpty() || positional.size() > 2)
        return usage(io, QStringLiteral("say the data folder, and a class unless every class is wanted"));

    const StudentsFolder students{ProgramFolder(positional[0])};
    QStringList classes = students.ListClasses();
    if (positional.size() == 2) {
        // The class as its folder spells it, letter case ignored as everywhere in the data folder.
        const auto found = std::find_if(classes.begin(), classes.end(), [&positional](const QString& name) {
            return name.compare(positional[1], Qt::CaseInsensitive) == 0;
        });
        if (found == classes.end()) {
            io.err << "syntavo-tool export: there is no class \"" << positional[1] << "\" in " << students.path()
                   << '\n';
            return 1;
        }
        classes = QStringList{*found};
    }
    QByteArray csv;
    qsizetype unreadable = 0;
    if (attempts) {
        const AttemptsExport exported = exportAttempts(students, classes);
        csv = exported.csv;
        unreadable = exported.unreadable;
    } else {
        const ResultsExport results = exportResults(students, classes);
        csv = results.csv;
        unreadable = results.unreadable;
    }
    const atomicfile::WriteResult written = atomicfile::writeFileAtomically(out, csv);
    if (!written.ok) {
        io.err << "syntavo-tool export: " << written.error << '\n';
        return 1;
    }
    if (unreadable > 0) {
        io.err << "syntavo-tool export: " << recordsLeftOutOfExportText(unreadable) << '\n';
        return 1;
    }
    return 0;
}

const ToolCommand exportCommand("export", Usage,
                                "Writes the results of CLASS, or of every class, as a CSV file for spreadsheet "
                                "programs: one row per result, UTF-8 with a byte-order mark; with --attempts, one row "
                                "per answered item of the students' histories.",
                                run);

} // namespace
