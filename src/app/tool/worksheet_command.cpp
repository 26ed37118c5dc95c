// syntavo-tool worksheet: writes a lesson's worksheet and its answer key as RTF, the same documents
// the worksheet creator opens in the editor, so that a teacher can make a whole topic's worksheets
// at once.
#include "app/tool/tool_command.h"
#include "lessons/lesson.h"
#include "platform/atomic_file.h"
#include "platform/rtf_writer.h"
#include "quest/catalogue.h"
#include "worksheets/worksheet_generation.h"

#include <QTextDocument>
#include <algorithm>

namespace {

const char* const Usage = "DATA_DIR TOPIC LESSON --out SHEET.rtf [--key KEY.rtf]";

// An empty key means that no answer key file is wanted; an empty out is rejected by parse.
struct Options {
    QStringList positional;
    QString out;
    QString key;
};

// Empty when the arguments were understood; else what is wrong with them.
QString parse(QStringList args, Options& options)
{
    // Works on its own copy of the arguments, taking them from the front, so options may stand
    // before, between or after the names.
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--out") || arg == QLatin1String("--key")) {
            // Guards the takeFirst below, which must not be called on an empty list.
            if (args.isEmpty())
                return arg + QStringLiteral(" needs a value");
            (arg == QLatin1String("--out") ? options.out : options.key) = args.takeFirst();
        } else {
            options.positional << arg;
        }
    }
    // run indexes entries 0 to 2 without checking again, so exactly three must be present here.
    if (options.positional.size() != 3)
        return QStringLiteral("give the data folder, the topic and the lesson");
    if (options.out.isEmpty())
        return QStringLiteral("--out SHEET.rtf is required");
    return {};
}

// The entry of `names` equal to `wanted` ignoring letter case, as the data folder matches names.
std::optional<qsizetype> find(const QStringList& names, const QString& wanted)
{
    // When two names differ only in letter case, the first one in the list wins.
    const auto found = std::find_if(names.begin(), names.end(), [&wanted](const QString& name) {
        return name.compare(wanted, Qt::CaseInsensitive) == 0;
    });
    if (found == names.end())
        return std::nullopt;
    // Gives the position rather than the name: the callers read the stored spelling through it,
    // and the directions are looked up by the lesson's position.
    return found - names.begin();
}

// Reports its own error and returns only success or failure, so run can call it for both files.
bool write(const QTextDocument& document, const QString& path, ToolIo& io)
{
    const atomicfile::WriteResult written = atomicfile::writeFileAtomically(path, rtf::writeDocument(document));
    if (!written.ok)
        io.err << "syntavo-tool worksheet: " << written.error << '\n';
    return written.ok;
}

// Returns 2 for arguments that parse rejects and 1 when a name is not found, the lesson does not
// load or a file cannot be written.
int run(const QStringList& args, ToolIo& io)
{
    Options options;
    if (const QString problem = parse(args, options); !problem.isEmpty()) {
        io.err << "syntavo-tool worksheet: " << problem << "\nusage: syntavo-tool worksheet " << Usage << '\n';
        return 2;
    }
    const ProgramFolder folder(options.positional[0]);
    const QStringList topics = ReadCatalogueFile(folder.path(QStringLiteral("directory.dat")));
    const auto topic = find(topics, options.positional[1]);
    if (!topic) {
        io.err << "syntavo-tool worksheet: there is no topic \"" << options.positional[1] << "\" in "
               << folder.path(QStringLiteral("directory.dat")) << '\n';
        return 1;
    }
    ProgramState state;
    // From here on the spelling of the catalogue is used, not the one typed: for "NOUNS" typed and
    // "Nouns" listed, the state holds "Nouns".
    state.TopicName = topics[*topic];
    const QStringList lessons = ListLessons(folder, state.TopicName);
    const auto lesson = find(lessons, options.positional[2]);
    if (!lesson) {
        io.err << "syntavo-tool worksheet: the topic \"" << state.TopicName << "\" has no lesson \""
               << options.positional[2] << "\"\n";
        return 1;
    }
    state.LessonName = lessons[*lesson];
    // Needs both the number of lessons and this lesson's position among them, so the lesson must
    // be found first.
    state.DirectionsText = DirectionsLine(ReadDirectionsFile(folder, state.TopicName), lessons.size(), *lesson,
                                          DirectionsBlock::Worksheet);
    const LessonLoad load = LoadLesson(folder, state.TopicName, state.LessonName);
    if (!load.ok()) {
        io.err << "syntavo-tool worksheet: " << load.error << '\n';
        return 1;
    }

    QTextDocument sheet;
    QTextDocument key;
    // Topic, lesson and directions must be in the state before this call. Both documents are
    // passed in even when no --key was given.
    GenerateWorksheet(state, load.lesson, sheet, key);
    // The sheet goes first: if it fails, no key is written, but a key that fails leaves the
    // finished sheet in place.
    if (!write(sheet, options.out, io))
        return 1;
    if (!options.key.isEmpty() && !write(key, options.key, io))
        return 1;
    // Only a note on the normal output; both files are written by now and the status stays 0.
    if (!options.key.isEmpty() && !state.AnswerKeyAvailable)
        io.out << "note: the editor does not show this lesson's answer key (its last answer line begins with "
                  "\"**\"); the file holds the plain sentences\n";
    return 0;
}

const ToolCommand command("worksheet", Usage, "write a lesson's worksheet and its answer key as RTF", run);

}  // namespace
