// syntavo-tool report: writes a class summary report, one student's report or a class's Missed
// Sentences report in a topic as RTF, the same documents the teacher's student management shows in
// the editor, so that reports can be archived each term without opening the program.
#include "app/tool/tool_command.h"
#include "history/missed_sentences.h"
#include "platform/atomic_file.h"
#include "platform/program_folder.h"
#include "platform/rtf_writer.h"
#include "quest/catalogue.h"
#include "teacher/class_reports.h"
#include "teacher/student_order.h"

#include <QDate>
#include <QLocale>
#include <QTextDocument>

#include <algorithm>

namespace {

const char* const Usage = "class DATA_DIR CLASS --out REPORT.rtf [--date TEXT]\n"
                          "         report student DATA_DIR CLASS INDEX --out REPORT.rtf [--date TEXT]\n"
                          "         report missed DATA_DIR CLASS TOPIC --out REPORT.rtf [--date TEXT]";

// An empty out makes parse fail, while an empty date means that the current date is used.
struct Options {
    QStringList positional;
    QString out;
    QString date;
};

// Empty when the arguments were understood; else what is wrong with them.
QString parse(QStringList args, Options& options)
{
    // The list is a copy taken by value, so consuming it from the front leaves the caller's
    // arguments intact.
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        // Both options take a value and share one branch; the conditional below picks the member
        // that receives it.
        if (arg == QLatin1String("--out") || arg == QLatin1String("--date")) {
            // takeFirst needs a list that is not empty, so an option at the very end is reported
            // here.
            if (args.isEmpty())
                return arg + QStringLiteral(" needs a value");
            (arg == QLatin1String("--out") ? options.out : options.date) = args.takeFirst();
        } else {
            options.positional << arg;
        }
    }
    if (options.out.isEmpty())
        return QStringLiteral("--out REPORT.rtf is required");
    return {};
}

int usage(ToolIo& io, const QString& problem)
{
    io.err << "syntavo-tool report: " << problem << "\nusage: syntavo-tool report " << Usage << '\n';
    return 2;
}

// Returns the exit status rather than a flag, so run can pass it on: 0 when written, 1 when not.
int write(const QTextDocument& report, const QString& out, ToolIo& io)
{
    const atomicfile::WriteResult written = atomicfile::writeFileAtomically(out, rtf::writeDocument(report));
    if (!written.ok) {
        io.err << "syntavo-tool report: " << written.error << '\n';
        return 1;
    }
    return 0;
}

int run(const QStringList& args, ToolIo& io)
{
    Options options;
    if (const QString problem = parse(args, options); !problem.isEmpty())
        return usage(io, problem);
    const QString kind = options.positional.value(0);
    const bool forClass = kind == QLatin1String("class") && options.positional.size() == 3;
    const bool forStudent = kind == QLatin1String("student") && options.positional.size() == 4;
    const bool forMisses = kind == QLatin1String("missed") && options.positional.size() == 4;
    if (!forClass && !forStudent && !forMisses)
        return usage(io, QStringLiteral("say class, student or missed, with their arguments"));

    const StudentsFolder students{ProgramFolder(options.positional[1])};
    // The class as its folder spells it, letter case ignored as everywhere in the data folder.
    const QStringList classes = students.ListClasses();
    const auto found = std::find_if(classes.begin(), classes.end(), [&options](const QString& name) {
        return name.compare(options.positional[2], Qt::CaseInsensitive) == 0;
    });
    if (found == classes.end()) {
        io.err << "syntavo-tool report: there is no class \"" << options.positional[2] << "\" in " << students.path()
               << '\n';
        return 1;
    }
    const QString className = *found;
    const QString today =
        options.date.isEmpty() ? QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat) : options.date;
    QTextDocument report;

    if (forClass || forMisses) {
        const ProgramFolder folder(options.positional[1]);
        QString topic;
        if (forMisses) {
            // The topic as the catalogue spells it, which is how the histories name it.
            const QStringList topics = LoadQuestCatalogue(folder).topics;
            const auto named = std::find_if(topics.begin(), topics.end(), [&options](const QString& name) {
                return name.compare(options.positional[3], Qt::CaseInsensitive) == 0;
            });
            if (named == topics.end()) {
                io.err << "syntavo-tool report: there is no topic \"" << options.positional[3]
                       << "\" in the catalogue (directory.dat) of " << folder.root() << '\n';
                return 1;
            }
            topic = *named;
        }
        const ClassRecords records =
            readClassRecords(students, className, forMisses ? ClassHistories::Read : ClassHistories::Skip);
        if (forMisses)
            BuildMissedSentencesReport(report, className, topic, summariseMissedSentences(folder, topic, records), today);
        else
            BuildClassReport(report, className, records, today);
        const int status = write(report, options.out, io);
        if (status == 0 && records.unreadable() > 0) {
            io.err << "syntavo-tool report: " << recordsLeftOutText(records.unreadable()) << '\n';
            return 1;
        }
        return status;
    }

    // INDEX counts from 1, in the order in which every student list shows the class: by last name,
    // then first name.
    QStringList files;
    for (const ListedRecord& record : listStudents(students, className))
        files.append(record.file);
    bool isNumber = false;
    const qsizetype index = options.positional[3].toLongLong(&isNumber);
    if (!isNumber || index < 1 || index > files.size()) {
        io.err << "syntavo-tool report: INDEX must be a number from 1 to " << files.size() << " for the class \""
               << className << "\"\n";
        return 1;
    }
    const std::optional<QStringList> lines =
        ReadRecordLines(students.recordPath(className, files[static_cast<qsizetype>(index - 1)]));
    if (!lines) {
        io.err << "syntavo-tool report: " << StudentRecordUnreadableText << '\n';
        return 1;
    }
    BuildStudentReport(report, recordLine(*lines, 2) + QLatin1Char(' ') + recordLine(*lines, 3), *lines, today);
    return write(report, options.out, io);
}

const ToolCommand report("report", Usage,
                         "Writes the class summary report of CLASS, the report of the INDEX-th student of CLASS "
                         "(counting from 1 in the student list's order: by last name, then first name), or the Missed "
                         "Sentences report of CLASS in TOPIC, as RTF; --date sets the report date text.",
                         run);

} // namespace
