/*
 * Writes through one cursor that starts in the emptied document and is moved along by its own
 * insertions, so it stays at the end. The character setters only change the stored format, which
 * counts from the next append; setAlignment changes the current paragraph at once.
 */
#include "worksheets/rich_text_appender.h"

#include <QTextBlock>
#include <QTextDocument>

RichTextAppender::RichTextAppender(QTextDocument& document) : end_(&document)
{
    document.clear();
    setFontName(QStringLiteral("Times New Roman"));
    setSize(12);
    setBold(false);
    setItalic(false);
    setUnderline(false);
    // Gives the still empty first paragraph the starting format; later ones get theirs from
    // insertBlock.
    end_.setBlockCharFormat(format_);
}

void RichTextAppender::setFontName(const QString& name)
{
    format_.setFontFamilies({name});
}

void RichTextAppender::setSize(qreal points)
{
    format_.setFontPointSize(points);
}

void RichTextAppender::setBold(bool on)
{
    format_.setFontWeight(on ? QFont::Bold : QFont::Normal);
}

void RichTextAppender::setItalic(bool on)
{
    format_.setFontItalic(on);
}

void RichTextAppender::setUnderline(bool on)
{
    format_.setFontUnderline(on);
}

void RichTextAppender::setAlignment(Qt::Alignment alignment)
{
    QTextBlockFormat block = end_.blockFormat();
    block.setAlignment(alignment);
    end_.setBlockFormat(block);
}

// "a\n\nb" splits into "a", "" and "b" and gives three paragraphs, the middle one empty. Empty
// text is a single empty part and changes nothing.
void RichTextAppender::append(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            end_.insertBlock(end_.blockFormat(), format_);
        if (!lines.at(i).isEmpty())
            end_.insertText(lines.at(i), format_);
    }
}
