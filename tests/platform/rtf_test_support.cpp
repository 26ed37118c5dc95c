/*
 * Turns RTF bytes into a QTextDocument and reduces a document to plain text, so that a test can
 * compare two documents as strings. The description is built from the outside in: describe walks
 * the paragraphs, describeBlock writes the paragraph values and then its runs, and describeRun
 * writes the formatting of one run. The look-up helpers record a test failure when the text or
 * fixture is missing and still return a default value, so the calling test goes on.
 */
#include "platform/rtf_test_support.h"

#include "platform/rtf_reader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

namespace rtftest {

std::unique_ptr<QTextDocument> read(const QByteArray& rtf)
{
    auto document = std::make_unique<QTextDocument>();
    // EXPECT is needed here because the ASSERT macros only work in functions that return void;
    // after a failure the caller still gets a document to examine.
    EXPECT_TRUE(rtf::readDocument(rtf, *document)) << "not read as RTF";
    return document;
}

QTextCharFormat formatOf(const QTextDocument& document, const QString& text)
{
    QTextCursor found = document.find(text);
    if (found.isNull()) {
        ADD_FAILURE() << "text not found: " << text.toStdString();
        return {};
    }
    // charFormat reports the character before the cursor. For a match that starts at 5 the cursor
    // goes to 6 and reads character 5, the first one of the match.
    found.setPosition(found.selectionStart() + 1);
    return found.charFormat();
}

QTextBlockFormat blockFormatOf(const QTextDocument& document, const QString& text)
{
    const QTextCursor found = document.find(text);
    if (found.isNull()) {
        ADD_FAILURE() << "text not found: " << text.toStdString();
        return {};
    }
    return found.blockFormat();
}

// A format without a family gives an empty string, because value(0) tolerates an empty list.
QString familyOf(const QTextCharFormat& format) { return format.fontFamilies().toStringList().value(0); }

namespace {

QString describeRun(const QTextCharFormat& f)
{
    QStringList parts;
    parts << familyOf(f) << QString::number(f.fontPointSize());
    // Every weight from DemiBold up is written as "b", so DemiBold and Bold compare as equal.
    if (f.fontWeight() >= QFont::DemiBold)
        parts << QStringLiteral("b");
    if (f.fontItalic())
        parts << QStringLiteral("i");
    if (f.underlineStyle() != QTextCharFormat::NoUnderline)
        parts << QStringLiteral("u%1").arg(int(f.underlineStyle()));
    if (f.fontStrikeOut())
        parts << QStringLiteral("s");
    if (f.verticalAlignment() != QTextCharFormat::AlignNormal)
        parts << QStringLiteral("v%1").arg(int(f.verticalAlignment()));
    // An unset colour has no brush and is left out, while an explicit black is written as
    // fg#000000; the two therefore compare as different.
    if (f.foreground().style() != Qt::NoBrush)
        parts << QStringLiteral("fg") + f.foreground().color().name();
    if (f.background().style() != Qt::NoBrush)
        parts << QStringLiteral("bg") + f.background().color().name();
    if (f.isAnchor())
        parts << QStringLiteral("link=") + f.anchorHref();
    if (f.isImageFormat()) {
        // The picture's name is left out, so the same picture stored under two names still
        // matches.
        const QTextImageFormat image = f.toImageFormat();
        parts << QStringLiteral("img%1x%2").arg(image.width()).arg(image.height());
    }
    return parts.join(QLatin1Char(' '));
}

QString describeBlock(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    QString line;
    if (QTextTable* table = QTextCursor(block).currentTable()) {
        const QTextTableCell cell = table->cellAt(block.position());
        line += QStringLiteral("[cell %1,%2 of %3x%4] ")
                    .arg(cell.row())
                    .arg(cell.column())
                    .arg(table->rows())
                    .arg(table->columns());
    }
    line += QStringLiteral("align=%1").arg(int(f.alignment() & Qt::AlignHorizontal_Mask));
    // Zero lengths are left out, so an unset margin and one set to 0 give the same line.
    const auto length = [&line](const char* name, double value) {
        if (value != 0)
            line += QLatin1Char(' ') + QLatin1String(name) + QLatin1Char('=') + QString::number(value);
    };
    length("left", f.leftMargin());
    length("right", f.rightMargin());
    length("first", f.textIndent());
    length("before", f.topMargin());
    length("after", f.bottomMargin());
    if (f.lineHeightType() != QTextBlockFormat::SingleHeight)
        line += QStringLiteral(" line=%1/%2").arg(f.lineHeight()).arg(f.lineHeightType());
    // Only fragments are listed, so an empty paragraph shows its paragraph values and no font.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        QString text = it.fragment().text();
        // A soft line break would otherwise sit unseen inside the quoted text.
        text.replace(QChar::LineSeparator, QStringLiteral("<br>"));
        line += QStringLiteral(" \"") + text + QStringLiteral("\"{") + describeRun(it.fragment().charFormat()) +
                QLatin1Char('}');
    }
    return line;
}

}  // namespace

QString describe(const QTextDocument& document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines << describeBlock(block);
    return lines.join(QLatin1Char('\n'));
}

QByteArray pngBytes(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    // The buffer writes into png without owning it, so png is declared first and outlives it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray pngHex(int width, int height, QColor color) { return pngBytes(width, height, color).toHex(); }

QByteArray readFixture(const QString& name)
{
    // The macro has to be a string literal, as it is joined with "/rtf/" at compile time.
    QFile file(QStringLiteral(SYNTAVO_FIXTURES "/rtf/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name.toStdString();
        return {};
    }
    return file.readAll();
}

}  // namespace rtftest
