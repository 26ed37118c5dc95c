#include "lessons/sentence_parse.h"

#include "lessons/answer_line.h"
#include "lessons/directions.h"

namespace {

void parseSentence(ProgramState& state, const QString& sentence, const QString& answer,
                   const QString& directionsTemplate, const SentenceSources& sources, const SentenceReading& reading)
{
    state.SentenceText = sentence;
    state.AnswerLine = answer;
    // A line that begins with no marker (or a missing answer line) is no exercise: its kind is None
    // rather than the kind of the sentence before it, which would judge it by a foreign reading.
    state.ExerciseKind = AnswerKindOf(answer);

    if (state.ExerciseKind == ExerciseKind::FindCode || state.ExerciseKind == ExerciseKind::RandomCode) {
        QString code;
        if (state.ExerciseKind == ExerciseKind::RandomCode) {
            state.AnswerLine = answer.mid(AnswerHeaderLength);
            // A code list without any code leaves the sentence without a target.
            code = PickFindableRandomCode(state.AnswerLine, SplitSentence(sentence), sources.random);
            if (reading.drawnCodeInUpperCase)
                code = code.toUpper();
        } else {
            code = WrittenCode(answer);
            state.AnswerLine = answer.mid(AnswerHeaderLength);
        }
        const QString name = LookUpTranslation(sources.translations, code);
        state.TargetCode = code;
        state.AnswerCode = reading.answerCodeHoldsName ? name : code;
        state.DirectionsText = MakeDirections(directionsTemplate, name);
    }
    // Choice lines keep the whole line; their choices are read by the screen that shows them.

    state.PunctuationMode =
        (state.ExerciseKind == ExerciseKind::FindCode || state.ExerciseKind == ExerciseKind::RandomCode) &&
        IsPunctuationCode(state.TargetCode);
}

} // namespace

void ParseQuestSentence(ProgramState& state, const Lesson& lesson, qsizetype index, const QString& directionsTemplate,
                        const SentenceSources& sources)
{
    parseSentence(state, lesson.sentence(index), lesson.answer(index), directionsTemplate, sources, QuestReading);
}

void ParseReviewSentence(ProgramState& state, const Lesson& lesson, const QString& directionsTemplate,
                         const SentenceSources& sources)
{
    const qsizetype index = qsizetype{state.SentenceNumber} - 1;
    parseSentence(state, lesson.sentence(index), lesson.answer(index), directionsTemplate, sources, ReviewReading);
}

bool IsRightToken(const ProgramState& state, qsizetype tokenIndex, const SentenceReading& reading)
{
    return IsTargetToken(state.AnswerLine, tokenIndex, state.TargetCode, reading.clickJudging);
}
