#pragma once
// Writes a QTextDocument as RTF that word processors open with the same text and formatting:
// font names (as the document names them, not their installed substitutes), sizes, bold, italic,
// underline, strike-through, colours, alignment, indents, spacing, tabs, tables, line breaks,
// any Unicode character (with a Windows-1252 fallback for older readers) and pictures as PNG at
// their display size. What rtf::readDocument reads back from it is the same document.
#include <QByteArray>

class QTextCursor;
class QTextDocument;

namespace rtf {

QByteArray writeDocument(const QTextDocument& document);

// The cursor's selection as an RTF document (the editor's copy). A selection that ends inside a
// paragraph gives no paragraph mark after its last text, so pasting it joins the text it lands in.
QByteArray writeSelection(const QTextCursor& cursor);

}  // namespace rtf
