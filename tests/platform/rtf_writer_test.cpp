/*
 * Checks the RTF writer mostly by reading its output back and comparing the result with the source
 * document. richDocument builds one document with many kinds of formatting, which serves both the
 * whole-document round trip and the tests of copied selections. A table of small texts pins the
 * exact escapes in the written bytes, since a round trip alone would also pass if writer and
 * reader shared the same mistake.
 */
#include "platform/rtf_writer.h"

#include "platform/rtf_reader.h"
#include "platform/rtf_test_support.h"
#include "support/param_name.h"

#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

using rtftest::describe;

// Sets the family and size only; everything else stays unset, so a caller adds just the properties
// its run is about.
QTextCharFormat run(const QString& family, double points)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    return format;
}

// A document with everything the editor and the generated worksheets and reports produce.
std::unique_ptr<QTextDocument> richDocument()
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // A new document already holds one empty paragraph. Formatting that one, rather than inserting
    // a block, keeps an empty line from appearing ahead of the title.
    cursor.setBlockFormat(centred);
    QTextCharFormat title = run(QStringLiteral("Times New Roman"), 16);
    title.setFontWeight(QFont::Bold);
    title.setFontUnderline(true);
    cursor.insertText(QStringLiteral("NOUNS"), title);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setLeftMargin(48);
    right.setTopMargin(8);
    right.setBottomMargin(4);
    // A negative indent makes a hanging paragraph: with the left margin of 48 the first line
    // starts at 24 and the others at 48.
    right.setTextIndent(-24);
    cursor.insertBlock(right, run(QStringLiteral("Arial"), 12));
    QTextCharFormat italic = run(QStringLiteral("Arial"), 12);
    italic.setFontItalic(true);
    // One run mixes a letter inside Windows-1252, letters outside it, Japanese, a character that
    // takes two UTF-16 units, and the three characters that are RTF syntax.
    cursor.insertText(QStringLiteral(u"Caf\u00e9 \u0141\u00f3d\u017a \u65e5\u672c \U0001F600 {x}\\"), italic);
    QTextCharFormat red = run(QStringLiteral("Courier New"), 10);
    red.setForeground(QColor(255, 0, 0));
    red.setBackground(QColor(0, 255, 0));
    red.setFontStrikeOut(true);
    cursor.insertText(QStringLiteral(u"\tred\u2028next line\u00a0\u2014"), red);

    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    justified.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    cursor.insertBlock(justified, run(QStringLiteral("Times New Roman"), 20));  // an empty line of 20 point

    cursor.insertBlock(QTextBlockFormat(), run(QStringLiteral("Times New Roman"), 12));
    cursor.insertText(QStringLiteral("Picture: "), run(QStringLiteral("Times New Roman"), 12));
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    // The name given here must equal the one in the image format below, because the writer can
    // find the pixels only through that name. The picture is 3 by 2 pixels but shown at 60 by 40,
    // so natural and displayed size cannot be mixed up unnoticed.
    document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("clipart.png")), image);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("clipart.png"));
    picture.setWidth(60);
    picture.setHeight(40);
    cursor.insertImage(picture);

    cursor.insertBlock(QTextBlockFormat(), run(QStringLiteral("Times New Roman"), 12));
    QTextTableFormat tableFormat;
    tableFormat.setBorder(1);
    tableFormat.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::FixedLength, 200)});
    QTextTable* table = cursor.insertTable(2, 2, tableFormat);
    const QStringList cells{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    for (int i = 0; i < 4; ++i) {
        // Fills row by row: i = 2 gives row 1, column 0, the cell with "c".
        QTextCursor cell = table->cellAt(i / 2, i % 2).firstCursorPosition();
        QTextCharFormat bold = run(QStringLiteral("Arial"), 11);
        // Only the last cell is bold, so formatting that leaks from one cell to another shows up
        // in the comparison.
        bold.setFontWeight(i == 3 ? QFont::Bold : QFont::Normal);
        cell.insertText(cells[i], bold);
    }
    // The cursor is still at the table after the insertion; moving to the end puts the next text
    // in the paragraph that Qt keeps behind a table.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("after "), run(QStringLiteral("Times New Roman"), 12));
    QTextCharFormat link = run(QStringLiteral("Arial"), 12);
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/a?b=1"));
    link.setFontUnderline(true);
    cursor.insertText(QStringLiteral("a link"), link);
    cursor.insertText(QStringLiteral(" end"), run(QStringLiteral("Times New Roman"), 12));
    return document;
}

TEST(RtfWriterTest, WhatIsReadBackIsTheSameDocument)
{
    const auto original = richDocument();
    const QByteArray rtf = rtf::writeDocument(*original);
    const auto copy = rtftest::read(rtf);
    EXPECT_EQ(describe(*copy), describe(*original)) << rtf.toStdString();

    // The cursor stands behind "Picture: " once the selection is cleared. One step further it is
    // behind the picture, where charFormat returns the picture's format and so the name it has in
    // the copy.
    QTextCursor cursor = copy->find(QStringLiteral("Picture: "));
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::NextCharacter);
    const QImage image =
        copy->resource(QTextDocument::ImageResource, QUrl(cursor.charFormat().toImageFormat().name())).value<QImage>();
    // describe compares only the displayed size, so the pixels are checked here.
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 0, 255));

    // Writing what was read gives the same bytes: nothing drifts over repeated saves.
    EXPECT_EQ(rtf::writeDocument(*copy), rtf);
}

TEST(RtfWriterTest, KeepsTheFontNamesOfTheDocumentNotTheirSubstitutes)
{
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("x"), run(QStringLiteral("Times New Roman"), 12));
    const QByteArray rtf = rtf::writeDocument(document);
    // An entry in the RTF font table ends with a semicolon, so this matches the full family name
    // and not a longer one that starts the same way.
    EXPECT_TRUE(rtf.contains("Times New Roman;")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("Liberation")) << rtf.toStdString();
}

struct EscapeCase {
    const char* name;
    QString text;
    QByteArray rtf;
};
// GoogleTest finds this function through the namespace of its argument and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const EscapeCase& row, std::ostream* os) { *os << row.name; }

class RtfWriterEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// The expected bytes are searched for within the output, as the header and the run's formatting
// surround them. Reading back then shows that the fallback characters are skipped and do not end
// up in the text.
TEST_P(RtfWriterEscapeTest, WritesCharactersForEveryReader)
{
    QTextDocument document;
    QTextCursor(&document).insertText(GetParam().text, run(QStringLiteral("Arial"), 12));
    const QByteArray rtf = rtf::writeDocument(document);
    EXPECT_TRUE(rtf.contains(GetParam().rtf)) << rtf.toStdString();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252")) << rtf.toStdString();
    EXPECT_EQ(rtftest::read(rtf)->toPlainText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, RtfWriterEscapeTest,
    ::testing::Values(EscapeCase{"Syntax", QStringLiteral("a{b}\\c"), "a\\{b\\}\\\\c"},
                      EscapeCase{"Windows1252AsHexBytes", QStringLiteral(u"\u00e9\u20ac\u201c"), "\\'e9\\'80\\'93"},
                      EscapeCase{"AccentedLetterOutside1252FallsBackToItsBase", QStringLiteral(u"\u0141\u0151"),
                                 "\\u321\\'3f\\u337\\'6f"},
                      EscapeCase{"CjkFallsBackToQuestionMark", QStringLiteral(u"\u65e5"), "\\u26085\\'3f"},
                      EscapeCase{"AboveSignedRangeIsNegative", QStringLiteral(u"\uf8ff"), "\\u-1793\\'3f"},
                      EscapeCase{"SurrogatePairAsTwoUnits", QStringLiteral(u"\U0001F600"),
                                 "\\u-10179\\'3f\\u-8704\\'3f"},
                      EscapeCase{"TabsAndSpacesKept", QStringLiteral("a\t b  c"), "a\\tab  b  c"}),
    ParamName());

TEST(RtfWriterTest, SelectionIsWrittenWithoutAMarkAfterItsLastText)
{
    const auto original = richDocument();
    QTextCursor selection = original->find(QStringLiteral("NOUNS"));
    // Starts two characters into the word and takes three, so the selection is "UNS" and its
    // formatting has to come from a run that is only partly selected.
    selection.setPosition(selection.selectionStart() + 2);
    selection.setPosition(selection.position() + 3, QTextCursor::KeepAnchor);
    const QByteArray fragment = rtf::writeSelection(selection);

    QTextDocument target;
    // The text is pasted between the brackets. A paragraph mark at the end of the fragment would
    // push "]" onto a line of its own.
    target.setPlainText(QStringLiteral("[]"));
    QTextCursor cursor(&target);
    cursor.setPosition(1);
    // The checks below look for the pasted text, so the test stops here if nothing was inserted.
    ASSERT_TRUE(rtf::insertAtCursor(fragment, cursor));
    EXPECT_EQ(target.toPlainText(), QStringLiteral("[UNS]"));
    EXPECT_EQ(rtftest::formatOf(target, QStringLiteral("UNS")).fontWeight(), QFont::Bold);
    EXPECT_EQ(rtftest::familyOf(rtftest::formatOf(target, QStringLiteral("UNS"))), QStringLiteral("Times New Roman"));

    // Across paragraphs, with the picture: the picture travels with the copy.
    QTextCursor across = original->find(QStringLiteral("Picture: "));
    // The match keeps its anchor at the start, so extending to the end of the block adds the
    // picture, which counts as the single character U+FFFC.
    across.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    const auto pasted = rtftest::read(rtf::writeSelection(across));
    EXPECT_EQ(pasted->toPlainText(), QStringLiteral(u"Picture: \ufffc"));
    QTextCursor image(pasted.get());
    // "Picture: " fills positions 0 to 8 and the picture is at 9, so position 10 is just behind
    // it.
    image.setPosition(10);
    EXPECT_FALSE(pasted->resource(QTextDocument::ImageResource, QUrl(image.charFormat().toImageFormat().name()))
                     .value<QImage>()
                     .isNull());
}

}  // namespace
