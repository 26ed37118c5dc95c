// The lesson-line format of lesson_model.h: one line pair read into an item and an item written
// back. The positions of the fields are those the screens read (answer_line.h, choices.h).
#include "lessons/lesson_model.h"

#include "lessons/answer_line.h"
#include "lessons/choices.h"

namespace {

// The two characters that end a token in a sentence line: "*" when a space follows it, "@" when
// the next token is joined to it.
bool isMarker(QChar c) { return c == QLatin1Char('*') || c == QLatin1Char('@'); }

QStringList codesOf(const QString& codeList)
{
    QStringList codes;
    // Codes stand in every second column with a separator between them, so "N V X", five
    // characters long, holds three. Adding 1 counts a last code that has no separator after it,
    // and an empty list gives none.
    for (qsizetype i = 0; i < (codeList.size() + 1) / 2; ++i)
        codes.append(TokenCode(codeList, i));
    return codes;
}

QString codeListOf(const QStringList& codes)
{
    QStringList written;
    // Each code takes exactly one column. An empty one is written as "X", because leaving it out
    // would move the later codes onto the wrong tokens.
    for (const QString& code : codes)
        written.append(code.isEmpty() ? QStringLiteral("X") : code.left(1));
    return written.join(QLatin1Char(' '));
}

QString choicesText(const QStringList& choices)
{
    QString text;
    // The loop works on a copy, so the item's choices stay as they are. A "]" inside a choice
    // would end it early when read back.
    for (QString choice : choices)
        text += QLatin1Char('[') + choice.remove(QLatin1Char(']')) + QLatin1Char(']');
    return text;
}

QString numberField(int value, int width)
{
    // The field must keep its width, since the fields after it are read by column. With width 2, 7
    // becomes "07"; a value that does not fit, such as 12 with width 1, becomes 0.
    const int largest = width == 1 ? 9 : 99;
    return QStringLiteral("%1").arg(value >= 0 && value <= largest ? value : 0, width, 10, QLatin1Char('0'));
}

// ---- plain text --------------------------------------------------------------------------------

const QString OpeningMarks = QStringLiteral("\"\u201C([{\u00BF\u00A1");
// The straight double quote is in both lists, as its form does not show its side; piecesOf decides
// by where it stands in the word.
const QString ClosingMarks = QStringLiteral(".,;:!?\"\u201D)]}\u2026");
// The hyphen is not among them, so "well-known" stays one token.
const QString Dashes = QStringLiteral("\u2014\u2013");
// Compared with regard to letter case and without the full stop.
const QStringList Titles = {QStringLiteral("Mr"), QStringLiteral("Mrs"), QStringLiteral("Ms"),  QStringLiteral("Dr"),
                            QStringLiteral("St"), QStringLiteral("Jr"),  QStringLiteral("Sr"),  QStringLiteral("Mt"),
                            QStringLiteral("Prof")};

// A full stop that belongs to the word before it: "Mr." or "a.m.".
bool keepsItsFullStop(const QString& word)
{
    // The word comes without its last full stop. "a.m" has a stop inside and ends in a letter, so
    // the stop belongs to it; "3.5" ends in a digit, so a stop after it is a mark. Empty text
    // holds no stop, so back() is not reached for it.
    return Titles.contains(word) || (word.contains(QLatin1Char('.')) && word.back().isLetter());
}

// The marks at the end of a word, in order; `word` keeps the rest. A run of full stops is one mark.
QStringList closingMarksOf(QString& word)
{
    // Works from the end inwards and prepends, so the marks come out in reading order.
    QStringList marks;
    while (!word.isEmpty() && ClosingMarks.contains(word.back())) {
        if (word.back() == QLatin1Char('.')) {
            qsizetype start = word.size() - 1;
            while (start > 0 && word.at(start - 1) == QLatin1Char('.'))
                --start;
            // Only a single stop can belong to a word: "Mr." keeps it and ends the search, while
            // "Wait..." gives "Wait" and the one mark "...".
            if (start == word.size() - 1 && keepsItsFullStop(word.left(start)))
                break;
            marks.prepend(word.mid(start));
            word.truncate(start);
            continue;
        }
        marks.prepend(QString(word.back()));
        word.chop(1);
    }
    return marks;
}

// The pieces of one word as tokens joined to each other: opening marks, the word cut at its dashes,
// closing marks.
QStringList piecesOf(QString word)
{
    QStringList pieces;
    // Opening marks go first, so a quote standing alone becomes an opening piece and leaves
    // nothing for the closing search.
    while (!word.isEmpty() && OpeningMarks.contains(word.front())) {
        pieces.append(QString(word.front()));
        word.remove(0, 1);
    }
    // Has to run before the cut at dashes, because it shortens the word to what remains between
    // its marks.
    const QStringList closing = closingMarksOf(word);
    QString part;
    for (const QChar c : word) {
        if (!Dashes.contains(c)) {
            part += c;
            continue;
        }
        // Avoids an empty token when a word starts with a dash or has two in a row. A dash between
        // two words without spaces gives three pieces.
        if (!part.isEmpty())
            pieces.append(part);
        pieces.append(QString(c));
        part.clear();
    }
    if (!part.isEmpty())
        pieces.append(part);
    return pieces + closing;
}

}  // namespace

bool LessonItem::isPunctuation() const { return kind == ExerciseKind::FindCode && IsPunctuationCode(targetCode); }

QString LessonItem::sentenceLine() const { return sentenceLineOf(tokens); }

QString LessonItem::answerLine() const
{
    switch (kind) {
    case ExerciseKind::FindCode: {
        // A target written as nothing can only stand before an empty list; before codes it takes
        // its column as a space.
        const QString target = targetCode.isEmpty() && !codes.isEmpty() ? QStringLiteral(" ") : targetCode.left(1);
        // The code asked for stands in the second column and the list starts in the fourth: target
        // "N" with codes N and V gives "*N N V".
        const QString header = QLatin1Char('*') + target;
        return codes.isEmpty() ? header : header + QLatin1Char(' ') + codeListOf(codes);
    }
    case ExerciseKind::RandomCode:
        return codes.isEmpty() ? QStringLiteral("**") : QStringLiteral("** ") + codeListOf(codes);
    case ExerciseKind::ChooseAnswer:
        return QLatin1Char('+') + numberField(rightChoice, 1) + choicesText(choices);
    case ExerciseKind::ChooseForWord:
        // Token 3 highlighted and choice 2 right give "#032" followed by the bracketed choices.
        // The token takes two digits even below 10, so that the right choice stays in the fourth
        // column.
        return QLatin1Char('#') + numberField(highlightToken, 2) + numberField(rightChoice, 1) + choicesText(choices);
    case ExerciseKind::None:
        break;
    }
    return {};
}

AnswerFields answerFieldsOf(const QString& answerLine)
{
    AnswerFields fields;
    fields.kind = AnswerKindOf(answerLine);
    switch (fields.kind) {
    // Both kinds of code line share the separator and list columns; this one first takes its
    // target code and then falls through to read them.
    case ExerciseKind::FindCode:
        fields.targetCode = WrittenCode(answerLine);
        [[fallthrough]];
    case ExerciseKind::RandomCode:
        fields.separator = answerLine.mid(2, 1);
        fields.codeList = answerLine.mid(AnswerHeaderLength);
        break;
    case ExerciseKind::ChooseAnswer:
        // Kept as text here and turned into a number in parseLessonItem. On a line that is too
        // short, mid() gives an empty string instead of failing.
        fields.rightChoice = answerLine.mid(1, 1);
        fields.choices = WrittenChoices(answerLine);
        break;
    case ExerciseKind::ChooseForWord:
        fields.highlightToken = answerLine.mid(1, 2);
        fields.rightChoice = answerLine.mid(3, 1);
        fields.choices = WrittenChoices(answerLine);
        break;
    case ExerciseKind::None:
        break;
    }
    return fields;
}

LessonItem parseLessonItem(const QString& sentenceLine, const QString& answerLine)
{
    // Fields that the kind does not use were left empty by answerFieldsOf, and an empty code list
    // gives no codes.
    const AnswerFields fields = answerFieldsOf(answerLine);
    LessonItem item;
    item.kind = fields.kind;
    item.tokens = parseSentenceTokens(sentenceLine);
    item.targetCode = fields.targetCode;
    item.codes = codesOf(fields.codeList);
    item.choices = fields.choices;
    item.rightChoice = HeaderFieldNumber(fields.rightChoice);
    item.highlightToken = HeaderFieldNumber(fields.highlightToken);
    return item;
}

QList<SentenceToken> parseSentenceTokens(const QString& sentenceLine)
{
    QList<SentenceToken> tokens;
    qsizetype start = 0;
    for (qsizetype p = 0; p < sentenceLine.size(); ++p) {
        const QChar c = sentenceLine.at(p);
        if (isMarker(c)) {
            // The marker belongs to the token before it: "The*dog@." gives "The" with a space
            // after it, "dog" joined to what follows, and ".".
            tokens.append({sentenceLine.mid(start, p - start), c == QLatin1Char('*')});
            start = p + 1;
        }
    }
    // The text after the last marker is a token too, even when empty. So a line has one token more
    // than it has markers, and an empty line gives one empty token.
    tokens.append({sentenceLine.mid(start), false});
    return tokens;
}

QString sentenceLineOf(const QList<SentenceToken>& tokens)
{
    QString line;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // A marker left inside a token would split it in two when the line is read again, and the
        // codes after it would no longer match their tokens.
        for (const QChar c : tokens.at(i).text) {
            if (!isMarker(c))
                line += c;
        }
        // Markers stand between tokens, so the last token's spaceAfter is not written;
        // parseSentenceTokens reads it back as false.
        if (i + 1 < tokens.size())
            line += tokens.at(i).spaceAfter ? QLatin1Char('*') : QLatin1Char('@');
    }
    return line;
}

QList<SentenceToken> tokensOfPlainText(const QString& text)
{
    QList<SentenceToken> tokens;
    for (const QString& word : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Pieces of one word start out joined, and then the last one gets the space that followed
        // the word. last() is valid because no empty words come out of the split and piecesOf
        // gives at least one piece for any other.
        for (const QString& piece : piecesOf(word))
            tokens.append({piece, false});
        tokens.last().spaceAfter = true;
    }
    // Nothing follows the last token, which matches what parseSentenceTokens gives. Empty text
    // makes an empty list here, not one empty token.
    if (!tokens.isEmpty())
        tokens.last().spaceAfter = false;
    return tokens;
}
