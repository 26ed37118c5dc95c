// syntavo-tool lesson: shows how every sentence of a lesson parses, as the quest would show it.
#include "app/tool/tool_command.h"
#include "lessons/answer_line.h"
#include "lessons/choices.h"
#include "lessons/lesson_check.h"
#include "lessons/sentence_parse.h"
#include "lessons/tokens.h"
#include "quest/catalogue.h"

#include <QFileInfo>

namespace {

// None leaves the switch and shares the final return, which also covers a value outside the
// enumeration.
const char* kindName(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::FindCode:
        return "FindCode";
    case ExerciseKind::RandomCode:
        return "RandomCode";
    case ExerciseKind::ChooseAnswer:
        return "ChooseAnswer";
    case ExerciseKind::ChooseForWord:
        return "ChooseForWord";
    case ExerciseKind::None:
        break;
    }
    return "None";
}

// A caption as the author should see it: quoted, a blank slot as "[ ]".
QString shownCaption(const QString& caption)
{
    // A blank slot gets brackets because a quoted blank would be hard to tell from an empty
    // caption.
    return IsBlankSlot(caption) ? QStringLiteral("[ ]") : QLatin1Char('"') + caption + QLatin1Char('"');
}

// The code is kept beside its translation so that the target can be compared with the codes in the
// token table.
QString named(const TranslationTable& translations, const QString& code)
{
    return code + QStringLiteral(" (") + LookUpTranslation(translations, code) + QLatin1Char(')');
}

// Prints sentences that are already parsed; it parses no state itself. It holds references only,
// so the stream and the translation table must outlive it.
class LessonPreview {
public:
    LessonPreview(QTextStream& out, const TranslationTable& translations) : out_(out), translations_(translations) {}

    // Expects the state as ParseQuestSentence left it for this sentence. The tokens are split from
    // the sentence text again here, and both helpers get the same list, so token positions agree
    // with the positions in the answer line. The number is only printed, counted from 1.
    void showSentence(const ProgramState& state, int number)
    {
        const QStringList tokens = SplitSentence(state.SentenceText);
        out_ << "\nSentence " << number << ": " << kindName(state.ExerciseKind) << '\n';
        out_ << "  text:       " << state.SentenceText << '\n';
        switch (state.ExerciseKind) {
        case ExerciseKind::FindCode:
        case ExerciseKind::RandomCode:
            showWordFinding(state, tokens);
            break;
        case ExerciseKind::ChooseAnswer:
        case ExerciseKind::ChooseForWord:
            showChoices(state, tokens);
            break;
        // A line without a marker has neither targets nor choices, so the line itself is shown to
        // let the author see what it begins with.
        case ExerciseKind::None:
            out_ << "  no exercise: the answer line \"" << state.AnswerLine << "\" begins with no marker\n";
            break;
        }
    }

private:
    void showWordFinding(const ProgramState& state, const QStringList& tokens)
    {
        if (state.ExerciseKind == ExerciseKind::RandomCode) {
            // Collects each code once, in order of first appearance: three tokens with the codes
            // "N V N" give "N, V".
            QStringList codes;
            for (qsizetype i = 0; i < tokens.size(); ++i) {
                const QString code = TokenCode(state.AnswerLine, i);
                // TokenCode gives an empty string past the end of the answer line and a space
                // where a token's code is blank; neither can be drawn.
                if (!code.isEmpty() && code != QStringLiteral(" ") && !codes.contains(code))
                    codes.append(code);
            }
            out_ << "  draws from: " << codes.join(QStringLiteral(", ")) << '\n';
            // The target in the state is the code picked for this run, so another run of the
            // command may show a different one.
            out_ << "  drawn now:  " << (state.TargetCode.isEmpty() ? QStringLiteral("nothing") : state.TargetCode)
                 << '\n';
        }
        if (!state.TargetCode.isEmpty())
            out_ << "  target:     " << named(translations_, state.TargetCode) << '\n';
        out_ << "  directions: " << state.DirectionsText << '\n';
        // CountTargets stops at the shorter of codes and tokens, so its marks can be fewer than
        // the rows printed below.
        const TargetMarks marks = CountTargets(state.AnswerLine, state.TargetCode, tokens.size());
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            const QString code = TokenCode(state.AnswerLine, i);
            // value() gives false for a token beyond the last mark, where at() would be out of
            // range.
            const bool target = marks.isTarget.value(i);
            // A field width stays set on the stream until it is changed, so it goes back to 0
            // before the fixed text, which would otherwise be padded too. Left alignment is
            // likewise undone after the caption, so that the next row's number is right-aligned
            // again in its 3 columns.
            out_ << "  " << qSetFieldWidth(3) << i + 1 << qSetFieldWidth(0) << "  " << qSetFieldWidth(24) << Qt::left
                 << shownCaption(tokens.at(i)) << qSetFieldWidth(0) << Qt::right << ' '
                 << (code.isEmpty() ? QStringLiteral("(no code)") : code) << (target ? "  <- target" : "") << '\n';
        }
        out_ << "  targets:    " << marks.count << '\n';
    }

    void showChoices(const ProgramState& state, const QStringList& tokens)
    {
        const ChoiceSet set = ParseChoices(state.AnswerLine, state.ExerciseKind);
        // Only a ChooseForWord sentence has a highlighted token. For the other kind -1 equals no
        // index, so the loop below marks nothing.
        const qsizetype highlighted =
            state.ExerciseKind == ExerciseKind::ChooseForWord ? HighlightedLabel(set, tokens.size()) : -1;
        out_ << "  directions: " << state.DirectionsText << '\n';
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            out_ << "  " << qSetFieldWidth(3) << i + 1 << qSetFieldWidth(0) << "  " << shownCaption(tokens.at(i))
                 << (i == highlighted ? "  <- highlighted" : "") << '\n';
        }
        // The kind is tested again because -1 is the normal value for ChooseAnswer and deserves no
        // remark there.
        if (state.ExerciseKind == ExerciseKind::ChooseForWord && highlighted < 0)
            out_ << "  nothing is highlighted\n";
        out_ << "  choices:\n";
        for (qsizetype i = 0; i < set.choices.size(); ++i) {
            // correctChoice counts from 1 while the list counts from 0: the value 2 marks
            // set.choices.at(1), printed as number 2.
            out_ << "    " << i + 1 << "  \"" << set.choices.at(i) << '"'
                 << (i + 1 == set.correctChoice ? "  <- right" : "") << '\n';
        }
        // 0 means that no choice is right, which the loop above can never match, since i + 1
        // starts at 1.
        if (set.correctChoice == 0)
            out_ << "  no choice is right\n";
    }

    QTextStream& out_;
    const TranslationTable& translations_;
};

// Returns 2 for a wrong argument count or a missing folder, 1 when the lesson cannot be loaded,
// and 0 once the preview was printed.
int runLesson(const QStringList& args, ToolIo& io)
{
    if (args.size() != 3) {
        io.err << "Usage: syntavo-tool lesson DATA_DIR TOPIC LESSON\n";
        return 2;
    }
    if (!QFileInfo(args.at(0)).isDir()) {
        io.err << "syntavo-tool lesson: the folder \"" << args.at(0) << "\" does not exist.\n";
        return 2;
    }
    const ProgramFolder folder(QFileInfo(args.at(0)).absoluteFilePath());
    const QString& topic = args.at(1);
    const QString& lessonName = args.at(2);
    const LessonLoad load = LoadLesson(folder, topic, lessonName);
    if (!load.ok()) {
        io.err << "syntavo-tool lesson: " << load.error << '\n';
        return 1;
    }

    // The quest's directions for this lesson, found by its place among the topic's lessons.
    const QStringList lessons = ListLessons(folder, topic);
    // Stays -1 when no listed lesson has this name, and DirectionsLine is then called with -1.
    qsizetype index = -1;
    // The condition on index ends the search at the first match.
    for (qsizetype i = 0; i < lessons.size() && index < 0; ++i) {
        if (QString::compare(lessons.at(i), lessonName, Qt::CaseInsensitive) == 0)
            index = i;
    }
    const QString directions =
        DirectionsLine(ReadDirectionsFile(folder, topic), lessons.size(), index, DirectionsBlock::Quest);
    io.out << topic << " / " << lessonName << ": " << load.lesson.size() << " sentences\n";
    io.out << "quest directions: " << directions << '\n';

    // Every sentence parsed in order, as a quest that opens the chests one after another shows it.
    const TranslationTable translations = TranslationTable::read(folder.path(QStringLiteral("translate.dat")));
    RandomSource random;
    const SentenceSources sources{translations, random};
    // One state serves the whole lesson, so each sentence must be shown before the next parse
    // writes over it.
    ProgramState state;
    state.DirectionsText = directions;
    LessonPreview preview(io.out, translations);
    // The loop index counts from 0 for the parser, and the printed sentence number from 1.
    for (qsizetype i = 0; i < load.lesson.size(); ++i) {
        ParseQuestSentence(state, load.lesson, i, directions, sources);
        preview.showSentence(state, static_cast<int>(i + 1));
    }

    // The sink is built on this list, which is read only after CheckLesson has run.
    Findings findings;
    FindingSink sink(findings);
    CheckLesson(load.lesson, {SentenceFileName(topic, lessonName), AnswerFileName(topic, lessonName)}, &translations,
                sink);
    if (!findings.isEmpty())
        io.out << "\nFaults:\n";
    for (const Finding& finding : findings)
        io.out << "  " << FormatFinding(finding) << '\n';
    // Faults found by the check do not change the status; a script has to look for the "Faults:"
    // heading in the output.
    return 0;
}

// The constructor puts this object into the registry, through which main finds it by the name
// "lesson".
const ToolCommand command("lesson", "DATA_DIR TOPIC LESSON",
                          "Show how every sentence of a lesson parses: its kind, tokens and codes, the target, the "
                          "directions and the choices with the right one marked.",
                          runLesson);

} // namespace
