// Lesson files, answer lines, choices, translate.dat and the catalogue come from teachers' editors:
// any bytes must parse without a crash or a hang, and never give more tokens or choices than the
// screens have labels and buttons for.
#include "lessons/answer_line.h"
#include "lessons/choices.h"
#include "lessons/directions.h"
#include "lessons/lesson_check.h"
#include "lessons/lesson_model.h"
#include "lessons/sentence_parse.h"
#include "lessons/tokens.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "quest/catalogue.h"

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void parseLine(const QString& line, const TranslationTable& translations, RandomSource& random)
{
    const QStringList tokens = SplitSentence(line);
    require(!tokens.isEmpty() && tokens.size() <= MaxTokens);
    require(CountWrittenTokens(line) >= tokens.size());

    const QString codeList = line.mid(AnswerHeaderLength);
    const TargetMarks marks = CountTargets(codeList, WrittenCode(line), tokens.size());
    require(marks.isTarget.size() <= tokens.size() && marks.count <= marks.isTarget.size());
    const QString drawn = PickRandomCode(codeList, random);
    require(drawn.isEmpty() || (drawn != QStringLiteral(" ") && codeList.contains(drawn)));

    for (const ExerciseKind kind : {ExerciseKind::ChooseAnswer, ExerciseKind::ChooseForWord, AnswerKindOf(line)}) {
        const ChoiceSet set = ParseChoices(line, kind);
        require(set.choices.size() <= MaxChoices);
        require(set.correctChoice >= 0 && set.correctChoice <= set.choices.size());
        const qsizetype label = HighlightedLabel(set, tokens.size());
        require(label >= -1 && label < tokens.size());
    }
    MakeDirections(line, LookUpTranslation(translations, line.left(1)));

    // The model's item of any line pair writes lines that read back as the same item.
    const LessonItem item = parseLessonItem(line, line);
    require(item.sentenceLine() == line);
    require(parseLessonItem(item.sentenceLine(), item.answerLine()) == item);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The same bytes as every kind of file, decoded and split as the file readers do (reading the
    // file itself is textfile::readLines, which has tests of its own).
    const QStringList lines = textfile::splitLines(textcodec::decode(bytes));
    // The lesson model reads the same lines, and writes bytes that read back as them.
    const TextLines text = readTextLines(bytes);
    require(text.lines == lines && readTextLines(textBytes(text)).lines == lines);
    const LessonModel model = LessonModel::fromBytes(bytes, bytes.mid(1));
    require(model.lesson().sentences == lines && model.sentenceBytes() == textBytes(text));
    const TranslationTable translations(lines);
    const QuestCatalogue catalogue{lines, lines.mid(1), lines.mid(2)};
    for (const qsizetype k : {qsizetype{-1}, catalogue.size()})
        require(catalogue.topic(k).isEmpty() && catalogue.questName(k).isEmpty() && catalogue.theme(k).isEmpty());

    RandomSource random;
    for (const QString& line : lines)
        parseLine(line, translations, random);

    // Every line as a sentence and as its own answer, and against the next line's answer, so that
    // each line meets both readings.
    const Lesson lesson{lines, lines};
    const Lesson shifted{lines, lines.mid(1)};
    const SentenceSources sources{translations, random};
    ProgramState state;
    for (qsizetype i = 0; i <= lesson.size(); ++i) {
        const QString directionsTemplate = DirectionsLine(lines, lesson.size(), i, DirectionsBlock::Quest);
        ParseQuestSentence(state, lesson, i, directionsTemplate, sources);
        require(!IsRightToken(state, MaxTokens, QuestReading) || TokenCode(state.AnswerLine, MaxTokens).size() == 1);
        state.SentenceNumber = static_cast<std::int16_t>(std::min<qsizetype>(i + 1, INT16_MAX));
        ParseReviewSentence(state, shifted, directionsTemplate, sources);
    }

    Findings findings;
    FindingSink sink(findings);
    CheckLesson(lesson, {QStringLiteral("a.que"), QStringLiteral("a.ans")}, &translations, sink);
    CheckLesson(shifted, {QStringLiteral("a.que"), QStringLiteral("a.ans")}, &translations, sink);
    for (const Finding& finding : findings)
        require(finding.line >= 0 && finding.line <= lines.size() && !finding.message.isEmpty());
    return 0;
}
