/*
 * Writes quiz questions as one XML document into a byte array. moodleXmlOfQuestions opens the
 * root, writes the comments and the category entry, and lets writeQuestion add each question. Each
 * helper closes the elements it opens, so the nesting stays balanced whatever the order of calls.
 * Question and answer texts are escaped as HTML first and then go into CDATA, while names go out
 * as plain text that the writer escapes.
 */
#include "lessons/quiz_moodle_xml.h"

#include <QXmlStreamWriter>

namespace {

// XML 1.0 has no place for control characters other than tab and the line ends.
QString xmlSafe(QString text)
{
    // A carriage return goes too, so CR LF leaves a single line feed.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n'); });
    return text;
}

// Expects HTML whose characters are already escaped, since it may hold the <strong> of a
// highlighted word.
QString paragraph(const QString& html)
{
    return QStringLiteral("<p>") + html + QStringLiteral("</p>");
}

// A text element holding HTML: QXmlStreamWriter splits a CDATA section wherever the text holds "]]>".
void writeHtml(QXmlStreamWriter& xml, const QString& element, const QString& html)
{
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeCDATA(xmlSafe(html));
    xml.writeEndElement();
    xml.writeEndElement();
}

// Takes plain text: writeTextElement does the XML escaping, and text escaped beforehand would show
// its "&amp;" to the reader.
void writeNamedText(QXmlStreamWriter& xml, const QString& element, const QString& text)
{
    xml.writeStartElement(element);
    xml.writeTextElement(QStringLiteral("text"), xmlSafe(text));
    xml.writeEndElement();
}

void writeQuestion(QXmlStreamWriter& xml, const QuizQuestion& question)
{
    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("multichoice"));
    writeNamedText(xml, QStringLiteral("name"), question.name);
    writeHtml(xml, QStringLiteral("questiontext"), questionTextHtml(question));
    writeHtml(xml, QStringLiteral("generalfeedback"), QString());
    xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
    xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
    xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("single"),
                         question.multipleAnswers ? QStringLiteral("false") : QStringLiteral("true"));
    xml.writeTextElement(QStringLiteral("shuffleanswers"), QStringLiteral("false"));
    xml.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("abc"));
    for (const QuizAnswer& answer : question.answers) {
        xml.writeStartElement(QStringLiteral("answer"));
        // The weight is already text, such as "33.33333" or "-50", and is written digit for digit
        // with no rounding on the way.
        xml.writeAttribute(QStringLiteral("fraction"), answer.weight);
        xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
        xml.writeStartElement(QStringLiteral("text"));
        // CDATA spares the XML escaping, but the content is still read as HTML, so an answer "<b>"
        // must be stored as "&lt;b&gt;" to show as typed.
        xml.writeCDATA(xmlSafe(answer.text.toHtmlEscaped()));
        xml.writeEndElement();
        writeHtml(xml, QStringLiteral("feedback"), QString());
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

}  // namespace

QString questionTextHtml(const QuizQuestion& question)
{
    QString html;
    for (const QString& line : question.before)
        html += paragraph(line.toHtmlEscaped());
    const QString& sentence = question.sentence;
    const qsizetype at = question.highlightAt;
    const qsizetype length = question.highlighted.size();
    // The position is -1 when nothing is highlighted, and a range that does not fit the sentence
    // is treated alike: the sentence goes out without <strong>.
    if (at >= 0 && at + length <= sentence.size()) {
        html += paragraph(sentence.left(at).toHtmlEscaped() + QStringLiteral("<strong>") +
                          sentence.mid(at, length).toHtmlEscaped() + QStringLiteral("</strong>") +
                          sentence.mid(at + length).toHtmlEscaped());
    } else {
        html += paragraph(sentence.toHtmlEscaped());
    }
    for (const QString& line : question.after)
        html += paragraph(line.toHtmlEscaped());
    return html;
}

QByteArray moodleXmlOfQuestions(const QList<QuizQuestion>& questions, const QString& category,
                                const QStringList& comments)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    // A comment may not hold "--".
    for (const QString& comment : comments)
        xml.writeComment(QLatin1Char(' ') + QString(comment).replace(QStringLiteral("--"), QStringLiteral("- -")) +
                         QLatin1Char(' '));
    // The category entry comes before the questions because it applies to those that follow it.
    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
    writeNamedText(xml, QStringLiteral("category"), QStringLiteral("$course$/") + category);
    xml.writeEndElement();
    for (const QuizQuestion& question : questions)
        writeQuestion(xml, question);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}
