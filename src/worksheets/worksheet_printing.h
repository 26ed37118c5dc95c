#pragma once
// Printing a worksheet document, whole or only its selected part, on a chosen printer.
class QPagedPaintDevice;
class QTextCursor;
class QTextDocument;

namespace worksheets {

// Prints the whole document, or, when the cursor has a selection, only that part (pictures
// included). The document's own 2 cm margins are the page's only margins.
void printDocument(const QTextDocument& document, const QTextCursor* selection, QPagedPaintDevice& device);

}  // namespace worksheets
