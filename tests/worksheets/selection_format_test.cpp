/*
 * Checks how a cursor's selection is summed up into one format, and how the font size list is
 * ordered. The cursors work directly on documents, without an editor window.
 */
#include "worksheets/selection_format.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// A report hands over runs without a font of their own: the editor's lists show the box's default.
TEST(DescribeSelectionTest, RunsWithoutTheirOwnFontTakeTheDocumentDefault)
{
    QTextDocument document;
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSize(12);
    document.setDefaultFont(courier);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("plain "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(12);
    bold.setFontFamilies({QStringLiteral("Courier New")});
    cursor.insertText(QStringLiteral("bold"), bold);
    // Covers both runs. Size and family agree only if the unformatted run takes them from the
    // document default; bold does not agree, so allBold is false.
    cursor.select(QTextCursor::Document);

    const SelectionFormat format = DescribeSelection(cursor);
    EXPECT_EQ(format.pointSize, 12);
    EXPECT_EQ(format.fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(format.colour, QColor(Qt::black));
    EXPECT_FALSE(format.allBold);
}

TEST(DescribeSelectionTest, CaretAtAParagraphStartTakesTheCharacterAfterIt)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat big;
    big.setFontPointSize(16);
    big.setFontUnderline(true);
    cursor.insertText(QStringLiteral("Title"), big);
    // There is no character before position 0, so the format has to come from the "T" after it.
    cursor.setPosition(0);
    const SelectionFormat format = DescribeSelection(cursor);
    EXPECT_EQ(format.pointSize, 16);
    EXPECT_TRUE(format.allUnderlined);
}

TEST(FontSizeEntriesTest, SortedAsText)
{
    const QStringList sizes = FontSizeEntries();
    EXPECT_EQ(sizes.mid(0, 3), (QStringList{"10", "12", "14"}));
    // As text "8" follows "72", because the first characters decide.
    EXPECT_EQ(sizes.last(), QStringLiteral("8"));
    EXPECT_TRUE(sizes.contains(QStringLiteral("72")));
    EXPECT_FALSE(sizes.contains(QStringLiteral("9")));
}

}  // namespace
