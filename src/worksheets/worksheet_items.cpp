/*
 * Turns a lesson's sentence and answer lines into the text of a worksheet and its key. Each public
 * function has parseLessonItem read the lines afresh and then works from the item's kind, so no
 * state passes between calls. Marked answers are built token by token as runs, which appendRun
 * merges.
 */
#include "worksheets/worksheet_items.h"

#include "lessons/lesson_model.h"

namespace {

bool isChoiceKind(ExerciseKind kind) { return kind == ExerciseKind::ChooseAnswer || kind == ExerciseKind::ChooseForWord; }

void appendRun(AnswerText& answer, const QString& text, bool underlined)
{
    if (text.isEmpty())
        return;
    // With "dog " marked, the pieces "The ", "dog ", "barked " and "." become three runs: "The ",
    // "dog " underlined, and "barked .".
    if (!answer.isEmpty() && answer.last().underlined == underlined)
        answer.last().text += text;
    else
        answer.append({text, underlined});
}

// Unlike the exercise screens, a worksheet has room for any number of tokens.
AnswerText markedAnswer(const LessonItem& item)
{
    // A "**" line asks for no code of its own: nothing is underlined.
    const QString code = item.kind == ExerciseKind::FindCode ? item.targetCode : QString();
    AnswerText answer;
    for (qsizetype t = 0; t < item.tokens.size(); ++t) {
        const SentenceToken& token = item.tokens.at(t);
        // value(t) gives an empty string for a token without a code; without the isEmpty test, an
        // empty target code would match it and underline the token.
        const bool marked = !code.isEmpty() && item.codes.value(t) == code;
        if (!marked)
            appendRun(answer, token.caption(), false);
        else if (token.isBlankSlot())
            appendRun(answer, code, false);
        else
            appendRun(answer, token.caption(), true);
    }
    return answer;
}

}  // namespace

QString FormatItemSentence(const QString& sentenceLine, const QString& answerLine)
{
    const LessonItem item = parseLessonItem(sentenceLine, answerLine);
    // Highlight positions count from 1, so 0 matches no token.
    const qsizetype highlighted = item.kind == ExerciseKind::ChooseForWord ? item.highlightToken : 0;
    QString printed;
    for (qsizetype t = 0; t < item.tokens.size(); ++t) {
        const QString& text = item.tokens.at(t).text;
        printed += t + 1 == highlighted ? QLatin1Char('(') + text + QLatin1Char(')') : text;
        if (t + 1 < item.tokens.size())
            printed += QLatin1Char(' ');
    }
    return printed;
}

ChoiceLine BuildChoiceLine(const QString& answerLine)
{
    const LessonItem item = parseLessonItem(QString(), answerLine);
    if (!isChoiceKind(item.kind))
        return {};
    ChoiceLine result;
    for (const QString& choice : item.choices)
        result.line += QString(10, QLatin1Char(' ')) + QLatin1Char('-') + choice + QLatin1Char('-');
    // The right choice also counts from 1: 2 picks index 1. A number outside the list gives an
    // empty string.
    result.rightChoice = item.choices.value(item.rightChoice - 1);
    return result;
}

AnswerText BuildMarkedAnswer(const QString& sentenceLine, const QString& answerLine)
{
    return markedAnswer(parseLessonItem(sentenceLine, answerLine));
}

AnswerText ItemAnswer(const QString& sentenceLine, const QString& answerLine)
{
    const LessonItem item = parseLessonItem(sentenceLine, answerLine);
    // A RandomCode item has no target code, so its entry is the whole sentence as one plain run.
    if (item.kind == ExerciseKind::FindCode || item.kind == ExerciseKind::RandomCode)
        return markedAnswer(item);
    AnswerText answer;
    if (isChoiceKind(item.kind))
        appendRun(answer, item.choices.value(item.rightChoice - 1), false);
    return answer;
}
