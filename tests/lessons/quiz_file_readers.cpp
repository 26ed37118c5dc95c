/*
 * Turns the bytes of a GIFT or Moodle XML quiz file into a ReadQuiz: a category, questions with
 * weighted answers, and a list of faults. Both readers pass that one fault list down to their
 * helpers, which append a message and carry on where they can, so a result may hold faults and
 * partly filled questions side by side. The GIFT path cuts the text into blocks at blank lines,
 * resolves backslashes once, then finds the delimiters by position. The XML path walks a single
 * forward-only stream, so each helper must consume exactly the element it was given.
 */
#include "lessons/quiz_file_readers.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

namespace {

const QString GiftSpecials = QStringLiteral("~=#{}:\\");

// One character of a GIFT block: `escaped` when a backslash stood before it.
struct Char {
    QChar c;
    bool escaped = false;
};

// Resolves the backslashes before any parsing, so later steps can tell a delimiter from the same
// character meant as text. For example, a\=b becomes a, an escaped = and b, while \n becomes one
// escaped newline. A backslash before anything else, or at the very end, adds a fault, and neither
// it nor the character after it is kept.
QList<Char> unescape(const QString& text, QStringList& faults)
{
    QList<Char> chars;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\\')) {
            chars.append({text.at(i), false});
            continue;
        }
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (next == QLatin1Char('n'))
            chars.append({QLatin1Char('\n'), true});
        else if (GiftSpecials.contains(next))
            chars.append({next, true});
        else
            faults.append(QStringLiteral("a backslash before \"%1\" in: %2").arg(QString(next), text));
        // Steps over the character after the backslash, so in \\= the second backslash is not
        // taken as a new escape and the = stays unescaped.
        ++i;
    }
    return chars;
}

// True when an unescaped c stands at i. An index past the end gives false, which lets callers look
// one character ahead without a check of their own.
bool bare(const QList<Char>& chars, qsizetype i, char c)
{
    return i < chars.size() && !chars.at(i).escaped && chars.at(i).c == QLatin1Char(c);
}

// Joins the characters of the half-open range from..to. The upper bound must not exceed the size;
// a range whose start lies beyond its end gives an empty string.
QString textOf(const QList<Char>& chars, qsizetype from, qsizetype to)
{
    QString text;
    for (qsizetype i = from; i < to; ++i)
        text += chars.at(i).c;
    return text;
}

// Every special character between from and to must have been escaped.
void expectEscaped(const QList<Char>& chars, qsizetype from, qsizetype to, const QString& where, QStringList& faults)
{
    for (qsizetype i = from; i < to; ++i) {
        if (!chars.at(i).escaped && chars.at(i).c != QLatin1Char('\\') && GiftSpecials.contains(chars.at(i).c))
            faults.append(QStringLiteral("an unescaped \"%1\" in the %2: %3").arg(QString(chars.at(i).c), where,
                                                                                  textOf(chars, from, to)));
    }
}

ReadQuestion giftQuestion(const QString& block, QStringList& faults)
{
    ReadQuestion question;
    const QList<Char> chars = unescape(block, faults);
    if (!bare(chars, 0, ':') || !bare(chars, 1, ':')) {
        faults.append(QStringLiteral("a question without a name: ") + block);
        return question;
    }
    // Starts after the opening pair of colons. Without a closing pair, nameEnd stops at the size
    // and i passes it, so the ranges below come out empty and the block is reported both for its
    // format and for its braces.
    qsizetype nameEnd = 2;
    while (nameEnd < chars.size() && !(bare(chars, nameEnd, ':') && bare(chars, nameEnd + 1, ':')))
        ++nameEnd;
    expectEscaped(chars, 2, nameEnd, QStringLiteral("name"), faults);
    question.name = textOf(chars, 2, nameEnd);
    qsizetype i = nameEnd + 2;
    const QString plainFormat = QStringLiteral("[plain]");
    if (textOf(chars, i, qMin(chars.size(), i + plainFormat.size())) != plainFormat)
        faults.append(QStringLiteral("a question not in plain-text format: ") + block);
    else
        i += plainFormat.size();
    qsizetype open = i;
    while (open < chars.size() && !bare(chars, open, '{'))
        ++open;
    qsizetype close = open;
    while (close < chars.size() && !bare(chars, close, '}'))
        ++close;
    if (close >= chars.size()) {
        faults.append(QStringLiteral("a question without answers in braces: ") + block);
        return question;
    }
    // The text ends at the first unescaped {, so an unescaped ~, =, #, : or } is what can be
    // reported here.
    expectEscaped(chars, i, open, QStringLiteral("question text"), faults);
    if (!textOf(chars, close + 1, chars.size()).trimmed().isEmpty())
        faults.append(QStringLiteral("text after the answers: ") + block);
    // The newlines here come from \n escapes, since the caller joins the lines of a block with
    // spaces. Empty lines are kept, unlike in plainLines.
    for (const QString& line : textOf(chars, i, open).split(QLatin1Char('\n')))
        question.lines.append(line.trimmed());

    // Matches a leading weight: in %-33.3%Rome it captures -33.3, and cutting off the whole match
    // leaves Rome.
    static const QRegularExpression weightPattern(QStringLiteral("^%(-?[0-9]+(?:\\.[0-9]+)?)%"));
    bool allWeighted = true;
    qsizetype a = open + 1;
    while (a < close && chars.at(a).c.isSpace())
        ++a;
    // Each round ends on the next unescaped = or ~ or on the closing brace, so only text before
    // the first marker can trigger the fault below.
    while (a < close) {
        const bool right = bare(chars, a, '=');
        if (!right && !bare(chars, a, '~')) {
            faults.append(QStringLiteral("an answer that begins with neither = nor ~: ") + block);
            break;
        }
        qsizetype end = a + 1;
        while (end < close && !bare(chars, end, '=') && !bare(chars, end, '~'))
            ++end;
        expectEscaped(chars, a + 1, end, QStringLiteral("answer"), faults);
        QString text = textOf(chars, a + 1, end).trimmed();
        ReadAnswer answer;
        const QRegularExpressionMatch weight = weightPattern.match(text);
        // A weight counts only after ~. An answer marked with = gets 100, and any percent prefix
        // stays in its text.
        if (weight.hasMatch() && !right) {
            answer.weight = weight.captured(1).toDouble();
            text = text.mid(weight.capturedLength());
        } else {
            allWeighted = false;
            answer.weight = right ? 100 : 0;
        }
        answer.text = text;
        question.answers.append(answer);
        a = end;
    }
    // GIFT has no flag for several right answers here, so it is inferred: every answer must be a ~
    // with a weight. A single = or unweighted ~ makes it a single-choice question.
    question.multipleAnswers = allWeighted && !question.answers.isEmpty();
    return question;
}

// Lets Qt's HTML parser drop the tags and turn paragraphs and line breaks into newlines, then
// trims each line and removes the blank ones.
QStringList plainLines(const QString& html)
{
    QStringList lines = QTextDocumentFragment::fromHtml(html).toPlainText().split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines;
}

// The text of the <text> child of the current element, which the reader then leaves.
QString childText(QXmlStreamReader& xml)
{
    QString text;
    // The loop ends at the end tag of the current element. Other children are skipped whole, so a
    // nested <text> is not picked up; with several direct ones the last wins, and with none the
    // result is empty.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("text"))
            text = xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    return text;
}

// Expects the reader on the <question> start tag and leaves it on the matching end tag. Children
// may come in any order, and unknown ones are skipped.
ReadQuestion xmlQuestion(QXmlStreamReader& xml, QStringList& faults)
{
    ReadQuestion question;
    bool named = false;
    // Without a <single> element the question counts as single-choice.
    bool single = true;
    bool texted = false;
    while (xml.readNextStartElement()) {
        const QStringView element = xml.name();
        if (element == QLatin1String("name")) {
            question.name = childText(xml);
            named = true;
        } else if (element == QLatin1String("questiontext")) {
            // The attributes belong to the element the reader stands on, so they are read before
            // childText moves it on.
            if (xml.attributes().value(QLatin1String("format")) != QLatin1String("html"))
                faults.append(QStringLiteral("a question text not in HTML format"));
            question.html = childText(xml);
            question.lines = plainLines(question.html);
            texted = true;
        } else if (element == QLatin1String("single")) {
            const QString value = xml.readElementText();
            if (value != QLatin1String("true") && value != QLatin1String("false"))
                faults.append(QStringLiteral("<single> is neither true nor false: ") + value);
            single = value == QLatin1String("true");
        } else if (element == QLatin1String("answer")) {
            ReadAnswer answer;
            bool ok = false;
            // A missing or non-numeric fraction gives weight 0 and a fault, but the answer is
            // still added.
            answer.weight = xml.attributes().value(QLatin1String("fraction")).toDouble(&ok);
            if (!ok)
                faults.append(QStringLiteral("an answer without a fraction"));
            // Several lines of an answer are joined by spaces, so its text is always one line.
            answer.text = plainLines(childText(xml)).join(QLatin1Char(' '));
            question.answers.append(answer);
        } else {
            xml.skipCurrentElement();
        }
    }
    if (!named || !texted)
        faults.append(QStringLiteral("a question without a <name> or <questiontext>"));
    question.multipleAnswers = !single;
    return question;
}

}  // namespace

ReadQuiz readGiftForTest(const QByteArray& bytes)
{
    ReadQuiz quiz;
    const QString text = QString::fromUtf8(bytes);
    // Invalid bytes decode to replacement characters, which encode back differently, so the round
    // trip exposes them.
    if (text.toUtf8() != bytes)
        quiz.faults.append(QStringLiteral("the file is not UTF-8"));
    QStringList block;
    // Closes the block gathered so far and does nothing when it is empty, so repeated blank lines
    // are harmless. A block is either a category or a question: $CATEGORY: $course$/Maths sets the
    // category to Maths.
    auto endBlock = [&]() {
        if (block.isEmpty())
            return;
        const QString joined = block.join(QLatin1Char(' '));
        if (joined.startsWith(QLatin1String("$CATEGORY: $course$/")))
            quiz.category = joined.mid(QStringLiteral("$CATEGORY: $course$/").size());
        else
            quiz.questions.append(giftQuestion(joined, quiz.faults));
        block.clear();
    };
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        // Comment lines are dropped before the blank-line test, so one inside a question does not
        // split it.
        if (line.trimmed().startsWith(QLatin1String("//")))
            continue;
        if (line.trimmed().isEmpty())
            endBlock();
        else
            block.append(line.trimmed());
    }
    // The last block may have no blank line after it.
    endBlock();
    return quiz;
}

ReadQuiz readMoodleXmlForTest(const QByteArray& bytes)
{
    ReadQuiz quiz;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("quiz")) {
        quiz.faults.append(QStringLiteral("the root element is not <quiz>"));
        return quiz;
    }
    // Every branch must leave the reader at the end of the current child, or this loop would take
    // nested elements for children of <quiz>.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("question")) {
            quiz.faults.append(QStringLiteral("<%1> in <quiz>").arg(xml.name()));
            xml.skipCurrentElement();
            continue;
        }
        const QString type = xml.attributes().value(QLatin1String("type")).toString();
        if (type == QLatin1String("category")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("category"))
                    quiz.category = childText(xml).mid(QStringLiteral("$course$/").size());
                else
                    xml.skipCurrentElement();
            }
        } else if (type == QLatin1String("multichoice")) {
            quiz.questions.append(xmlQuestion(xml, quiz.faults));
        } else {
            quiz.faults.append(QStringLiteral("a question of type \"%1\"").arg(type));
            xml.skipCurrentElement();
        }
    }
    // readNextStartElement also returns false on malformed XML, so the loops above end quietly and
    // only this check tells a broken file from a finished one.
    if (xml.hasError())
        quiz.faults.append(QStringLiteral("XML error at line %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
    return quiz;
}

// Any positive weight counts as right, in file order: weights 50, 50 and -100 give the first two
// answers.
QStringList rightAnswers(const ReadQuestion& question)
{
    QStringList right;
    for (const ReadAnswer& answer : question.answers) {
        if (answer.weight > 0)
            right.append(answer.text);
    }
    return right;
}
