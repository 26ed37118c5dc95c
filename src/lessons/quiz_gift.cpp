/*
 * Writes quiz questions as GIFT text and reads GIFT text back into questions. For reading,
 * readGift cuts the text into blocks at blank lines, and readQuestion turns each block into
 * characters that remember whether they were escaped. It then looks for the name, the format and
 * the braces, in that order, and kindOfAnswers decides whether the answers are read one by one.
 * The searches see unescaped marks alone, so an escaped brace or colon stays ordinary text. A
 * question that cannot be read carries its problem in the result, and reading goes on with the
 * next block.
 */
#include "lessons/quiz_gift.h"

#include <QRegularExpression>

namespace {

// Shared by both directions: giftEscaped puts a backslash before these characters and giftChars
// takes it off again, so a character added here changes the writing and the reading together.
const QString Specials = QStringLiteral("~=#{}:\\");
const QString LineEnd = QStringLiteral("\r\n");

// With several right answers each one is written with "~" and its weight, the right ones too, as
// in {~%50%cat ~%-50%runs ~%50%dog}; with one right answer it is {=is ~was}. Read back by
// readAnswers, the first form has `right` false throughout and the weights tell the answers apart.
QString giftAnswers(const QuizQuestion& question)
{
    QStringList answers;
    for (const QuizAnswer& answer : question.answers) {
        if (question.multipleAnswers)
            answers.append(QStringLiteral("~%") + answer.weight + QLatin1Char('%') + giftEscaped(answer.text));
        else
            answers.append((answer.right ? QLatin1Char('=') : QLatin1Char('~')) + giftEscaped(answer.text));
    }
    return QLatin1Char('{') + answers.join(QLatin1Char(' ')) + QLatin1Char('}');
}

// A character of a question as read: `escaped` when a backslash took its meaning away ("\n" is
// an escaped line break).
struct GiftChar {
    QChar c;
    bool escaped = false;
};
using GiftText = QList<GiftChar>;

// A backslash before any other character stays as an ordinary character, and so does one at the
// very end: "\q" gives two characters, "\{" gives one escaped brace.
GiftText giftChars(const QString& text)
{
    GiftText chars;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (next == QLatin1Char('n')) {
                chars.append({QLatin1Char('\n'), true});
                ++i;
                continue;
            }
            if (Specials.contains(next)) {
                chars.append({next, true});
                // Stepping over the second character keeps pairs together: two backslashes and an
                // "n" read as a backslash and the letter "n", not as a line break.
                ++i;
                continue;
            }
        }
        chars.append({c, false});
    }
    return chars;
}

// An index outside the text is simply no mark, which lets callers look at i + 1 without checking
// the end first.
bool isMark(const GiftText& text, qsizetype i, QChar mark)
{
    return i >= 0 && i < text.size() && !text.at(i).escaped && text.at(i).c == mark;
}

qsizetype findMark(const GiftText& text, QChar mark, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        if (isMark(text, i, mark))
            return i;
    }
    return -1;
}

QString plain(const GiftText& text, qsizetype from, qsizetype to)
{
    QString result;
    for (qsizetype i = from; i < to && i < text.size(); ++i)
        result += text.at(i).c;
    return result;
}

// An escaped line break is content and stops the skipping. The limit is the end of the text, not
// of the answers, but the closing brace is no space and stops it there.
qsizetype skipSpaces(const GiftText& text, qsizetype i)
{
    while (i < text.size() && !text.at(i).escaped && text.at(i).c.isSpace())
        ++i;
    return i;
}

// The answers between the braces, from..to, of a multiple-choice or short-answer question.
QString readAnswers(const GiftText& text, qsizetype from, qsizetype to, QList<GiftAnswer>& answers)
{
    static const QRegularExpression weightPattern(QStringLiteral("^%(-?[0-9]+(?:[.,][0-9]*)?)%"));
    qsizetype i = skipSpaces(text, from);
    if (i < to && !isMark(text, i, QLatin1Char('=')) && !isMark(text, i, QLatin1Char('~')))
        return QStringLiteral("the answers in braces do not begin with \"=\" or \"~\"");
    // Here `i` stands on the mark that begins an answer, and the inner loop runs to the next mark
    // or to the end, so each round moves on by at least one character. "=is#Yes ~was" gives "is"
    // as right and "was" as wrong, with "Yes" dropped.
    while (i < to) {
        GiftAnswer answer;
        answer.right = isMark(text, i, QLatin1Char('='));
        qsizetype end = i + 1;
        while (end < to && !isMark(text, end, QLatin1Char('=')) && !isMark(text, end, QLatin1Char('~')))
            ++end;
        // The search ends with this answer, so the feedback of a later one cannot cut it short.
        const qsizetype feedback = findMark(text, QLatin1Char('#'), i + 1, end);
        QString written = plain(text, i + 1, feedback < 0 ? end : feedback).trimmed();
        const QRegularExpressionMatch weight = weightPattern.match(written);
        if (weight.hasMatch()) {
            answer.weight = weight.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            written = written.mid(weight.capturedLength()).trimmed();
        }
        answer.text = written;
        answers.append(answer);
        i = end;
    }
    return {};
}

// The order of the tests decides. "T#Well done" is true/false because the feedback is cut off
// before the word is compared, and "~" is looked for before "->", so an arrow inside a
// multiple-choice answer does not make the question a matching one.
GiftQuestion::Kind kindOfAnswers(const GiftText& text, qsizetype from, qsizetype to)
{
    const qsizetype first = skipSpaces(text, from);
    if (first >= to)
        return GiftQuestion::Kind::Essay;
    if (isMark(text, first, QLatin1Char('#')))
        return GiftQuestion::Kind::Numerical;
    const qsizetype feedback = findMark(text, QLatin1Char('#'), from, to);
    const QString word = plain(text, from, feedback < 0 ? to : feedback).trimmed().toUpper();
    if (word == QLatin1String("T") || word == QLatin1String("F") || word == QLatin1String("TRUE") ||
        word == QLatin1String("FALSE"))
        return GiftQuestion::Kind::TrueFalse;
    if (findMark(text, QLatin1Char('~'), from, to) >= 0)
        return GiftQuestion::Kind::MultipleChoice;
    if (plain(text, from, to).contains(QLatin1String("->")))
        return GiftQuestion::Kind::Matching;
    return GiftQuestion::Kind::ShortAnswer;
}

// On a problem the question is returned with what was read up to then, and its kind stays
// Description, since the kind is set after the braces have passed their checks.
GiftQuestion readQuestion(const QString& block, int line)
{
    GiftQuestion question;
    question.line = line;
    const GiftText text = giftChars(block);
    qsizetype i = skipSpaces(text, 0);
    if (isMark(text, i, QLatin1Char(':')) && isMark(text, i + 1, QLatin1Char(':'))) {
        qsizetype close = i + 2;
        // The name ends at two unescaped colons side by side, so a single colon may stand inside
        // it.
        while (close < text.size() && !(isMark(text, close, QLatin1Char(':')) && isMark(text, close + 1, QLatin1Char(':'))))
            ++close;
        if (close >= text.size()) {
            question.problem = QStringLiteral("the name's \"::\" is never closed");
            return question;
        }
        question.name = plain(text, i + 2, close).trimmed();
        i = skipSpaces(text, close + 2);
    }
    if (isMark(text, i, QLatin1Char('['))) {
        const qsizetype close = findMark(text, QLatin1Char(']'), i, text.size());
        const QString format = close < 0 ? QString() : plain(text, i + 1, close).toLower();
        // Brackets holding anything else are part of the sentence: "[Tom] runs" keeps its first
        // word and leaves the format empty.
        if (format == QLatin1String("html") || format == QLatin1String("moodle") ||
            format == QLatin1String("plain") || format == QLatin1String("markdown")) {
            question.format = format;
            i = close + 1;
        }
    }
    const qsizetype open = findMark(text, QLatin1Char('{'), i, text.size());
    if (open < 0) {
        question.textBefore = plain(text, i, text.size()).trimmed();
        return question;
    }
    const qsizetype close = findMark(text, QLatin1Char('}'), open + 1, text.size());
    if (close < 0) {
        question.problem = QStringLiteral("the answers' \"{\" is never closed with \"}\"");
        return question;
    }
    if (findMark(text, QLatin1Char('{'), open + 1, close) >= 0) {
        question.problem = QStringLiteral("a \"{\" stands inside the answers; write \"\\{\" for the character");
        return question;
    }
    // Not trimmed, unlike the text of a question without braces: "He {=is} here" gives "He " and "
    // here", with the spaces around the blank kept.
    question.textBefore = plain(text, i, open);
    question.textAfter = plain(text, close + 1, text.size());
    if (findMark(text, QLatin1Char('{'), close + 1, text.size()) >= 0) {
        question.problem = QStringLiteral("the question has more than one pair of braces");
        return question;
    }
    question.kind = kindOfAnswers(text, open + 1, close);
    // For the other kinds the answers stay an empty list, and the kind alone tells what was found.
    if (question.kind == GiftQuestion::Kind::MultipleChoice || question.kind == GiftQuestion::Kind::ShortAnswer)
        question.problem = readAnswers(text, open + 1, close, question.answers);
    return question;
}

}  // namespace

// Carriage returns are dropped, so CR LF becomes one "\n". The backslash is itself among the
// special characters and is doubled.
QString giftEscaped(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            continue;
        else if (Specials.contains(c))
            escaped += QLatin1Char('\\') + QString(c);
        else
            escaped += c;
    }
    return escaped;
}

QByteArray giftOfQuestions(const QList<QuizQuestion>& questions, const QString& category,
                           const QStringList& comments)
{
    QString text;
    // A line break inside a comment would leave its second part without "//", and it would then be
    // read as a question.
    for (const QString& comment : comments)
        text += QStringLiteral("// ") + QString(comment).replace(QLatin1Char('\n'), QLatin1Char(' ')) + LineEnd;
    if (!comments.isEmpty())
        text += LineEnd;
    text += QStringLiteral("$CATEGORY: $course$/") + category + LineEnd;
    for (const QuizQuestion& question : questions) {
        // The lines are joined with the written "\n", so a question takes one line of the file and
        // an empty line in its text cannot split it. The line end put before each question makes
        // the blank line that separates blocks.
        QStringList lines;
        for (const QString& line : question.lines())
            lines.append(giftEscaped(line));
        text += LineEnd + QStringLiteral("::") + giftEscaped(question.name) + QStringLiteral("::[plain]") +
                lines.join(QStringLiteral("\\n")) + QLatin1Char(' ') + giftAnswers(question) + LineEnd;
    }
    return text.toUtf8();
}

QList<GiftQuestion> readGift(const QString& text)
{
    // CR LF comes first in the pattern so that it counts as one line end; otherwise each would add
    // an empty line, splitting every question and doubling the line numbers.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = text.split(lineEnd);
    QList<GiftQuestion> questions;
    QStringList block;
    int blockLine = 0;
    auto endBlock = [&]() {
        if (!block.isEmpty() && !block.first().trimmed().startsWith(QLatin1String("$CATEGORY:")))
            questions.append(readQuestion(block.join(QLatin1Char(' ')), blockLine));
        block.clear();
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines.at(i).trimmed();
        // Tested before the blank line: a comment in the middle of a question is passed over
        // without ending its block.
        if (trimmed.startsWith(QLatin1String("//")))
            continue;
        if (trimmed.isEmpty()) {
            endBlock();
            continue;
        }
        if (block.isEmpty())
            blockLine = static_cast<int>(i + 1);
        block.append(lines.at(i));
    }
    // The last question may have no blank line after it, so its block is closed here.
    endBlock();
    return questions;
}
