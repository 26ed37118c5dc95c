// syntavo-tool chart: draws a class's progress chart (every student's latest percentage in every
// lesson, with the averages) as a PDF page, an SVG drawing or a PNG picture, the same chart the
// teacher's student management shows.
#include "app/tool/tool_command.h"
#include "platform/program_folder.h"
#include "teacher/progress_chart.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

namespace {

const char* const Usage = "DATA_DIR CLASS --out FILE.{pdf,svg,png} [--date TEXT]";

int usage(ToolIo& io, const QString& problem)
{
    io.err << "syntavo-tool chart: " << problem << "\nusage: syntavo-tool chart " << Usage << '\n';
    return 2;
}

int run(const QStringList& args, ToolIo& io)
{
    QStringList positional;
    QString out;
    QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") || args[i] == QLatin1String("--date")) {
            if (i + 1 == args.size())
                return usage(io, args[i] + QStringLiteral(" needs a value"));
            (args[i] == QLatin1String("--out") ? out : date) = args[i + 1];
            ++i;
        } else {
            positional << args[i];
        }
    }
    if (out.isEmpty())
        return usage(io, QStringLiteral("--out FILE is required"));
    if (chart::fileKindOf(out) == chart::FileKind::Unknown)
        return usage(io, QStringLiteral("the file name must end in .pdf, .svg or .png"));
    if (positional.size() != 2)
        return usage(io, QStringLiteral("say the data folder and the class"));

    const ProgramFolder folder(positional[0]);
    // The class as its folder spells it, letter case ignored as everywhere in the data folder.
    const StudentsFolder students(folder);
    const QStringList classes = students.ListClasses();
    const auto found = std::find_if(classes.begin(), classes.end(), [&positional](const QString& name) {
        return name.compare(positional[1], Qt::CaseInsensitive) == 0;
    });
    if (found == classes.end()) {
        io.err << "syntavo-tool chart: there is no class \"" << positional[1] << "\" in " << students.path() << '\n';
        return 1;
    }
    const ProgressGrid grid = loadProgressGrid(folder, *found, date);
    const chart::SaveResult saved = chart::save(grid, out);
    if (!saved.ok) {
        io.err << "syntavo-tool chart: " << saved.error << '\n';
        return 1;
    }
    if (grid.unreadable > 0) {
        io.err << "syntavo-tool chart: " << recordsLeftOutText(grid.unreadable) << '\n';
        return 1;
    }
    return 0;
}

const ToolCommand chartCommand("chart", Usage,
                               "Draws the progress chart of CLASS: a row per student, a column per lesson with a "
                               "result, each cell the latest percentage on a colour of its band, with the averages.",
                               run);

} // namespace
