/*
 * Turns the reader's events into edits through one cursor. Content, paragraph marks and cell ends
 * first go through place(), which opens a table, adds the row or column that is due, or leaves the
 * table. endCell() and endRow() leave flags for the next place(), so nothing is added after the
 * last cell or row until more content follows. A paragraph gets its format when its mark arrives,
 * before the next block is opened. finish() must come last, as it settles the paragraph still
 * open.
 */
#include "platform/rtf_document_builder.h"

#include "platform/twips.h"

#include <QCryptographicHash>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace rtf {
namespace {

// Very wide rows come from damaged files; the table stays a sensible size.
constexpr int MaxColumns = 64;

}  // namespace

// The cursor is held by reference: it must outlive the builder, and the caller's own cursor moves
// as content goes in.
DocumentBuilder::DocumentBuilder(QTextCursor& cursor, bool wholeDocument)
    : cursor_(cursor), wholeDocument_(wholeDocument)
{
}

void DocumentBuilder::insertText(const QString& text, const QTextCharFormat& format, bool inTable)
{
    place(inTable);
    cursor_.insertText(text, format);
    paragraphMarkLast_ = false;
}

void DocumentBuilder::insertImage(const QImage& image, QSizeF displaySize, bool inTable)
{
    place(inTable);
    // Equal pictures share one resource; the name is unique in the document whatever else it holds.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
        QCryptographicHash::Sha1);
    // The pixel bytes do not tell all pictures apart: at four bytes a pixel, 2x8 and 4x4 images of
    // one colour both hash the same 64 bytes, so the size is part of the name.
    const QString name = QStringLiteral("rtf-picture:") + QString::fromLatin1(digest.toHex()) + QLatin1Char('-') +
                         QString::number(image.width()) + QLatin1Char('x') + QString::number(image.height());
    cursor_.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(displaySize.width());
    format.setHeight(displaySize.height());
    cursor_.insertImage(format);
    paragraphMarkLast_ = false;
}

void DocumentBuilder::endParagraph(QTextBlockFormat format, const QTextCharFormat& markFormat, bool inTable)
{
    place(inTable);
    // The format belongs to the paragraph ending here, so it is set before insertBlock(); the new
    // block starts with a copy, which its own mark replaces later.
    applyBlockFormat(std::move(format), markFormat);
    cursor_.insertBlock();
    paragraphMarkLast_ = true;
}

void DocumentBuilder::endPage(const QTextBlockFormat& format, const QTextCharFormat& markFormat, bool inTable)
{
    endParagraph(format, markFormat, inTable);
    // Set after endParagraph(), because applyBlockFormat() uses up the flag and would put the
    // break before the paragraph that is ending.
    pageBreakNext_ = true;
}

void DocumentBuilder::endCell(const QTextBlockFormat& format, const QTextCharFormat& markFormat)
{
    place(true);
    applyBlockFormat(format, markFormat);
    ++column_;
    cellEnded_ = true;
    paragraphMarkLast_ = false;
}

void DocumentBuilder::endRow()
{
    if (table_ == nullptr)
        return;
    applyColumnWidths();
    rowEnded_ = true;
    paragraphMarkLast_ = false;
}

void DocumentBuilder::setRowDefinition(const std::vector<int>& cellRightEdges) { rowDefinition_ = cellRightEdges; }

void DocumentBuilder::finish(const QTextBlockFormat& format, const QTextCharFormat& markFormat, bool inTable)
{
    if (table_ != nullptr && (rowEnded_ || !inTable))
        leaveTable();
    if (!wholeDocument_)
        return;
    const QTextBlock block = cursor_.block();
    // Length 1 means the block holds only its separator: text, then \par, leaves the text's block
    // and such an empty one.
    if (paragraphMarkLast_ && block.length() == 1 && block.previous().isValid() && table_ == nullptr) {
        // The document's last \par is its final paragraph mark, not the start of an empty paragraph.
        cursor_.deletePreviousChar();
        return;
    }
    applyBlockFormat(format, markFormat);
}

void DocumentBuilder::place(bool inTable)
{
    if (!inTable) {
        if (table_ != nullptr)
            leaveTable();
        return;
    }
    if (table_ == nullptr) {
        startTable();
        return;
    }
    // Tested before cellEnded_: a finished two-cell row has both flags set and column_ at 2, and
    // must start a new row rather than gain a third column.
    if (rowEnded_) {
        table_->appendRows(1);
        ++row_;
        column_ = 0;
        rowEnded_ = false;
        cellEnded_ = false;
        moveToCell();
    } else if (cellEnded_) {
        // column_ rises by one per cell, so it is at most equal to the column count here and one
        // more column is enough.
        if (column_ >= table_->columns()) {
            if (table_->columns() >= MaxColumns)
                column_ = table_->columns() - 1;  // further cells of the row share the last one
            else
                table_->appendColumns(1);
        }
        cellEnded_ = false;
        moveToCell();
    }
}

void DocumentBuilder::startTable()
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    const int columns = std::clamp(int(rowDefinition_.size()), 1, MaxColumns);
    // Qt keeps the paragraph a table is inserted in before the table; the empty paragraph that the
    // last \par began is that paragraph's continuation after the table instead.
    const QTextBlock previous = cursor_.block().previous();
    // The frame check keeps the deletion from reaching into a table that ends just before this
    // block.
    if (paragraphMarkLast_ && cursor_.block().length() == 1 && previous.isValid() &&
        QTextCursor(previous).currentFrame() == cursor_.currentFrame())
        cursor_.deletePreviousChar();
    table_ = cursor_.insertTable(1, columns, format);
    row_ = 0;
    column_ = 0;
    rowEnded_ = false;
    cellEnded_ = false;
    applyColumnWidths();
    paragraphMarkLast_ = false;
}

void DocumentBuilder::leaveTable()
{
    // The position after the last cell is in the block that Qt keeps behind every table.
    cursor_.setPosition(table_->lastPosition() + 1);
    table_ = nullptr;
}

void DocumentBuilder::moveToCell() { cursor_ = table_->cellAt(row_, column_).firstCursorPosition(); }

void DocumentBuilder::applyColumnWidths()
{
    // Widths apply to the whole table, so a row with another number of cells leaves them as they
    // are.
    if (rowDefinition_.empty() || int(rowDefinition_.size()) != table_->columns())
        return;
    QList<QTextLength> widths;
    int left = 0;
    for (const int right : rowDefinition_) {
        // Edges become differences: 1440 and 4320 give widths of 1440 and 2880 twips. An edge not
        // beyond the one before it gives 15 twips instead of zero or less.
        widths.append(QTextLength(QTextLength::FixedLength, std::max(right - left, 15) / double(twips::PerPixel)));
        left = right;
    }
    QTextTableFormat format = table_->format();
    format.setColumnWidthConstraints(widths);
    table_->setFormat(format);
}

void DocumentBuilder::applyBlockFormat(QTextBlockFormat format, const QTextCharFormat& markFormat)
{
    if (pageBreakNext_) {
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        pageBreakNext_ = false;
    }
    cursor_.setBlockFormat(format);
    cursor_.setBlockCharFormat(markFormat);
}

}  // namespace rtf
