#include "worksheets/worksheet_items.h"

#include "lessons/choices.h"
#include "lessons/tokens.h"

namespace {

// One token of a sentence line: its text and the marker that ends it (none for the last token).
// Unlike the exercise screens, a worksheet has room for any number of tokens.
struct Piece {
    QString text;
    QChar marker;
    bool endsInMarker() const { return !marker.isNull(); }
};

QList<Piece> cutAtMarkers(const QString& sentenceLine)
{
    QList<Piece> pieces;
    qsizetype start = 0;
    for (qsizetype p = 0; p < sentenceLine.size(); ++p) {
        const QChar c = sentenceLine.at(p);
        if (c == QLatin1Char('*') || c == QLatin1Char('@')) {
            pieces.append({sentenceLine.mid(start, p - start), c});
            start = p + 1;
        }
    }
    pieces.append({sentenceLine.mid(start), QChar()});
    return pieces;
}

// The value of a one-character number field; 0 when it is no digit.
int digitAt(const QString& line, qsizetype index)
{
    if (index >= line.size())
        return 0;
    const QChar c = line.at(index);
    return c.isDigit() ? c.digitValue() : 0;
}

void appendRun(AnswerText& answer, const QString& text, bool underlined)
{
    if (text.isEmpty())
        return;
    if (!answer.isEmpty() && answer.last().underlined == underlined)
        answer.last().text += text;
    else
        answer.append({text, underlined});
}

}  // namespace

QString FormatItemSentence(const QString& sentenceLine, const QString& answerLine)
{
    qsizetype highlighted = 0;
    if (answerLine.startsWith(QLatin1Char('#')))
        highlighted = ParseChoices(answerLine, ExerciseKind::ChooseForWord).highlightToken;

    QString printed;
    const QList<Piece> pieces = cutAtMarkers(sentenceLine);
    for (qsizetype t = 0; t < pieces.size(); ++t) {
        const Piece& piece = pieces.at(t);
        if (t + 1 == highlighted)
            printed += QLatin1Char('(') + piece.text + QLatin1Char(')');
        else
            printed += piece.text;
        if (piece.endsInMarker())
            printed += QLatin1Char(' ');
    }
    return printed;
}

ChoiceLine BuildChoiceLine(const QString& answerLine)
{
    int right = 0;
    if (answerLine.startsWith(QLatin1Char('+')))
        right = digitAt(answerLine, 1);
    else if (answerLine.startsWith(QLatin1Char('#')))
        right = digitAt(answerLine, 3);
    else
        return {};

    ChoiceLine result;
    const QStringList choices = WrittenChoices(answerLine);
    for (const QString& choice : choices)
        result.line += QString(10, QLatin1Char(' ')) + QLatin1Char('-') + choice + QLatin1Char('-');
    result.rightChoice = choices.value(right - 1);
    return result;
}

AnswerText BuildMarkedAnswer(const QString& sentenceLine, const QString& answerLine)
{
    const QChar code = answerLine.size() > 1 ? answerLine.at(1) : QChar();
    AnswerText answer;
    const QList<Piece> pieces = cutAtMarkers(sentenceLine);
    for (qsizetype t = 0; t < pieces.size(); ++t) {
        const Piece& piece = pieces.at(t);
        // "*" adds a space to the token; "@" joins it to the next one.
        const QString caption = piece.marker == QLatin1Char('*') ? piece.text + QLatin1Char(' ') : piece.text;
        // Token t (0-based) bears the code at position 2t+4 of the line, counted from 1.
        const qsizetype flagIndex = 2 * t + 3;
        const bool marked = flagIndex < answerLine.size() && !code.isNull() && answerLine.at(flagIndex) == code;
        if (!marked)
            appendRun(answer, caption, false);
        else if (IsBlankSlot(caption))
            appendRun(answer, QString(code), false);
        else
            appendRun(answer, caption, true);
    }
    return answer;
}

AnswerText ItemAnswer(const QString& sentenceLine, const QString& answerLine)
{
    if (answerLine.startsWith(QLatin1Char('*')))
        return BuildMarkedAnswer(sentenceLine, answerLine);
    AnswerText answer;
    appendRun(answer, BuildChoiceLine(answerLine).rightChoice, false);
    return answer;
}
