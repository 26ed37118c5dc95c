/*
 * Writes text into a document through a cursor, with character formatting kept in format_ for
 * later text and alignment kept in the current paragraph.
 */
#include "teacher/report_composer.h"

#include <QTextDocument>

namespace {

// Returns the document so that it can be emptied inside the initializer, before the cursor is
// made.
QTextDocument& cleared(QTextDocument& document)
{
    document.clear();
    return document;
}

} // namespace

ReportComposer::ReportComposer(QTextDocument& document) : cursor_(&cleared(document)) {}

void ReportComposer::align(Qt::Alignment alignment)
{
    QTextBlockFormat block = cursor_.blockFormat();
    block.setAlignment(alignment);
    cursor_.setBlockFormat(block);
}

void ReportComposer::font(qreal points)
{
    format_.setFontFamilies(QStringList{ReportFont});
    format_.setFontPointSize(points);
}

// "A\n\nB" gives three paragraphs, the middle one empty; empty text adds nothing.
void ReportComposer::append(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            cursor_.setCharFormat(format_);
            cursor_.insertBlock(cursor_.blockFormat(), format_);
        }
        if (!lines[i].isEmpty())
            cursor_.insertText(lines[i], format_);
    }
}
