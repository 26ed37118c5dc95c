/*
 * Turns a document's blocks into strings that tests can compare, one per paragraph, either with
 * alignment and run formats spelled out or as bare text. Both walks go from the first block until
 * an invalid one.
 */
#include "worksheets/document_description.h"

#include <QTextBlock>
#include <QTextDocument>

namespace worksheettest {

namespace {

QString alignmentName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    // Left also stands for justified text and for a paragraph with no alignment set.
    return QStringLiteral("left");
}

QString runFormat(const QTextCharFormat& format)
{
    QString flags;
    if (format.fontWeight() >= QFont::Bold)
        flags += QStringLiteral("B ");
    if (format.fontItalic())
        flags += QStringLiteral("I ");
    if (format.fontUnderline())
        flags += QStringLiteral("U ");
    // A run without a size or family of its own gives "[0 ]": document defaults are not looked up,
    // and just the first family is named.
    return QLatin1Char('[') + flags + QString::number(format.fontPointSize()) + QLatin1Char(' ') +
           format.fontFamilies().toStringList().value(0) + QLatin1Char(']');
}

}  // namespace

QStringList describeParagraphs(const QTextDocument& document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line = alignmentName(block.blockFormat().alignment()) + QLatin1Char('|');
        // An empty paragraph has no fragments, so it yields its alignment and the bar alone, such
        // as "left|".
        for (auto it = block.begin(); !it.atEnd(); ++it)
            line += runFormat(it.fragment().charFormat()) + it.fragment().text();
        paragraphs.append(line);
    }
    return paragraphs;
}

QStringList paragraphTexts(const QTextDocument& document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts.append(block.text());
    return texts;
}

}  // namespace worksheettest
