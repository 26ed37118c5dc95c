#pragma once
// Puts what the RTF reader finds into a document through a cursor: runs of text, pictures,
// paragraph marks and table cells. RTF gives a paragraph its properties at its end (\par, \cell),
// and tells whether a paragraph is in a table (\intbl) before its text; the builder opens a table,
// its next cell or row, or leaves it, just before content arrives.
#include <QImage>
#include <QSizeF>
#include <QTextCursor>
#include <vector>

class QTextTable;

namespace rtf {

class DocumentBuilder {
public:
    DocumentBuilder(QTextCursor& cursor, bool wholeDocument);

    void insertText(const QString& text, const QTextCharFormat& format, bool inTable);
    void insertImage(const QImage& image, QSizeF displaySize, bool inTable);
    // \par: the paragraph gets its format and the format of its mark, and a new one begins.
    void endParagraph(QTextBlockFormat format, const QTextCharFormat& markFormat, bool inTable);
    // \page: like \par, and the next paragraph starts on a new page.
    void endPage(const QTextBlockFormat& format, const QTextCharFormat& markFormat, bool inTable);
    void endCell(const QTextBlockFormat& format, const QTextCharFormat& markFormat);
    void endRow();
    // The right edges of the cells of the current row (\cellx), in twips from the margin.
    void setRowDefinition(const std::vector<int>& cellRightEdges);
    // The end of the data: the last paragraph, when it has no mark, keeps the state it ends with.
    void finish(const QTextBlockFormat& format, const QTextCharFormat& markFormat, bool inTable);

private:
    void place(bool inTable);
    void startTable();
    void leaveTable();
    void moveToCell();
    void applyColumnWidths();
    void applyBlockFormat(QTextBlockFormat format, const QTextCharFormat& markFormat);

    QTextCursor& cursor_;
    bool wholeDocument_;
    bool paragraphMarkLast_ = false;  // nothing has followed the last \par
    bool pageBreakNext_ = false;
    QTextTable* table_ = nullptr;
    int row_ = 0;
    int column_ = 0;
    bool rowEnded_ = false;
    bool cellEnded_ = false;
    std::vector<int> rowDefinition_;
};

}  // namespace rtf
