/*
 * Feeds short RTF texts and one picture fixture to the reader and checks the QTextDocument that
 * results, from plain characters through formats, links, tables and pictures to insertion at a
 * cursor. Many of the texts are put together from a shared Header, which opens the document and
 * defines fonts and colours, a body, and a closing brace added by the test. Expected sizes rest on
 * two conversions: font sizes are half-points, and 15 twips make one pixel (1440 twips to the
 * inch, 96 pixels to the inch).
 */
#include "platform/rtf_reader.h"

#include "platform/rtf_test_support.h"
#include "support/param_name.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

using rtftest::blockFormatOf;
using rtftest::familyOf;
using rtftest::formatOf;
using rtftest::read;

// Leaves the document group open, so whatever is appended must end with the closing brace. The
// colour table starts with an empty entry, the automatic colour, which makes \cf1 red and \cf2
// blue. \deff0 makes Times New Roman the font that applies until another is chosen.
const QByteArray Header = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
                          "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fnil\\fcharset2 Symbol;}}"
                          "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";

// The body stands between Header and the closing brace. In the expected text \n stands for a
// paragraph end as well as for a line break.
struct TextCase {
    const char* name;
    QByteArray body;
    QString text;
};
void PrintTo(const TextCase& row, std::ostream* os) { *os << row.name; }

class ReaderTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReaderTextTest, GivesTheVisibleText)
{
    // A \par at the very end closes the last paragraph and does not open another: "a\par b\par"
    // gives "a\nb". Two of them keep the empty paragraph between, so "a\par\par" gives "a\n".
    const auto document = read(Header + GetParam().body + "}");
    // The raw text keeps non-breaking spaces, which toPlainText() turns into plain ones.
    QString text = document->toRawText();
    // Raw text has U+2029 between paragraphs and U+2028 for line breaks; both become \n to match
    // the expected texts.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    EXPECT_EQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, ReaderTextTest,
    ::testing::Values(
        TextCase{"PlainText", "Hello world", QStringLiteral("Hello world")},
        TextCase{"ControlWordEatsOneSpace", "\\b  bold\\b0 x", QStringLiteral(" boldx")},
        TextCase{"LineEndsInTheFileAreNotText", "one\r\ntwo\nthree", QStringLiteral("onetwothree")},
        TextCase{"ParagraphsAndLines", "a\\par b\\line c\\par\r\nd", QStringLiteral("a\nb\nc\nd")},
        TextCase{"EscapedLineEndIsAParagraph", "a\\\nb", QStringLiteral("a\nb")},
        TextCase{"FinalParagraphMarkEndsTheLastParagraph", "a\\par b\\par", QStringLiteral("a\nb")},
        TextCase{"EmptyParagraphBeforeTheEndKept", "a\\par\\par", QStringLiteral("a\n")},
        TextCase{"Tabs", "a\\tab b", QStringLiteral("a\tb")},
        TextCase{"EscapedSyntax", "\\{x\\}\\\\", QStringLiteral("{x}\\")},
        TextCase{"Windows1252Bytes", "caf\\'e9 \\'93q\\'94 \\'80", QStringLiteral(u"caf\u00e9 \u201cq\u201d \u20ac")},
        TextCase{"RawHighBytes", "na\xefve", QStringLiteral(u"na\u00efve")},
        TextCase{"NamedSpecials", "\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~\\_",
                 QStringLiteral(u"\u2014\u2013\u2022\u2018\u2019\u201c\u201d\u00a0\u2011")},
        TextCase{"UnicodeSkipsOneFallback", "\\u1046?\\u955\\'3fx", QStringLiteral(u"\u0416\u03bbx")},
        TextCase{"UnicodeSkipCountFromUc", "{\\uc2\\u8364\\'80\\'80}y", QStringLiteral(u"\u20acy")},
        TextCase{"UcZeroHasNoFallback", "{\\uc0\\u20320\\u22909}", QStringLiteral(u"\u4f60\u597d")},
        TextCase{"NegativeUnicodeAndSurrogates", "\\u-3913?\\u-10179?\\u-8704?",
                 QStringLiteral(u"\uf0b7\U0001f600")},
        TextCase{"FallbackSkipStopsAtGroupEnd", "{\\uc3\\u65 b}c", QStringLiteral("Ac")},
        TextCase{"LoneSurrogateReplaced", "\\u-10179?x", QStringLiteral(u"\ufffdx")},
        TextCase{"StructureCharactersDropped", "a\\u-560?\\u-559?\\u65532?\\u1?b", QStringLiteral("ab")},
        TextCase{"SymbolFontBullet", "{\\f2\\'b7}\\tab item", QStringLiteral(u"\u2022\titem")},
        TextCase{"ListTextKept", "{\\listtext\\pard\\plain 1.\\tab}First", QStringLiteral("1.\tFirst")},
        TextCase{"OldListNumberDefinitionSkipped", "{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}Second",
                 QStringLiteral("2.\tSecond")},
        TextCase{"IgnorableDestinationsSkipped", "{\\*\\generator Riched20;}{\\*\\unknownthing {x}y}z",
                 QStringLiteral("z")},
        TextCase{"InfoStylesheetHeaderFooterFootnoteSkipped",
                 "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}{\\header H}{\\footer F}"
                 "text{\\footnote note}",
                 QStringLiteral("text")},
        TextCase{"UnknownWordsIgnored", "\\madeupword12 a\\another-5 b", QStringLiteral("ab")},
        TextCase{"HyperlinkShowsItsResult",
                 "{\\field{\\*\\fldinst {HYPERLINK \"https://example.org\"}}{\\fldrslt {\\ul link}}}",
                 QStringLiteral("link")},
        TextCase{"PageFieldShowsItsResult", "Page {\\field{\\fldinst PAGE}{\\fldrslt 3}}", QStringLiteral("Page 3")},
        TextCase{"HiddenTextSkipped", "a{\\v hidden}b", QStringLiteral("ab")},
        TextCase{"BinaryOutsidePictureSkipped", "a\\bin3 {}\\b", QStringLiteral("ab")},
        TextCase{"ShapePictureKeptMetafileCopySkipped",
                 "{\\*\\shppict{\\pict\\pngblip\\picwgoal300\\pichgoal300 00}}{\\nonshppict{\\pict\\wmetafile8 00}}",
                 QString(QChar::ObjectReplacementCharacter)}),
    ParamName());

TEST(ReaderCodePageTest, DecodesBytesInTheDocumentsAndTheFontsCodePage)
{
    // The font names no character set, so the code page of the document, 1251, decodes the bytes:
    // cf, f0 and e8 are П, р and и.
    const auto cyrillic = read("{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\'cf\\'f0\\'e8}");
    EXPECT_EQ(cyrillic->toPlainText(), QStringLiteral(u"\u041f\u0440\u0438"));

    // A Japanese font: its two-byte characters span two \'hh escapes.
    const auto japanese =
        read("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset128 MS Mincho;}}"
             "caf\\'e9 {\\f1 \\'93\\'fa\\'96\\'7b}}");
    // 93 fa is 日 and 96 7b is 本, so the bytes must be gathered before they are decoded. Taken
    // alone in code page 1252, 93 would be an opening quotation mark. é comes from the other font,
    // which shows that the code page changes with the font inside one document.
    EXPECT_EQ(japanese->toPlainText(), QStringLiteral(u"caf\u00e9 \u65e5\u672c"));
}

TEST(ReaderFormatTest, CharacterPropertiesFollowTheGroupsAndTheirResets)
{
    // Formats set inside braces end with their group. \b, \i and \fs40 before "big" stand outside
    // the inner groups, so they last until \plain.
    const auto document = read(Header + "\\f1\\fs20 {\\b bold {\\i both}} {\\ul under\\ulnone plain} "
                                        "{\\strike gone} {\\cf1 red} {\\highlight2 marked} "
                                        "\\b\\i\\fs40 big\\plain reset {\\super up} {\\uldash dash} \\b0 x}");
    EXPECT_EQ(familyOf(formatOf(*document, QStringLiteral("bold"))), QStringLiteral("Arial"));
    // \fs20 is in half-points, so 10 pt.
    EXPECT_EQ(formatOf(*document, QStringLiteral("bold")).fontPointSize(), 10);
    EXPECT_EQ(formatOf(*document, QStringLiteral("bold")).fontWeight(), QFont::Bold);
    // \i opens in the inner group, after "bold", and must not reach back to it; "both" inherits
    // the bold and adds italics.
    EXPECT_FALSE(formatOf(*document, QStringLiteral("bold")).fontItalic());
    EXPECT_TRUE(formatOf(*document, QStringLiteral("both")).fontItalic());
    EXPECT_EQ(formatOf(*document, QStringLiteral("both")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(*document, QStringLiteral("under")).underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(formatOf(*document, QStringLiteral("plain")).underlineStyle(), QTextCharFormat::NoUnderline);
    EXPECT_TRUE(formatOf(*document, QStringLiteral("gone")).fontStrikeOut());
    EXPECT_EQ(formatOf(*document, QStringLiteral("red")).foreground().color(), QColor(255, 0, 0));
    // \highlight2 picks the second defined colour, blue, from the same table as \cf.
    EXPECT_EQ(formatOf(*document, QStringLiteral("marked")).background().color(), QColor(0, 0, 255));
    EXPECT_EQ(formatOf(*document, QStringLiteral("big")).fontPointSize(), 20);
    EXPECT_EQ(formatOf(*document, QStringLiteral("big")).fontWeight(), QFont::Bold);
    const QTextCharFormat reset = formatOf(*document, QStringLiteral("reset"));
    // \plain goes back to the \deff0 font and to RTF's default size of 24 half-points, 12 pt, not
    // to the \f1\fs20 set at the start of the body.
    EXPECT_EQ(familyOf(reset), QStringLiteral("Times New Roman"));
    EXPECT_EQ(reset.fontPointSize(), 12);
    EXPECT_NE(reset.fontWeight(), QFont::Bold);
    EXPECT_FALSE(reset.fontItalic());
    EXPECT_EQ(formatOf(*document, QStringLiteral("up")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatOf(*document, QStringLiteral("dash")).underlineStyle(), QTextCharFormat::DashUnderline);
    EXPECT_EQ(formatOf(*document, QStringLiteral("red")).fontPointSize(), 10);  // the group kept \fs20
}

TEST(ReaderFormatTest, ParagraphPropertiesApplyToTheParagraphTheyEnd)
{
    // The format in force at \par counts, so \sl-300 after the word "exact" still shapes that
    // paragraph. Each \pard clears what the paragraph before it had set.
    const auto document = read(Header + "\\qc centred\\par\\pard\\qr\\li720\\ri360\\fi-360\\sb120\\sa240 right\\par"
                                        "\\pard\\qj\\sl360\\slmult1\\tx1440 justified\\par\\pard exact\\sl-300\\slmult0"
                                        "\\par\\pard plain}");
    EXPECT_EQ(blockFormatOf(*document, QStringLiteral("centred")).alignment(), Qt::AlignHCenter);
    const QTextBlockFormat right = blockFormatOf(*document, QStringLiteral("right"));
    EXPECT_EQ(right.alignment(), Qt::AlignRight);
    // In twips divided by 15: \li720 is 48, \ri360 is 24, \fi-360 is -24, \sb120 is 8 and \sa240
    // is 16.
    EXPECT_EQ(right.leftMargin(), 48);
    EXPECT_EQ(right.rightMargin(), 24);
    EXPECT_EQ(right.textIndent(), -24);
    EXPECT_EQ(right.topMargin(), 8);
    EXPECT_EQ(right.bottomMargin(), 16);
    const QTextBlockFormat justified = blockFormatOf(*document, QStringLiteral("justified"));
    EXPECT_EQ(justified.alignment(), Qt::AlignJustify);
    EXPECT_EQ(justified.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    // With \slmult1 the value counts in 240ths of a line, so 360 / 240 is 1.5 lines, or 150
    // percent.
    EXPECT_EQ(justified.lineHeight(), 150);
    ASSERT_EQ(justified.tabPositions().size(), 1);
    // \tx1440 is one inch, 96 pixels.
    EXPECT_EQ(justified.tabPositions().first().position, 96);
    EXPECT_EQ(blockFormatOf(*document, QStringLiteral("exact")).lineHeightType(), QTextBlockFormat::FixedHeight);
    // A negative \sl is an exact height: 300 / 15 is 20 pixels, and the sign does not reach the
    // document.
    EXPECT_EQ(blockFormatOf(*document, QStringLiteral("exact")).lineHeight(), 20);
    EXPECT_EQ(blockFormatOf(*document, QStringLiteral("plain")).alignment(), Qt::AlignLeft);
}

TEST(ReaderFormatTest, HyperlinkResultCarriesItsTarget)
{
    const auto document =
        read(Header + "{\\field{\\*\\fldinst {HYPERLINK \"https://example.org/a\"}}{\\fldrslt {\\ul link}}} after}");
    EXPECT_TRUE(formatOf(*document, QStringLiteral("link")).isAnchor());
    // The target comes out of the field instruction without its quotation marks, and the shown
    // text is joined to it although it sits one group deeper in \fldrslt.
    EXPECT_EQ(formatOf(*document, QStringLiteral("link")).anchorHref(), QStringLiteral("https://example.org/a"));
    // The link must end with its field, or all later text would become part of it.
    EXPECT_FALSE(formatOf(*document, QStringLiteral("after")).isAnchor());
}

TEST(ReaderTableTest, RowsBecomeATableWithTheirCellsAndWidths)
{
    const auto document = read(Header + "before\\par"
                                        "\\trowd\\cellx1500\\cellx4500 \\pard\\intbl a\\cell \\pard\\intbl\\qc b\\par b2\\cell\\row"
                                        "\\trowd\\cellx1500\\cellx4500 \\pard\\intbl c\\cell d\\cell\\row"
                                        "\\pard after}");
    // "before" holds no letter a, so the first match lies in the first cell.
    QTextCursor cursor = document->find(QStringLiteral("a"));
    QTextTable* table = cursor.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    const auto cellText = [table](int r, int c) {
        QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
        cell.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cell.selectedText();
    };
    EXPECT_EQ(cellText(0, 0), QStringLiteral("a"));
    // \par inside a cell starts a second paragraph in the same cell, which selectedText() shows as
    // U+2029; \cell is what ends the cell.
    EXPECT_EQ(cellText(0, 1), QStringLiteral(u"b\u2029b2"));
    EXPECT_EQ(cellText(1, 0), QStringLiteral("c"));
    EXPECT_EQ(cellText(1, 1), QStringLiteral("d"));
    // No \pard stands between b and b2, so the centring carries on within the cell.
    EXPECT_EQ(blockFormatOf(*document, QStringLiteral("b2")).alignment(), Qt::AlignHCenter);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // \cellx gives the right edge of a cell, not its width: 1500 / 15 is 100, and (4500 - 1500) /
    // 15 is 200.
    EXPECT_EQ(widths[0].rawValue(), 100);
    EXPECT_EQ(widths[1].rawValue(), 200);
    EXPECT_EQ(document->find(QStringLiteral("before")).currentTable(), nullptr);
    EXPECT_EQ(document->find(QStringLiteral("after")).currentTable(), nullptr);
    // Comparing the whole text also shows that no stray empty paragraph appears before or after
    // the table.
    EXPECT_EQ(document->toPlainText(), QStringLiteral("before\na\nb\nb2\nc\nd\nafter"));
}

TEST(ReaderTableTest, RowDefinitionGivenOnlyAtTheEndStillMakesColumns)
{
    // The cells come before any \trowd, so their number and edges are known only at \row; the
    // reader has to keep the cell contents until then.
    const auto document = read(Header + "\\intbl one\\cell two\\cell three\\cell{\\trowd\\cellx1000\\cellx2000\\cellx3000\\row}}");
    QTextTable* table = document->find(QStringLiteral("two")).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 1);
    EXPECT_EQ(table->columns(), 3);
}

TEST(ReaderPictureTest, PngAndJpegKeepTheirDisplaySize)
{
    // Goal sizes are in twips: 1500 / 15 is 100 and 750 / 15 is 50. \picw4 and \pich2 give the
    // pixel size.
    const auto document = read(Header + "a{\\pict\\pngblip\\picw4\\pich2\\picwgoal1500\\pichgoal750 " +
                               rtftest::pngHex(4, 2, Qt::red) + "}b}");
    QTextCursor cursor(document.get());
    // The text is a, picture, b. Position 2 lies just after the picture, and charFormat()
    // describes the character before the cursor.
    cursor.setPosition(2);
    ASSERT_TRUE(cursor.charFormat().isImageFormat());
    const QTextImageFormat format = cursor.charFormat().toImageFormat();
    EXPECT_EQ(format.width(), 100);
    EXPECT_EQ(format.height(), 50);
    const QImage image = document->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
    // The display size of 100 by 50 lives in the format alone; the stored image keeps its 4 by 2
    // pixels.
    EXPECT_EQ(image.size(), QSize(4, 2));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
}

TEST(ReaderPictureTest, BitmapsInsideDibAndMetafileBecomeImagesAndOthersEmptyBoxes)
{
    const auto document = read(rtftest::readFixture(QStringLiteral("pictures.rtf")));
    std::vector<QTextImageFormat> images;
    // Neighbouring characters of one format form a single fragment, so pictures are counted by
    // format. The list is in document order, which the numbered checks below rely on.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                images.push_back(it.fragment().charFormat().toImageFormat());
        }
    }
    ASSERT_EQ(images.size(), 3u);
    const auto imageOf = [&document](const QTextImageFormat& format) {
        return document->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
    };
    // A 2x2 device-independent bitmap, blue at the bottom left (bitmaps are stored bottom-up).
    EXPECT_EQ(imageOf(images[0]).size(), QSize(2, 2));
    // Row 1 is the bottom row of the two. If the rows were not turned over, the blue pixel would
    // be at (0, 0).
    EXPECT_EQ(imageOf(images[0]).pixelColor(0, 1), QColor(0, 0, 255));
    // The same bitmap placed by a Windows metafile.
    EXPECT_EQ(imageOf(images[1]).pixelColor(0, 1), QColor(0, 0, 255));
    EXPECT_EQ(images[1].width(), 40);
    // A metafile that draws lines only: an empty box of its declared size.
    EXPECT_EQ(images[2].width(), 96);
    // Width and height come from the picture's format, so the box keeps its place in the layout
    // although there is nothing to draw in it.
    EXPECT_EQ(images[2].height(), 48);
}

TEST(ReaderInsertTest, InsertsAtTheCursorReplacingTheSelectionAsOneUndoStep)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("Hello cruel world"));
    QTextCursor cursor(&document);
    cursor.setPosition(6);
    // Positions 6 to 11 cover "cruel" without the spaces around it, so both spaces must still be
    // there after the insertion.
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    ASSERT_TRUE(rtf::insertAtCursor("{\\rtf1\\ansi {\\b kind}}", cursor));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Hello kind world"));
    EXPECT_EQ(formatOf(document, QStringLiteral("kind")).fontWeight(), QFont::Bold);
    // The cursor ends after the inserted text, 6 + 4 = 10, so the next insertion continues from
    // there.
    EXPECT_EQ(cursor.position(), 10);

    ASSERT_TRUE(rtf::insertAtCursor("{\\rtf1\\ansi one\\par two\\par}", cursor));
    // Unlike in a whole document, a final \par counts here: it splits the paragraph, and " world"
    // moves to a line of its own.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Hello kindone\ntwo\n world"));

    // One undo takes back the second insertion with both its paragraph breaks and leaves the first
    // one in place.
    document.undo();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Hello kind world"));
}

TEST(ReaderInsertTest, DataThatIsNotRtfChangesNothing)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("keep"));
    // Data without the RTF opening must be refused before the document is cleared, since the old
    // text is expected to be there afterwards.
    EXPECT_FALSE(rtf::readDocument("<html>no</html>", document));
    QTextCursor cursor(&document);
    EXPECT_FALSE(rtf::insertAtCursor("plain", cursor));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("keep"));
}

}  // namespace
