/*
 * Takes a choice line apart into its bracketed texts and the numbers in its header. WrittenChoices
 * scans the texts, HeaderFieldNumber reads one field, and ParseChoices picks the fields by kind
 * and checks the right choice against the texts kept. Numbers stay 1-based, with 0 for none, until
 * HighlightedLabel turns the token into a 0-based label.
 */
#include "lessons/choices.h"

#include "lessons/tokens.h"

int HeaderFieldNumber(QStringView field)
{
    int value = 0;
    qsizetype i = 0;
    while (i < field.size() && field.at(i) == QLatin1Char(' '))
        ++i;
    for (; i < field.size() && field.at(i) >= QLatin1Char('0') && field.at(i) <= QLatin1Char('9'); ++i)
        value = value * 10 + (field.at(i).unicode() - u'0');
    return value;
}

QStringList WrittenChoices(const QString& answerLine)
{
    // The scan starts at the third character: the header digits that fall in it lie outside brackets.
    const QStringView line = QStringView(answerLine).mid(std::min<qsizetype>(2, answerLine.size()));
    QStringList texts;
    QString buffer;
    bool inside = false;
    for (const QChar c : line) {
        if (inside) {
            if (c == QLatin1Char(']')) {
                texts.append(buffer);
                buffer.clear();
                inside = false;
                continue;
            }
            // A "[" here joins the text, and the test below then sets inside again without effect.
            // Text still open at the end of the line is never appended.
            buffer += c;
        }
        if (c == QLatin1Char('['))
            inside = true;
    }
    return texts;
}

ChoiceSet ParseChoices(const QString& answerLine, ExerciseKind kind)
{
    if (kind != ExerciseKind::ChooseAnswer && kind != ExerciseKind::ChooseForWord)
        return {};
    const QStringView line(answerLine);
    ChoiceSet set;
    set.choices = WrittenChoices(answerLine).mid(0, MaxChoices);
    int correct = 0;
    if (kind == ExerciseKind::ChooseAnswer) {
        correct = HeaderFieldNumber(line.mid(1, 1));
    } else {
        set.highlightToken = HeaderFieldNumber(line.mid(1, 2));
        // "#073[" gives token 7 from "07" and right choice 3.
        correct = HeaderFieldNumber(line.mid(3, 1));
    }
    // Checked after the cut to MaxChoices, so a line naming choice 5 gets 0 even when it writes
    // five texts.
    set.correctChoice = correct >= 1 && correct <= set.choices.size() ? correct : 0;
    return set;
}

ChoiceSet ParseChoices(ProgramState& state)
{
    ChoiceSet set = ParseChoices(state.AnswerLine, state.ExerciseKind);
    state.CorrectChoice = set.correctChoice;
    return set;
}

qsizetype HighlightedLabel(const ChoiceSet& choices, qsizetype tokenCount)
{
    const qsizetype token = choices.highlightToken;
    return token >= 1 && token <= std::min(tokenCount, MaxTokens) ? token - 1 : -1;
}
